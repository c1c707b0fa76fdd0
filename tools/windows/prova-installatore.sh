#!/usr/bin/env bash
# Check of the installed program: the installer runs silently into a fresh
# Wine prefix, the installed folgo10.exe must show its intro window
# "Generalità" on an X server with a window manager, and keep its size when
# the window manager is asked for another; a density import from the console
# must write %APPDATA%\folgo10\DensitaUtente.csv and the program must name it
# beside the installed list; the batch must write its table and pages from and to a folder whose
# name is Greek and Cyrillic; with the program open, the silent installer and
# uninstaller must refuse with a non-zero exit and change no file; the silent
# uninstall must leave no program file behind and the user's archive in place.
#   prova-installatore.sh SETUP_EXE WORK_DIR
# With FOLGO_PROVA_CERTIFICATO the installed programs and the uninstaller
# must carry a signature by it, and with FOLGO_PROVA_VERSIONE its version
# information. Leaves WORK_DIR/avvio.png, a screenshot of the screen with the
# window.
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
wine_locale it_IT || fallito "no Italian regional settings for Wine"
SECONDS=0
"$WINE" "$installatore" /S || fallito "the silent installer exited with $?"
"$WINESERVER" -w
echo "installed in $SECONDS s"

programma="$WINEPREFIX/drive_c/Program Files/Folgo10"
for f in folgo10.exe Comuni.flg Qt6Widgets.dll platforms/qwindows.dll sqldrivers/qsqlite.dll \
    translations/qtbase_it.qm manuale.html Disinstalla.exe; do
    [ -f "$programma/$f" ] || fallito "the installer did not write $f"
done
# The page "Fonti e licenze" names files: each one is installed (names with
# "/" are files inside the sources it quotes).
nominati=$(grep -oE '[A-Za-z0-9_.+/\\-]+\.(txt|html|csv|flg|dll)' "$programma/FONTI-E-LICENZE.txt" | grep -v / | sort -u)
[ "$(wc -l <<<"$nominati")" -ge 8 ] || fallito "the page names only: $nominati"
for f in $nominati; do
    [ -f "$programma/${f//\\//}" ] || fallito "the page \"Fonti e licenze\" names $f, which is not installed"
done
echo "the page \"Fonti e licenze\" names $(wc -l <<<"$nominati") files, all installed"
if [ -n "${FOLGO_PROVA_CERTIFICATO:-}" ]; then
    for f in folgo10.exe folgo10.com Disinstalla.exe; do
        osslsigncode verify -CAfile "$FOLGO_PROVA_CERTIFICATO" -in "$programma/$f" >"$lavoro/verifica.txt" 2>&1 ||
            fallito "the installed $f carries no valid signature: $(cat "$lavoro/verifica.txt")"
    done
    echo "installed folgo10.exe, folgo10.com and Disinstalla.exe: signatures verified"
fi
if [ -n "${FOLGO_PROVA_VERSIONE:-}" ]; then
    bash "$(dirname "$0")/controlla-risorse.sh" "$FOLGO_PROVA_VERSIONE" "$programma/Disinstalla.exe" ||
        fallito "the uninstaller lacks its version information"
fi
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

# A fixed-size screen: asked for a larger size, through the window manager,
# it stays as it is.
dimensioni() { xwininfo -id "$finestra" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
prima=$(dimensioni)
xdotool windowsize "$finestra" 900 700
sleep 1
dopo_richiesta=$(dimensioni)
# As a user drags it: Alt and the right button, openbox's resize gesture.
eval "$(xdotool getwindowgeometry --shell "$finestra")"
xdotool mousemove $((X + WIDTH - 20)) $((Y + HEIGHT - 20)) keydown alt mousedown 3
xdotool mousemove_relative --sync 150 120
sleep 0.3
xdotool mouseup 3 keyup alt
sleep 1
dopo=$(dimensioni)
[ "$dopo_richiesta" = "$prima" ] || fallito "the fixed-size window went from $prima to $dopo_richiesta when asked for 900x700"
import -window root "$lavoro/ridimensiona.png"
[ "$dopo" = "$prima" ] || fallito "the fixed-size window went from $prima to $dopo"
echo "the window keeps its size $prima when asked for 900x700 and dragged larger"

# With the program open, the installer and the uninstaller refuse: a silent
# run exits non-zero and neither replaces nor removes a file. The
# uninstaller runs in place (_?=), so its own exit status is the one seen.
impronta() { (cd "$programma" && find . -type f -print0 | sort -z | xargs -0 md5sum); }
file_prima=$(impronta)
stato=0
"$WINE" "$installatore" /S || stato=$?
[ "$stato" -ne 0 ] || fallito "the silent installer exited 0 with the program open"
stato_disinstalla=0
# _?= must come last and unquoted: split at its blank, Wine joins the two
# halves with one, unquoted.
"$WINE" "$programma/Disinstalla.exe" /S '_?=C:\Program' 'Files\Folgo10' || stato_disinstalla=$?
[ "$stato_disinstalla" -ne 0 ] || fallito "the silent uninstaller exited 0 with the program open"
[ "$(impronta)" = "$file_prima" ] || fallito "files changed while the program was open"
echo "with the program open: the installer exited $stato, the uninstaller $stato_disinstalla, no file changed"

# Closed as the user closes it (Alt+F4 through the window manager), the
# program must end.
xdotool windowactivate --sync "$finestra" key --clearmodifiers alt+F4
timeout 30 "$WINESERVER" -w || fallito "folgo10.exe still running 30 s after Alt+F4"

# The technician's densities, imported from a console into the roaming
# application data, then the file the program opens.
appdata=$("$WINE" cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')
archivio_utente=$("$WINE" winepath -u "$appdata\folgo10\DensitaUtente.csv" 2>/dev/null | tr -d '\r')
[ -n "$appdata" ] && [ -n "$archivio_utente" ] || fallito "no %APPDATA% in the prefix"
printf 'PROV;CITTA;INDICE\r\nL^AQUILA;L^AQUILA;2,5\r\nMILANO;MILANO;4\r\n' >"$lavoro/densita.csv"
"$WINE" 'C:\Program Files\Folgo10\folgo10.com' --importa-densita "$(winepath_di "$lavoro/densita.csv")" \
    >"$lavoro/importa.txt" 2>&1 || fallito "the import exited with $?: $(cat "$lavoro/importa.txt")"
[ -f "$archivio_utente" ] || fallito "the import did not write $appdata\folgo10\DensitaUtente.csv"
grep -q '^"F205";"MILANO";"MILANO";"4";""' "$archivio_utente" || fallito "$archivio_utente: $(cat "$archivio_utente")"
grep -q 'Valori memorizzati: 2' "$lavoro/importa.txt" || fallito "import: $(cat "$lavoro/importa.txt")"
scelto=$("$WINE" 'C:\Program Files\Folgo10\folgo10.com' --archivio 2>&1 | tr -d '\r')
atteso=$(printf 'C:\\Program Files\\Folgo10\\Comuni.flg\n%s' "$appdata\folgo10\DensitaUtente.csv")
[ "$scelto" = "$atteso" ] || fallito "the program would open '$scelto', not the list with the user's densities"
echo "densities imported into $scelto, which the program opens"

# The batch from a console, every file in a folder whose name no Windows-1252
# code page can write: the densities of the README's example imported, its
# table assessed, its pages drawn with the shipped platform plugin.
cartella_serie="$lavoro/Ελληνικά Кириллица"
mkdir -p "$cartella_serie"
cp "$RADICE/docs/esempio-densita.csv" "$RADICE/docs/esempio-serie.csv" "$cartella_serie/"
dos_serie=$(winepath_di "$cartella_serie")
"$WINE" 'C:\Program Files\Folgo10\folgo10.com' --importa-densita "$dos_serie\esempio-densita.csv" \
    >"$lavoro/importa-serie.txt" 2>&1 || fallito "the import from $dos_serie exited with $?: $(cat "$lavoro/importa-serie.txt")"
stato=0
timeout 60 "$WINE" 'C:\Program Files\Folgo10\folgo10.com' --valuta "$dos_serie\esempio-serie.csv" \
    --uscita "$dos_serie\risultati.csv" --pdf "$dos_serie\pagine" >"$lavoro/valuta.txt" 2>&1 || stato=$?
# Rows 13 to 16 of the example are refused: status 1.
[ $stato -eq 1 ] || fallito "the batch exited with $stato: $(cat "$lavoro/valuta.txt")"
tr -d '\r' <"$cartella_serie/risultati.csv" >"$lavoro/risultati.csv" 2>/dev/null ||
    fallito "no result table in $cartella_serie"
diff -u "$RADICE/docs/esempio-serie-risultati.csv" "$lavoro/risultati.csv" >&2 ||
    fallito "the Windows result table differs from docs/esempio-serie-risultati.csv"
pagine=$(find "$cartella_serie/pagine" -name '*.pdf' | wc -l)
# One page per row the README's result table shows assessed (ERRORE, the
# last column, empty).
attese=$(awk -F';' 'NR > 1 && $NF == ""' "$RADICE/docs/esempio-serie-risultati.csv" | wc -l)
[ "$attese" -gt 0 ] && [ "$pagine" -eq "$attese" ] ||
    fallito "$pagine pages written, not $attese: $(cat "$lavoro/valuta.txt")"
pagina=$(find "$cartella_serie/pagine" -name 'riga-0002-*.pdf' | head -1)
[ -n "$pagina" ] || fallito "no page for row 2: $(ls "$cartella_serie/pagine")"
testo=$(pdftotext -layout "$pagina" - 2>/dev/null | tr -s ' ')
for atteso in "Cliente: Comune dell'Aquila, scuola media" "Tecnico: Ing. Maria Rossi" "AQUILA (ITALIA)" \
    "Valutazione di Nd: 0,00520" "Non occorre protezione contro la fulminazione diretta" \
    "(Ng): 2,5 fulmini/km² anno, dall'archivio dell'utente"; do
    grep -qF "$atteso" <<<"$testo" || fallito "the page $(basename "$pagina") lacks \"$atteso\": $testo"
done
echo "batch in \"$(basename "$cartella_serie")\": the README's result table, $pagine pages, $(basename "$pagina") reads as expected"

"$WINE" "$programma/Disinstalla.exe" /S || fallito "the silent uninstaller exited with $?"
"$WINESERVER" -w
[ ! -e "$programma" ] || fallito "the uninstaller left $(find "$programma" | head -5 | tr '\n' ' ')"
[ ! -e "$menu" ] || fallito "the uninstaller left the Start-menu folder"
[ -f "$archivio_utente" ] || fallito "the uninstaller removed the user's density archive"
echo "uninstalled: no program file left, the user's archive kept"
