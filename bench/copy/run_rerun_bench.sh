#!/usr/bin/env bash
# Times a second run of tressaline-copy --skip-unchanged over files it copied a moment before
# (every target then has its source's size and time, so nothing is copied) against the first
# run into fresh folders, in the same script, and prints the medians and the ratio
# second / first. Both runs end only once what they wrote is on the disk. The least any
# program can do for the re-run, look at each source and target's size and time once, is
# timed too: find printing them.
# Usage: run_rerun_bench.sh [path to tressaline-copy]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command_line="${1:-$root/build/src/tressaline-copy}"
work="$(mktemp -d /tmp/tressaline-rerun-bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/small"
(cd "$work/small" && head -c $((20000 * 4096)) /dev/urandom | split -b 4096 -a 5 -d - f)

now_us() { echo $(( $(date +%s%N) / 1000 )); }
fresh_out() { rm -rf "$work/out"; mkdir -p "$work/out/1" "$work/out/2" "$work/out/3" "$work/out/4"; sync; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
time_run() {
    local start; start=$(now_us)
    "$command_line" --quiet --skip-unchanged "$work/small"/* --to "$work/out/1" "$work/out/2" "$work/out/3" "$work/out/4"
    echo $(( $(now_us) - start ))
}

time_find() {
    local start; start=$(now_us)
    find "$work/small" "$work/out" -type f -printf '%s %T@\n' > /dev/null
    echo $(( $(now_us) - start ))
}

firsts=() seconds=() finds=()
for ((i = 0; i < 3; i++)); do
    fresh_out
    firsts+=("$(time_run)")
    touch "$work/between"
    seconds+=("$(time_run)")
    finds+=("$(time_find)")
    # Every target was kept by the second run: none changed since the first.
    [ "$(find "$work/out" -type f -cnewer "$work/between" | wc -l)" -eq 0 ]
done
first_us=$(printf '%s\n' "${firsts[@]}" | median)
second_us=$(printf '%s\n' "${seconds[@]}" | median)
find_us=$(printf '%s\n' "${finds[@]}" | median)
awk -v f="$first_us" -v s="$second_us" -v n="$find_us" 'BEGIN {
    printf "20,000 files of 4 KiB into 4 folders with --skip-unchanged: first run %8.1f ms  unchanged re-run %8.1f ms  find of sizes and times %8.1f ms\n", f / 1000, s / 1000, n / 1000
    printf "%-22s re-run/first %5.3f  find/first %5.3f  re-run/find %4.2f  (median of 3)\n", "", s / f, n / f, s / n }'
