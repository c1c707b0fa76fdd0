#!/usr/bin/env bash
# clang-format 14 over the tracked C++ files, with the repository's .clang-format.
#   tools/formato.sh            rewrites the files in place (make format)
#   tools/formato.sh --controlla changes nothing; fails and lists every
#                               deviation (make format-check, part of make test)
# The version is pinned: other versions lay out the same code differently.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$formatter" >/dev/null; then
    echo "$formatter not found (tools/install-deps.sh installs it)" >&2
    exit 1
fi
versione=$("$formatter" --version)
case "$versione" in
*" version 14."*) ;;
*)
    echo "$formatter is not clang-format 14: $versione" >&2
    exit 1
    ;;
esac

file=()
while IFS= read -r -d '' f; do
    # A file deleted but not yet committed is still listed.
    [ -f "$f" ] && file+=("$f")
done < <(git ls-files -z -- '*.cpp' '*.h')
if [ ${#file[@]} -eq 0 ]; then
    echo "no tracked C++ files found (not a git checkout?)" >&2
    exit 1
fi

if [ "${1:-}" = "--controlla" ]; then
    if ! "$formatter" --dry-run -Werror "${file[@]}"; then
        echo "format check failed: run 'make format' and commit the result" >&2
        exit 1
    fi
    echo "format check: ${#file[@]} files as clang-format 14 lays them out"
else
    "$formatter" -i "${file[@]}"
fi
