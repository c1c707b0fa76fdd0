#!/usr/bin/env bash
# `make test-windows` (after `make windows`): the core, location, report page
# and screen tests of the Windows build under Wine (offscreen), the texts of
# one assessment against the Linux build, the package signed with a throwaway
# certificate and its signatures and version information checked, and the
# installer's check of the installed program. Wine runs with Italian
# regional settings of its own (not the host's) and writes nothing into the
# user's real folders, which is checked at the end.
set -euo pipefail
source "$(dirname "$0")/comune.sh"
cd "$RADICE"
bash tools/windows/install-deps.sh test
compilazione=$BUILD_WINDOWS/compilazione
versione=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$compilazione/CMakeCache.txt")
SECONDS=0

# What Wine's desktop integration would touch in the real home: nothing in
# there may be newer than this mark at the end.
segno=$(mktemp)
trap 'rm -f "$segno"' EXIT
casa_reale=(
    "$HOME/.local/share/applications" "$HOME/.local/share/icons" "$HOME/.local/share/mime"
    "$HOME/.local/share/desktop-directories" "$HOME/.config/menus" "$HOME/Desktop" "$HOME/Documents"
    "$HOME/.wine"
)

# Linux-only checks: the link line read by ldd, the CUPS spooler, the PDF
# read back by poppler's tools, the command line run through bash with a
# Linux home (console_windows and the installer check below run the
# options on Windows), the save dialog's folder placed through the XDG
# user folders, the batch mode's tests (they read its pages with poppler
# and its console output with Linux line ends), the Debian package and its
# desktop files, the same-file check on POSIX links (Windows makes .lnk
# shortcuts), the R1 screen's PDF page count (poppler) and the assessments'
# ODT export (read back by unzip, and by LibreOffice and poppler).
SOLO_LINUX='^(core_solo_qtcore|tst_StampaCups|tst_ResaPdf|tst_DocumentoOdt|tst_RigaDiComando|tst_DialoghiStampa|tst_Serie|tst_Valuta|tst_StessoFile|tst_frmR1|tst_Conservazione|packaging_.*)$'
# A new Wine prefix takes about a minute to make: made once before the tests.
source tools/windows/wine.sh
wine_locale it_IT en_US
prefisso=${FOLGO_WINEPREFIX:-$CACHE/wine-prove}
wine_prepara "$prefisso"
# Wine sets %APPDATA% itself: no user archive left by an earlier run.
rm -rf "$prefisso"/drive_c/users/*/AppData/Roaming/folgo10
(cd "$compilazione" && ctest --output-on-failure -j "$JOBS" -E "$SOLO_LINUX")

# The package signed as a release is: a throwaway self-signed certificate,
# the same packaging step, then every signature verified against it.
firmato=$BUILD_WINDOWS/prova-firmato
rm -rf "$firmato"
mkdir -p "$firmato/certificato"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Folgo10 prova/O=Folgo10" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -keyout "$firmato/certificato/chiave.pem" -out "$firmato/certificato/certificato.pem" 2>/dev/null
FOLGO_FIRMA_CERTIFICATO=$firmato/certificato/certificato.pem FOLGO_FIRMA_CHIAVE=$firmato/certificato/chiave.pem \
    bash tools/windows/impacchetta.sh "$compilazione" "$firmato"
setup=$firmato/Folgo10-$versione-setup.exe
cartella=$firmato/Folgo10-$versione-win64
verifica_firma() {
    local f
    for f in "$@"; do
        osslsigncode verify -CAfile "$firmato/certificato/certificato.pem" -in "$f" >"$f.verifica" 2>&1 ||
            { cat "$f.verifica" >&2; echo "FAIL: the signature of $f does not verify" >&2; exit 1; }
        grep -q 'Subject: /CN=Folgo10 prova' "$f.verifica" || { echo "FAIL: $f is signed by someone else" >&2; exit 1; }
        rm -f "$f.verifica"
        echo "signature verified: $(basename "$f")"
    done
}
verifica_firma "$setup" "$cartella/folgo10.exe" "$cartella/folgo10.com"
bash tools/windows/controlla-risorse.sh "$versione" "$setup" "$cartella/folgo10.exe" "$cartella/folgo10.com"

FOLGO_PROVA_CERTIFICATO=$firmato/certificato/certificato.pem FOLGO_PROVA_VERSIONE=$versione \
    bash tools/windows/prova-installatore.sh "$setup" "$BUILD_WINDOWS/prova-installatore"

toccati=$(find "${casa_reale[@]}" -newer "$segno" 2>/dev/null | head -5 || true)
if [ -n "$toccati" ]; then
    echo "FAIL: written into the user's real folders during the tests:" >&2
    echo "$toccati" >&2
    exit 1
fi
echo "nothing written into the real home's desktop, menu or document folders"
echo "make test-windows: passed in $SECONDS s"
