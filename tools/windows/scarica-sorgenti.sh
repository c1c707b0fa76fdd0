#!/usr/bin/env bash
# Downloads a Debian source package at a pinned version into the cache and
# unpacks it: the .dsc must have the pinned digest, and every file it names
# the digest the .dsc gives.
#   scarica-sorgenti.sh PACKAGE VERSION DSC_SHA256 DEST
# apt's own setup is left alone: the deb-src entry, lists and cache live in a
# private folder under the cache.
set -euo pipefail
source "$(dirname "$0")/comune.sh"

pacchetto=$1
versione=$2
dsc_sha256=$3
destinazione=$4

if [ -f "$destinazione/.verificato" ]; then
    exit 0
fi

apt_dir=$CACHE/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
# The machine's deb822 entries, turned into deb-src entries.
for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if ! ls "$apt_dir/sources.list.d/"*.sources >/dev/null 2>&1; then
    echo "No deb822 apt source in /etc/apt/sources.list.d to copy" >&2
    exit 1
fi
APT_OPZIONI=(
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::Etc::SourceList=/dev/null
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir"
    -o Dir::Cache::archives="$apt_dir/archives"
    -o APT::Sandbox::User=root
)
apt-get "${APT_OPZIONI[@]}" update -qq

scaricati=$CACHE/sorgenti/$pacchetto-$versione
mkdir -p "$scaricati"
(cd "$scaricati" && apt-get "${APT_OPZIONI[@]}" source --download-only "$pacchetto=$versione")

dsc=$scaricati/${pacchetto}_${versione#*:}.dsc
echo "$dsc_sha256  $dsc" | sha256sum --strict -c
# Every file named in Checksums-Sha256 must be there with that digest (apt
# checked the .dsc itself against the signed index).
awk '/^Checksums-Sha256:/ {s=1; next} /^[^ ]/ {s=0} s && NF==3 {print $1 "  " $3}' "$dsc" >"$scaricati/SHA256SUMS"
[ -s "$scaricati/SHA256SUMS" ] || { echo "$dsc lists no SHA-256 digests" >&2; exit 1; }
(cd "$scaricati" && sha256sum --strict -c SHA256SUMS)

rm -rf "$destinazione"
dpkg-source --require-strong-checksums -x "$dsc" "$destinazione"
# dpkg-source leaves copies of the tarballs beside the unpacked tree.
awk '{print $2}' "$scaricati/SHA256SUMS" | while read -r f; do
    rm -f "$(dirname "$destinazione")/$f"
done
cp "$scaricati/SHA256SUMS" "$destinazione/.verificato"
