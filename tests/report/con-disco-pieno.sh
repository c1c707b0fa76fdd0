#!/usr/bin/env bash
# Runs a command with FOLGO_DISCO_PIENO naming a nearly full disk: a 32 KB
# tmpfs with 16 KB already taken, mounted in a user and mount namespace of
# its own (unshare -rm), so it needs no root and changes nothing outside.
#   con-disco-pieno.sh DIR COMMAND [ARG...]
# Where this kernel allows no such namespace the command runs without the
# variable, and the test makes its writes fail with a file size limit.
set -u

DIR=$1
shift
mkdir -p "$DIR"

if unshare -rm true 2>/dev/null; then
    exec unshare -rm bash -c '
        set -e
        mount -t tmpfs -o size=32k,mode=0700 folgo-pieno "$1"
        head -c 16384 /dev/zero >"$1/occupato"
        export FOLGO_DISCO_PIENO="$1"
        shift
        exec "$@"' con-disco-pieno "$DIR" "$@"
fi
echo "con-disco-pieno.sh: no user namespace here: the test limits the size of its files instead" >&2
exec "$@"
