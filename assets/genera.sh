#!/usr/bin/env bash
# Redraws every picture of the program from the sources in sorgenti/.
# Needs Node.js and ImageMagick's convert (for the JPEG photograph only).
# The drawings are seeded, so two runs give the same files.
set -euo pipefail

cd "$(dirname "$0")"
node sorgenti/genera.js "$PWD" "$@"
if [ -f fulmini.ppm ]; then
    convert fulmini.ppm -strip -quality 90 -sampling-factor 1x1 fulmini.jpg
    rm -f fulmini.ppm
fi
# The Windows executable and installer icon, from the same drawings.
convert icona-16.png icona.png icona-48.png icona-64.png icona-128.png icona-256.png \
    ../packaging/windows/folgo10.ico
