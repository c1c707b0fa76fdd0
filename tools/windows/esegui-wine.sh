#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, with the Qt and MinGW DLLs
# found where they were built: CTest calls it for every Windows test
# (CMAKE_CROSSCOMPILING_EMULATOR). FOLGO_WINEPREFIX picks the prefix.
set -euo pipefail
source "$(dirname "$0")/comune.sh"
source "$(dirname "$0")/wine.sh"

export WINEPREFIX=${FOLGO_WINEPREFIX:-$CACHE/wine-prove}
wine_prepara "$WINEPREFIX"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPATH="$(winepath_di "$QT_PREFISSO/bin");$(winepath_di /usr/lib/gcc/$MINGW_TRIPLETTA/12-posix);$(winepath_di "$MINGW_RADICE/lib")"
exec "$WINE" "$@"
