#!/usr/bin/env bash
# Pictures of the intro, conditions, step-1 and step-2 screens under Xvfb, to
# check by eye.
#   tools/screenshot.sh OUTPUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${1:-}" ] || { echo "usage: $0 OUTPUT_DIR" >&2; exit 2; }
uscita=$(realpath -m "$1")
BUILD=${BUILD:-build-screenshot}
cmake -S tools/screenshot -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" --target fotografie
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
chmod 700 "$lavoro"
export XDG_RUNTIME_DIR="$lavoro"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$BUILD/bin/fotografie" "$uscita"
