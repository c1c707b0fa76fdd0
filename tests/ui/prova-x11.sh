#!/usr/bin/env bash
# The program under Xvfb with openbox, driven by xdotool and read over AT-SPI
# (prova_x11.py), in a D-Bus session of its own.
#   prova-x11.sh FOLGO10 [PICTURES_DIR]
set -euo pipefail
qui=$(cd "$(dirname "$0")" && pwd)
for comando in Xvfb openbox xdotool xprop dbus-run-session dbus-send; do
    command -v "$comando" >/dev/null || { echo "FAIL: $comando is missing (tools/install-deps.sh)" >&2; exit 1; }
done
[ -n "${2:-}" ] && mkdir -p "$2"
exec dbus-run-session -- /usr/bin/python3 "$qui/prova_x11.py" "$@"
