#!/usr/bin/env bash
# Runs the benchmarks of a Release build and prints their summary as one table.
#   tools/bench-table.sh BUILD_DIR
# What the user waits for (start-up, the province pick, every screen change)
# runs on a real X server with a window manager: a private Xvfb on a free
# display with openbox. The rest runs offscreen. Each figure is the median of
# repeated runs with the smallest and largest beside it (REPS repetitions for
# the benchmarks that do not fix their own, default 10; GIRI passes of the
# screen route, default 20). Full outputs stay in BUILD_DIR/bench-out/.
# Targets are printed beside the figures; nothing fails on them. The targets
# measured against a floor of the same run come last, in a table of their own.
set -euo pipefail

build=${1:?build folder}
reps=${REPS:-10}
giri=${GIRI:-20}
out="$build/bench-out"
mkdir -p "$out"
runtime="$out/runtime"
mkdir -p "$runtime" && chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"

offscreen=(bench_archivio bench_elenco bench_importa bench_percorso bench_report bench_rischio bench_modo_rischio bench_serie bench_serie_r1)
suX=(bench_avvio bench_schermi)
for b in "${offscreen[@]}" "${suX[@]}"; do
    if [ ! -x "$build/bench-bin/$b" ]; then
        echo "missing $build/bench-bin/$b" >&2
        exit 1
    fi
done
for p in Xvfb openbox xprop; do
    command -v "$p" >/dev/null || { echo "$p not found (tools/install-deps.sh installs it)" >&2; exit 1; }
done

# The X server and its window manager, ended on any exit.
xpid=""
wmpid=""
fine() {
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    wait 2>/dev/null || true
}
trap fine EXIT
exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xpid=$!
exec 3>&-
for _ in $(seq 1 100); do
    [ -s "$out/display" ] && break
    sleep 0.05
done
[ -s "$out/display" ] || { echo "Xvfb did not start (see $out/xvfb.log)" >&2; exit 1; }
display=":$(tr -d '\n' <"$out/display")"
DISPLAY=$display openbox --sm-disable >"$out/openbox.log" 2>&1 &
wmpid=$!
for _ in $(seq 1 100); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "openbox did not start (see $out/openbox.log)" >&2; exit 1; }
echo "X server $display with openbox" >&2

esegui() { # platform benchmark [options...]
    local piattaforma=$1 b=$2
    shift 2
    echo "running $b ($piattaforma) ..." >&2
    env QT_QPA_PLATFORM="$piattaforma" DISPLAY="$display" "$build/bench-bin/$b" --benchmark_color=false \
        "$@" >"$out/$b.txt" 2>"$out/$b.err" || {
        echo "$b failed:" >&2
        tail -5 "$out/$b.err" >&2
        exit 1
    }
}
for b in "${offscreen[@]}"; do
    # Interleaved, so a floor and its measure share whatever load the machine has.
    esegui offscreen "$b" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true
done
esegui xcb bench_avvio --benchmark_enable_random_interleaving=true
esegui xcb bench_schermi --giri "$giri"

printf '\n%-100s | %-62s | %s\n' "measure" "median ms (min-max, runs)" "target"
printf '%s\n' "$(printf '%.0s-' {1..180})"
for b in "${offscreen[@]}" "${suX[@]}"; do
    sed -n 's/^.*\(== .*\)$/\1/p' "$out/$b.txt"
done | sed 's/\x1b\[[0-9;]*m//g' |
    awk -F' [|] ' '{ sub(/^== /, "", $1); printf "%-100s | %-62s | %s\n", $1, $2, $3 }'

# The targets set against a floor measured in the same run ("=> " lines).
# A target no benchmark measures yet keeps its row, marked as such.
printf '\n%-100s | %-62s | %s\n' "against its floor, same run" "figure" "target"
printf '%s\n' "$(printf '%.0s-' {1..180})"
for b in "${offscreen[@]}" "${suX[@]}"; do
    sed -n 's/^.*\(=> .*\)$/\1/p' "$out/$b.txt"
done | sed 's/\x1b\[[0-9;]*m//g' >"$out/pavimenti.txt"
while IFS='|' read -r parola misura obiettivo; do
    grep -qi -- "$parola" "$out/pavimenti.txt" ||
        echo "=> $misura | not measured by any benchmark yet | $obiettivo" >>"$out/pavimenti.txt"
done <<'ATTESI'
from the archive, 10,000 rows / bare|batch, every density from the archive / bare calculation with an in-memory lookup|<= 3x
split by hand|batch, typed densities / the same CSV split by hand, core calls, snprintf|<= 2x
bare core calls on texts|batch, typed densities / bare core calls on texts already split|<= 2x
/ typed batch|batch from the archive / typed batch|<= 1.2x
one sqlite3 transaction|import of 100 lines / cp + one sqlite3 transaction of 100 updates|<= 2x
import of 100 lines / cp + sqlite3: the CSV|import of 100 lines / cp + sqlite3, the CSV into a temporary table, one UPDATE ... FROM|<= 1.5x
import of 100,000 lines|import of 100,000 lines / the same set-based floor|<= 1.2x
.folgo10 files|batch of 10,000 .folgo10 files / the same rows from the CSV|<= 2x
one-label Qt window|start-up, new process: folgo10 / one-label Qt window|<= 1.15x
bare QPdfWriter page|report page drawn to PDF / bare QPdfWriter page, same texts and fonts|<= 1.2x
R1 step|batch R1 step per row / bare R1 core calls|<= 2x
hospital evaluation|2024 risk: hospital evaluation / the same arithmetic inline|<= 3x
lightest-protection search|2024 risk: lightest-protection search / (combinations tried x one evaluation)|<= 1.2x
10,000 files|2024 risk: --rischio over 10,000 files / reading the same files as JSON with Qt alone|<= 2x
> frmComuni|switch into the location screen over plain Qt windows|<= +5 ms
ATTESI
awk -F' [|] ' '{ sub(/^=> /, "", $1); printf "%-100s | %-62s | %s\n", $1, $2, $3 }' "$out/pavimenti.txt"
echo
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); outputs in $out/"
