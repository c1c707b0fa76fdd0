#!/usr/bin/env bash
# Runs a command with a private CUPS daemon whose default queue copies each job
# into a folder, then stops the daemon.
#   con-cups.sh DIR COMMAND [ARG...]
# The command sees CUPS_SERVER (the daemon's socket) and FOLGO_CUPS_USCITA
# (where jobs arrive). When the daemon cannot start, FOLGO_CUPS_ASSENTE holds
# the reason instead, so the test can skip and say why.
set -u

DIR=$1
shift
CODA=Folgo10Prova

rm -rf "$DIR"
mkdir -p "$DIR"/{etc,spool,tmp,cache,state,log,bin/backend,uscita,home}
# Backends run as the daemon's unprivileged user unless they are root-only;
# the job folder must be writable for either.
chmod 0777 "$DIR/uscita"

for voce in /usr/lib/cups/*; do
    [ "$(basename "$voce")" = backend ] || ln -s "$voce" "$DIR/bin/"
done
cat >"$DIR/bin/backend/copia" <<EOS
#!/bin/sh
# No arguments: CUPS asks which devices this backend offers.
if [ \$# -eq 0 ]; then
    echo 'direct copia "Unknown" "Copia del lavoro in una cartella"'
    exit 0
fi
destinazione="$DIR/uscita/lavoro-\$1.pdf"
if [ -n "\$6" ]; then cp "\$6" "\$destinazione.part"; else cat >"\$destinazione.part"; fi || exit 1
chmod 0644 "\$destinazione.part"
mv "\$destinazione.part" "\$destinazione"
EOS
chmod 0700 "$DIR/bin/backend/copia"

cat >"$DIR/cupsd.conf" <<EOS
Listen $DIR/cups.sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
EOS
cat >"$DIR/cups-files.conf" <<EOS
ServerRoot $DIR/etc
RequestRoot $DIR/spool
TempDir $DIR/tmp
CacheDir $DIR/cache
StateDir $DIR/state
ServerBin $DIR/bin
ErrorLog $DIR/log/error_log
AccessLog $DIR/log/access_log
PageLog $DIR/log/page_log
FileDevice Yes
SystemGroup root
EOS

export CUPS_SERVER="$DIR/cups.sock"
export HOME="$DIR/home"
unset PRINTER LPDEST
PID=""
assente=""

ferma() {
    if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then
        kill "$PID"
        wait "$PID" 2>/dev/null
    fi
}
trap ferma EXIT

CUPSD=$(command -v cupsd || echo /usr/sbin/cupsd)
if [ ! -x "$CUPSD" ]; then
    assente="cupsd not installed (package cups)"
else
    "$CUPSD" -f -c "$DIR/cupsd.conf" -s "$DIR/cups-files.conf" >"$DIR/log/cupsd.out" 2>&1 &
    PID=$!
    for _ in $(seq 1 100); do
        if lpstat -r 2>/dev/null | grep -q "is running"; then break; fi
        if ! kill -0 "$PID" 2>/dev/null; then break; fi
        sleep 0.1
    done
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        assente="cupsd did not start: $(tail -q -n 3 "$DIR/log/cupsd.out" "$DIR/log/error_log" 2>/dev/null | tr '\n' ' ')"
    elif ! lpadmin -p "$CODA" -E -v copia:/ -m raw >"$DIR/log/lpadmin.out" 2>&1 ||
        ! lpadmin -d "$CODA" >>"$DIR/log/lpadmin.out" 2>&1; then
        assente="lpadmin could not add the queue: $(tr '\n' ' ' <"$DIR/log/lpadmin.out")"
    fi
fi

if [ -n "$assente" ]; then
    echo "con-cups.sh: $assente" >&2
    export FOLGO_CUPS_ASSENTE="$assente"
else
    export FOLGO_CUPS_USCITA="$DIR/uscita"
    export FOLGO_CUPS_CODA="$CODA"
fi
"$@"
rc=$?
ferma
PID=""
exit $rc
