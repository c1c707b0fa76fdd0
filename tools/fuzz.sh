#!/usr/bin/env bash
# Runs every libFuzzer target of a FOLGO_FUZZ build for a while, starting from
# the seed corpus in fuzz/corpus/, and prints executions and crashes.
#   tools/fuzz.sh BUILD_DIR SECONDS_PER_TARGET
# FUZZ_SEED=N makes the run repeatable (the smoke run in `make test` uses one).
# Findings are written to BUILD_DIR/fuzz-out/<target>/ (crash-*, leak-*, ...);
# the exit status is non-zero when any target found one.
set -euo pipefail

build=${1:?build folder}
seconds=${2:?seconds per target}
root=$(cd "$(dirname "$0")/.." && pwd)
# Every target with seeds in fuzz/corpus/ (fuzz/CMakeLists.txt builds one for each).
targets=()
for d in "$root"/fuzz/corpus/*/; do
    targets+=("$(basename "$d")")
done
for t in "${targets[@]}"; do
    [ -x "$build/fuzz-bin/$t" ] || { echo "fuzz: $build/fuzz-bin/$t not built" >&2; exit 1; }
done

failed=0
passed=0
printf '%-26s %12s %8s %8s\n' target executions seconds findings
for t in "${targets[@]}"; do
    out="$build/fuzz-out/$t"
    mkdir -p "$out/corpus"
    log="$out/log.txt"
    status=0
    "$build/fuzz-bin/$t" ${FUZZ_SEED:+-seed="$FUZZ_SEED"} -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/" \
        "$out/corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    findings=$(find "$out" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    printf '%-26s %12s %8s %8s\n' "$t" "${runs:-?}" "${time:-?}" "$findings"
    if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
        failed=$((failed + 1))
        echo "--- $t failed (exit $status), last lines of $log:"
        tail -25 "$log"
    else
        passed=$((passed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
