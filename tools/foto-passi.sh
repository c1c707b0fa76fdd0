#!/usr/bin/env bash
# Pictures of the step-3, step-4 and results screens under Xvfb, to check by eye.
#   tools/foto-passi.sh OUTPUT_DIR [Comuni.flg]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${1:-}" ] || { echo "usage: $0 OUTPUT_DIR [Comuni.flg]" >&2; exit 2; }
BUILD=${BUILD:-build-foto-passi}
cmake -S tools/foto-passi -B "$BUILD" -G Ninja >/dev/null
cmake --build "$BUILD" --target foto-passi
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
export XDG_RUNTIME_DIR="$lavoro"
chmod 700 "$lavoro"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$BUILD/bin/foto-passi" "$1" "${2:-}"
