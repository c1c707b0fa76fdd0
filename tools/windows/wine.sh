# Wine helpers for the Windows build scripts (sourced after comune.sh).
# Each prefix is a folder of its own; nothing is put in the user's ~/.wine.

# Prepares the prefix $1 once: a console-only start, no Mono or Gecko
# installers, and the metric-compatible Liberation fonts answering for the
# design's Windows fonts, which a fresh prefix lacks.
wine_prepara() {
    local prefisso=$1 blocco
    if [ -f "$prefisso/.pronto" ]; then
        return 0
    fi
    mkdir -p "$(dirname "$prefisso")"
    # Parallel tests share a prefix: one of them makes it, the others wait.
    exec {blocco}>"$prefisso.lock"
    flock "$blocco"
    if [ -f "$prefisso/.pronto" ]; then
        flock -u "$blocco"
        return 0
    fi
    mkdir -p "$prefisso"
    WINEPREFIX=$prefisso WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
        "$WINE" wineboot -i >/dev/null 2>&1
    local reg=$prefisso/folgo-caratteri.reg
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        printf '"Times New Roman"="Liberation Serif"\r\n'
        printf '"Courier New"="Liberation Mono"\r\n'
        printf '"Comic Sans MS"="Comic Neue"\r\n'
    } >"$reg"
    WINEPREFIX=$prefisso WINEDEBUG=-all "$WINE" regedit /S "$(winepath_di "$reg")" >/dev/null 2>&1
    WINEPREFIX=$prefisso "$WINESERVER" -w
    touch "$prefisso/.pronto"
    flock -u "$blocco"
}

# A Unix path as Wine's Z: drive sees it.
winepath_di() {
    printf 'Z:%s' "$(realpath -m "$1" | tr '/' '\\')"
}

# Stops the wineserver of prefix $1 (only that one).
wine_ferma() {
    WINEPREFIX=$1 "$WINESERVER" -k 2>/dev/null || true
}
