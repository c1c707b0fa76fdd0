#!/usr/bin/env bash
# Start-up check of the installed program: the installer runs silently into a
# fresh Wine prefix, the installed folgo10.exe must show its intro window
# "Generalità" on an X server with a window manager, a density import from
# the console must write %APPDATA%\folgo10\Comuni.flg and the program must
# choose that file, and the silent uninstall must leave no program file
# behind and the user's archive in place.
#   prova-installatore.sh SETUP_EXE WORK_DIR
# Leaves WORK_DIR/avvio.png, a screenshot of the screen with the window.
set -euo pipefail
source "$(dirname "$0")/comune.sh"
source "$(dirname "$0")/wine.sh"
installatore=$(realpath "$1")
lavoro=$(realpath -m "$2")

if [ -z "${FOLGO_DENTRO_X:-}" ]; then
    rm -rf "$lavoro"
    mkdir -p "$lavoro"
    export FOLGO_DENTRO_X=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$installatore" "$lavoro"
fi

export WINEPREFIX=$lavoro/prefisso
export WINEDEBUG=-all
wine_prepara "$WINEPREFIX"
trap 'wine_ferma "$WINEPREFIX"; kill "${openbox_pid:-}" 2>/dev/null || true' EXIT

openbox >"$lavoro/openbox.log" 2>&1 &
openbox_pid=$!

fallito() {
    echo "FAIL: $*" >&2
    exit 1
}

# The Italian regional settings of the technicians the program is for.
export LANG=it_IT.UTF-8
SECONDS=0
"$WINE" "$installatore" /S || fallito "the silent installer exited with $?"
"$WINESERVER" -w
echo "installed in $SECONDS s"

programma="$WINEPREFIX/drive_c/Program Files/Folgo10"
for f in folgo10.exe Comuni.flg Qt6Widgets.dll platforms/qwindows.dll sqldrivers/qsqlite.dll \
    translations/qtbase_it.qm manuale.html Disinstalla.exe; do
    [ -f "$programma/$f" ] || fallito "the installer did not write $f"
done
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Folgo10"
for f in "Folgo10.lnk" "Manuale d'uso.lnk" "Disinstalla Folgo10.lnk"; do
    [ -f "$menu/$f" ] || fallito "no Start-menu entry $f"
done

# The program as the Start-menu entry starts it.
(cd "$programma" && exec "$WINE" 'C:\Program Files\Folgo10\folgo10.exe') >"$lavoro/folgo10.log" 2>&1 &
finestra=""
for _ in $(seq 1 120); do
    finestra=$(xdotool search --onlyvisible --name '^Generalità$' 2>/dev/null | head -1 || true)
    [ -n "$finestra" ] && break
    sleep 0.5
done
[ -n "$finestra" ] || { import -window root "$lavoro/avvio.png"; fallito "no window \"Generalità\" within 60 s"; }
sleep 2 # the first paint
import -window root "$lavoro/avvio.png"
echo "window \"Generalità\" shown: $(xwininfo -id "$finestra" | grep -E 'Width|Height' | tr -s ' ' | tr '\n' ' ')"
echo "screenshot: $lavoro/avvio.png"

# Closed as the user closes it (Alt+F4 through the window manager), the
# program must end.
xdotool windowactivate --sync "$finestra" key --clearmodifiers alt+F4
timeout 30 "$WINESERVER" -w || fallito "folgo10.exe still running 30 s after Alt+F4"

# The technician's densities, imported from a console into the roaming
# application data, then the file the program opens.
appdata=$("$WINE" cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
archivio_utente=$("$WINE" winepath -u "$appdata\folgo10\Comuni.flg" 2>/dev/null | tr -d '\r')
[ -n "$appdata" ] && [ -n "$archivio_utente" ] || fallito "no %APPDATA% in the prefix"
printf 'PROV;CITTA;INDICE\r\nL^AQUILA;L^AQUILA;2,5\r\nMILANO;MILANO;4\r\n' >"$lavoro/densita.csv"
"$WINE" 'C:\Program Files\Folgo10\folgo10.com' --importa-densita "$(winepath_di "$lavoro/densita.csv")" \
    >"$lavoro/importa.txt" 2>&1 || fallito "the import exited with $?: $(cat "$lavoro/importa.txt")"
[ -f "$archivio_utente" ] || fallito "the import did not write $appdata\folgo10\Comuni.flg"
[ "$(head -c 15 "$archivio_utente")" = "SQLite format 3" ] || fallito "$archivio_utente is not a database"
grep -q 'Valori memorizzati: 2' "$lavoro/importa.txt" || fallito "import: $(cat "$lavoro/importa.txt")"
scelto=$("$WINE" 'C:\Program Files\Folgo10\folgo10.com' --archivio 2>&1 | tr -d '\r')
[ "$scelto" = "$appdata\folgo10\Comuni.flg" ] || fallito "the program would open '$scelto', not the user's archive"
echo "densities imported into $scelto, which the program opens"

"$WINE" "$programma/Disinstalla.exe" /S || fallito "the silent uninstaller exited with $?"
"$WINESERVER" -w
[ ! -e "$programma" ] || fallito "the uninstaller left $(find "$programma" | head -5 | tr '\n' ' ')"
[ ! -e "$menu" ] || fallito "the uninstaller left the Start-menu folder"
[ -f "$archivio_utente" ] || fallito "the uninstaller removed the user's density archive"
echo "uninstalled: no program file left, the user's archive kept"
