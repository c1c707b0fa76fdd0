#!/usr/bin/env bash
# folgo10.com from a console: the options' output reaches the console, and
# the exit status of folgo10.exe comes back.
#   prova-console.sh FOLGO10_COM
set -uo pipefail
qui=$(cd "$(dirname "$0")" && pwd)
com=$1
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
esito=0

"$qui/esegui-wine.sh" "$com" --help >"$lavoro/out" 2>"$lavoro/err"
stato=$?
if [ $stato -ne 0 ] || ! grep -q '^Uso: folgo10' "$lavoro/out"; then
    echo "FAIL: --help exited with $stato and wrote:" >&2
    cat "$lavoro/out" "$lavoro/err" >&2
    esito=1
else
    echo "--help: status 0, $(wc -l <"$lavoro/out") lines of help"
fi

"$qui/esegui-wine.sh" "$com" --opzione-che-non-esiste >"$lavoro/out" 2>"$lavoro/err"
stato=$?
if [ $stato -ne 2 ] || ! grep -q 'Opzione sconosciuta: --opzione-che-non-esiste' "$lavoro/err"; then
    echo "FAIL: an unknown option exited with $stato (not 2) and wrote:" >&2
    cat "$lavoro/out" "$lavoro/err" >&2
    esito=1
else
    echo "unknown option: status 2, the message on the error stream"
fi
exit $esito
