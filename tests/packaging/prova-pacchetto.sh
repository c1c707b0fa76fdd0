#!/usr/bin/env bash
# Builds the Debian package from a build folder, checks its control data and
# contents, unpacks it into a scratch root and starts what it installed.
#   prova-pacchetto.sh BUILD_DIR PROVA_INSTALLAZIONE SCRATCH_DIR APP_ID
set -euo pipefail

build=$1
prova=$2
lavoro=$3
id=$4

falliti=0
errore() {
    echo "ERRORE: $*" >&2
    falliti=$((falliti + 1))
}

rm -rf "$lavoro"
mkdir -p "$lavoro/deb"
root="$lavoro/root"

# 1. The package, built from the same configuration as `make package`.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$lavoro/deb" >"$lavoro/cpack.log" 2>&1 || {
    cat "$lavoro/cpack.log" >&2
    echo "ERRORE: cpack failed" >&2
    exit 1
}
shopt -s nullglob
debs=("$lavoro"/deb/folgo10_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "ERRORE: expected one folgo10_*.deb, found ${#debs[@]}" >&2; exit 1; }
deb=${debs[0]}
echo "pacchetto: $(basename "$deb")"

# 2. Control data.
[ "$(dpkg-deb -f "$deb" Package)" = folgo10 ] || errore "Package is not folgo10"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || errore "wrong Architecture"
dipendenze=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $dipendenze"
# Package names only: drop versions and split alternatives.
nomi=$(echo "$dipendenze" | tr ',|' '\n\n' | sed -e 's/(.*)//' -e 's/[[:space:]]//g' | sort -u)
for richiesto in libqt6core6 libqt6widgets6 libqt6sql6 libqt6printsupport6 libstdc++6 \
    libqt6sql6-sqlite libcups2 fonts-liberation fonts-comic-neue qt6-translations-l10n; do
    grep -qx -- "$richiesto" <<<"$nomi" || errore "Depends lacks $richiesto"
done

# 3. Contents.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$lavoro/contenuto.txt"
for percorso in /usr/bin/folgo10 /usr/share/folgo10/Comuni.flg \
    "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml" \
    "/usr/share/mime/packages/$id.xml" /usr/share/man/man1/folgo10.1.gz \
    /usr/share/doc/folgo10/copyright /usr/share/doc/folgo10/changelog.gz \
    /usr/share/doc/folgo10/formato-folgo10.md; do
    grep -qx -- "$percorso" "$lavoro/contenuto.txt" || errore "package lacks $percorso"
done
grep -q "^/usr/share/icons/hicolor/.*/apps/$id\.\(png\|svg\)$" "$lavoro/contenuto.txt" ||
    errore "package has no icon named $id"
grep -q "^/usr/share/icons/hicolor/.*/mimetypes/application-x-folgo10\.\(png\|svg\)$" "$lavoro/contenuto.txt" ||
    errore "package has no icon for its assessment files"
# Debian's own checks: not a line of output (errors, warnings or notes).
# In the C locale: under a LANG the machine has not generated, perl's
# warning about it would read as a report on the package.
LC_ALL=C.UTF-8 lintian --allow-root "$deb" >"$lavoro/lintian.txt" 2>&1 || true
if [ -s "$lavoro/lintian.txt" ]; then
    cat "$lavoro/lintian.txt" >&2
    errore "lintian reports on the package"
fi
# The user guide with every picture it shows.
guida=/usr/share/doc/folgo10/manuale.md
grep -qx -- "$guida" "$lavoro/contenuto.txt" || errore "package lacks $guida"
for figura in $(grep -o '](manuale/[^)]*)' "$(dirname "$0")/../../docs/manuale.md" | sed 's/^](//; s/)$//'); do
    grep -qx -- "/usr/share/doc/folgo10/$figura" "$lavoro/contenuto.txt" ||
        errore "package lacks the guide's picture $figura"
done
# Only the program, its data and desktop files: no test helpers or libraries.
if grep -v -e '^/usr/bin/folgo10$' -e '^/usr/share/' -e '/$' "$lavoro/contenuto.txt" | grep -q .; then
    errore "unexpected files: $(grep -v -e '^/usr/bin/folgo10$' -e '^/usr/share/' -e '/$' "$lavoro/contenuto.txt" | tr '\n' ' ')"
fi

# 4. Unpacked tree.
dpkg -x "$deb" "$root"
[ -x "$root/usr/bin/folgo10" ] || errore "usr/bin/folgo10 is not executable"
if [ -f "$root/usr/share/folgo10/Comuni.flg" ]; then
    [ "$(head -c 15 "$root/usr/share/folgo10/Comuni.flg")" = "SQLite format 3" ] ||
        errore "Comuni.flg is not an SQLite database"
fi
desktop-file-validate "$root/usr/share/applications/$id.desktop" || errore "installed .desktop is invalid"
appstreamcli validate-tree --no-net "$root" || errore "installed tree fails AppStream validation"
icona=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$id.desktop")
[ "$icona" = "$id" ] || errore "desktop Icon is '$icona', not $id"

# The assessment file's type, as a desktop finds it from the installed tree:
# the MIME database knows .folgo10, and the program is its default handler.
update-mime-database "$root/usr/share/mime" >/dev/null 2>&1 || errore "update-mime-database failed"
update-desktop-database "$root/usr/share/applications" || errore "update-desktop-database failed"
mkdir -p "$lavoro/casa"
printf '{"formato": "folgo10-valutazione", "versione": 1}' >"$lavoro/prova.folgo10"
tipo=$(HOME="$lavoro/casa" XDG_DATA_HOME="$lavoro/casa/.local/share" XDG_DATA_DIRS="$root/usr/share" \
    gio info -a standard::content-type "$lavoro/prova.folgo10" 2>/dev/null | sed -n 's/.*content-type: //p')
[ "$tipo" = application/x-folgo10 ] || errore "a .folgo10 file is '$tipo', not application/x-folgo10"
# Outside a desktop environment xdg-utils asks File::MimeInfo (the package recommends it).
generico=$(HOME="$lavoro/casa" XDG_DATA_HOME="$lavoro/casa/.local/share" XDG_DATA_DIRS="$root/usr/share" \
    env -u XDG_CURRENT_DESKTOP xdg-mime query filetype "$lavoro/prova.folgo10")
[ "$generico" = application/x-folgo10 ] || errore "without a desktop a .folgo10 file is '$generico'"
[ "$(dpkg-deb -f "$deb" Recommends)" = libfile-mimeinfo-perl ] || errore "Recommends is not libfile-mimeinfo-perl"
gestore=$(HOME="$lavoro/casa" XDG_DATA_HOME="$lavoro/casa/.local/share" XDG_DATA_DIRS="$root/usr/share" \
    XDG_CURRENT_DESKTOP=GNOME xdg-mime query default application/x-folgo10)
[ "$gestore" = "$id.desktop" ] || errore "application/x-folgo10 opens with '$gestore', not $id.desktop"

[ $falliti -eq 0 ] || { echo "$falliti check(s) failed" >&2; exit 1; }

# 5. The installed layout resolves the database and runs the wizard on it:
#    a test build of the same screens, placed beside the installed program.
cp "$prova" "$root/usr/bin/folgo10-prova-installazione"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/folgo10-prova-installazione" || errore "prova-installazione failed"
rm -f "$root/usr/bin/folgo10-prova-installazione"

# 6. The installed program itself on a real X server: its first window must
#    appear and the program must still be running a moment later.
cat >"$lavoro/avvia.sh" <<'FINE'
set -u
export QT_QPA_PLATFORM=xcb
"$1/usr/bin/folgo10" >"$2/folgo10.log" 2>&1 &
pid=$!
trovata=0
for _ in $(seq 1 50); do
    # xwininfo prints window names in the caller's locale: under C/POSIX the
    # accented title comes out as a conversion error, so ask for UTF-8.
    if LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | grep -q '"Generalità"'; then
        trovata=1
        break
    fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
sleep 2
vivo=0
kill -0 $pid 2>/dev/null && vivo=1
kill $pid 2>/dev/null
wait $pid 2>/dev/null
echo "finestra=$trovata vivo=$vivo"
[ $trovata -eq 1 ] && [ $vivo -eq 1 ]
FINE
if ! xvfb-run -a -s "-screen 0 1280x1024x24" bash "$lavoro/avvia.sh" "$root" "$lavoro"; then
    cat "$lavoro/folgo10.log" >&2
    errore "installed folgo10 did not show its first window or did not stay up"
fi

[ $falliti -eq 0 ] || { echo "$falliti check(s) failed" >&2; exit 1; }
echo "pacchetto verificato"
