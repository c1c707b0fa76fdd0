#!/usr/bin/env bash
# Runs the benchmarks of a Release build and prints their summary as one table.
#   tools/bench-table.sh BUILD_DIR
# Full outputs stay in BUILD_DIR/bench-out/. Every figure of the table comes
# from this one run; targets are printed beside the figures, nothing fails.
set -euo pipefail

build=${1:?build folder}
out="$build/bench-out"
mkdir -p "$out"
runtime="$out/runtime"
mkdir -p "$runtime" && chmod 700 "$runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime"

benches=(bench_archivio bench_elenco bench_avvio bench_percorso bench_report bench_serie)
for b in "${benches[@]}"; do
    if [ ! -x "$build/bench-bin/$b" ]; then
        echo "missing $build/bench-bin/$b" >&2
        exit 1
    fi
    echo "running $b ..." >&2
    "$build/bench-bin/$b" --benchmark_color=false >"$out/$b.txt" 2>"$out/$b.err"
done

printf '\n%-68s | %-44s | %s\n' "measure" "value (this run)" "target"
printf '%s\n' "$(printf '%.0s-' {1..130})"
{
    # bench_archivio writes "title: ArchivioComuni / sqlite3 = R".
    sed -n 's/^\(.*\): ArchivioComuni \/ sqlite3 = \(.*\)$/== \1, ArchivioComuni \/ bare sqlite3 | \2x | -/p' \
        "$out/bench_archivio.txt"
    for b in "${benches[@]}"; do
        sed -n 's/^.*\(== .*\)$/\1/p' "$out/$b.txt"
    done
} | sed 's/\x1b\[[0-9;]*m//g' | awk -F' [|] ' '{ sub(/^== /, "", $1); printf "%-68s | %-44s | %s\n", $1, $2, $3 }'
echo
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); outputs in $out/"
