#!/usr/bin/env bash
# Runs a command beside a private CUPS daemon, then stops the daemon.
#   con-cups.sh DIR COMMAND [ARG...]
# The daemon has one queue, the default, whose backend copies each job into a
# folder together with the job's options. The command sees:
#   CUPS_SERVER         the daemon's socket (lpadmin, lpstat and libcups use it)
#   FOLGO_CUPS_USCITA   where jobs arrive: lavoro-ID.pdf, with lavoro-ID.opzioni
#                       (the job's options) and lavoro-ID.coda (its queue)
#   FOLGO_CUPS_CODA     the name of the default queue
#   FOLGO_CUPS_PID      the daemon's process id (to stop it with SIGSTOP)
#   HOME                a folder of its own, for ~/.cups/lpoptions
# A daemon that cannot start is a failure, not a reason to skip: the packages
# come with tools/install-deps.sh. Works as root and as a normal user.
set -u

DIR=$1
shift
CODA=Folgo10Prova

# lpadmin, cupsaccept and cupsreject live in /usr/sbin, off a normal user's PATH.
export PATH="/usr/sbin:/sbin:$PATH"
# Only the English texts of lpstat are read below.
export LC_ALL=C

rm -rf "$DIR"
mkdir -p "$DIR"/{etc,spool,tmp,cache,state,log,bin/backend,uscita,home}
# Backends run as lp under a root daemon; every folder above the output must
# be traversable by that user.
chmod 0777 "$DIR/uscita"
chmod 0755 "$DIR" "$DIR/bin" "$DIR/bin/backend"
cartella=$(dirname "$DIR")
while [ "$cartella" != / ]; do
    if [ $((0$(stat -c %a "$cartella") & 1)) -eq 0 ]; then
        echo "con-cups.sh: warning: $cartella is not traversable by other users" >&2
    fi
    cartella=$(dirname "$cartella")
done

for voce in /usr/lib/cups/*; do
    [ "$(basename "$voce")" = backend ] || ln -s "$voce" "$DIR/bin/"
done
# The backend: job id $1, user $2, title $3, copies $4, options $5, file $6.
cat >"$DIR/bin/backend/copia" <<EOS
#!/bin/sh
# No arguments: CUPS asks which devices this backend offers.
if [ \$# -eq 0 ]; then
    echo 'direct copia "Unknown" "Copia del lavoro in una cartella"'
    exit 0
fi
destinazione="$DIR/uscita/lavoro-\$1"
printf '%s\n' "\$5" >"\$destinazione.opzioni.part" || exit 1
printf '%s\n' "\$PRINTER" >"\$destinazione.coda.part" || exit 1
if [ -n "\$6" ]; then cp "\$6" "\$destinazione.part"; else cat >"\$destinazione.part"; fi || exit 1
chmod 0644 "\$destinazione.part" "\$destinazione.opzioni.part" "\$destinazione.coda.part"
mv "\$destinazione.opzioni.part" "\$destinazione.opzioni"
mv "\$destinazione.coda.part" "\$destinazione.coda"
mv "\$destinazione.part" "\$destinazione.pdf"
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
<Location /admin>
  Order allow,deny
  Allow all
</Location>
EOS
# The running user's group administers the daemon: a normal user's lpadmin
# is "Forbidden" otherwise.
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
SystemGroup $(id -gn)
EOS

export CUPS_SERVER="$DIR/cups.sock"
export HOME="$DIR/home"
unset PRINTER LPDEST
PID=""

ferma() {
    if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then
        # A test may leave the daemon stopped: let it go on so it can end.
        kill -CONT "$PID" 2>/dev/null
        kill "$PID"
        wait "$PID" 2>/dev/null
    fi
}
trap ferma EXIT

fallisci() {
    echo "con-cups.sh: $*" >&2
    for f in "$DIR/log/cupsd.out" "$DIR/log/error_log" "$DIR/log/lpadmin.out"; do
        [ -s "$f" ] && { echo "--- $f" >&2; tail -n 20 "$f" >&2; }
    done
    exit 1
}

CUPSD=$(command -v cupsd) || fallisci "cupsd not found (package cups, installed by tools/install-deps.sh)"
for strumento in lpstat lpadmin cupsaccept cupsreject; do
    command -v "$strumento" >/dev/null || fallisci "$strumento not found (packages cups-client, cups)"
done

"$CUPSD" -f -c "$DIR/cupsd.conf" -s "$DIR/cups-files.conf" >"$DIR/log/cupsd.out" 2>&1 &
PID=$!
pronto=""
for _ in $(seq 1 100); do
    if lpstat -r 2>/dev/null | grep -q "is running"; then pronto=1; break; fi
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
done
[ -n "$pronto" ] || fallisci "cupsd did not start"
lpadmin -p "$CODA" -E -v copia:/ -m raw >"$DIR/log/lpadmin.out" 2>&1 || fallisci "lpadmin could not add the queue"
lpadmin -d "$CODA" >>"$DIR/log/lpadmin.out" 2>&1 || fallisci "lpadmin could not make the queue the default"

export FOLGO_CUPS_USCITA="$DIR/uscita"
export FOLGO_CUPS_CODA="$CODA"
export FOLGO_CUPS_PID="$PID"
# The command runs in the caller's language again.
unset LC_ALL
"$@"
rc=$?
ferma
PID=""
exit $rc
