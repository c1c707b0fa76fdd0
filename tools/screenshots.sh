#!/usr/bin/env bash
# Pictures of the program's screens under Xvfb.
#   tools/screenshots.sh             -> docs/risultati.png (results screen, scale 1)
#   tools/screenshots.sh --scale DIR -> every screen at scale 1, 1.5 and 2 in DIR/<scale>/
#   tools/screenshots.sh --manuale   -> every screen at scale 1 in docs/manuale/ (the user guide)
# BUILD selects the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}

scale=(1)
uscita=""
manuale=""
if [ "${1:-}" = "--scale" ]; then
    [ -n "${2:-}" ] || { echo "usage: $0 [--scale DIR | --manuale]" >&2; exit 2; }
    scale=(1 1.5 2)
    uscita=$2
elif [ "${1:-}" = "--manuale" ]; then
    manuale=docs/manuale
    # The 2024 screens are shown at 200 %, as a scaled display shows them.
    scale=(1 2)
fi

[ -f "$BUILD/CMakeCache.txt" ] || cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD" --target folgo10-fotografie

lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
export XDG_RUNTIME_DIR="$lavoro/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

for s in "${scale[@]}"; do
    echo "scala $s"
    xvfb-run -a -s "-screen 0 1920x1440x24" \
        env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$s" "$BUILD/tools/fotografie/folgo10-fotografie" "$lavoro/$s"
done

if [ -n "$manuale" ]; then
    # The guide names its pictures as the tool does; stale ones are removed.
    mkdir -p "$manuale"
    rm -f "$manuale"/[0-9][0-9]-frm*.png "$manuale"/relazione-2024-*.png
    cp "$lavoro/1"/*.png "$manuale/"
    cp "$lavoro/2"/*-frmRischio*.png "$manuale/"
    cp "$lavoro/2"/24-frmStampa.png "$manuale/"
    # Three pages of the 2024 report the last pass printed: the conclusion,
    # the zone's sheet, the signature.
    for pagina in 1 4 6; do
        pdftoppm -r 75 -f "$pagina" -l "$pagina" -singlefile -png "$lavoro/2/relazione-2024.pdf" \
            "$manuale/relazione-2024-$pagina"
    done
    echo "pictures in $manuale"
elif [ -n "$uscita" ]; then
    for s in "${scale[@]}"; do
        mkdir -p "$uscita/$s"
        cp "$lavoro/$s"/*.png "$uscita/$s/"
    done
    echo "pictures in $uscita"
else
    mkdir -p docs
    cp "$lavoro/1"/*-frmRisultato.png docs/risultati.png
    echo "docs/risultati.png"
fi
