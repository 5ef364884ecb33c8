#!/usr/bin/env bash
# Times cp (into each folder one after another, and four cp at once, one per folder), the copy
# engine and the command-line program on the same files, each into 4 fresh folders, and prints
# the medians and the ratios engine / faster cp and command line / faster cp; also the longest
# pause of the engine's event loop. Both programs end only once their copies are on the disk,
# so cp is timed with the sync that does the same for it.
# Usage: run_copy_bench.sh [path to bench_copy_engine] [path to tressaline-copy]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
engine="${1:-$root/build/bench/copy/bench_copy_engine}"
command_line="${2:-$root/build/src/tressaline-copy}"
work="$(mktemp -d /tmp/tressaline-copy-bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/big" "$work/small" "$work/medium"
head -c $((1 << 30)) /dev/urandom > "$work/big/one.bin"
(cd "$work/small" && head -c $((20000 * 4096)) /dev/urandom | split -b 4096 -a 5 -d - f)
(cd "$work/medium" && head -c $((200 * 5 << 20)) /dev/urandom | split -b $((5 << 20)) -a 3 -d - f)

now_us() { echo $(( $(date +%s%N) / 1000 )); }
fresh_out() { rm -rf "$work/out"; mkdir -p "$work/out/1" "$work/out/2" "$work/out/3" "$work/out/4"; sync; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

time_cp() {
    fresh_out
    local start; start=$(now_us)
    for d in 1 2 3 4; do cp -- "$1"/* "$work/out/$d/"; done
    sync
    echo $(( $(now_us) - start ))
}
time_cp_at_once() {
    fresh_out
    local start; start=$(now_us)
    for d in 1 2 3 4; do cp -- "$1"/* "$work/out/$d/" & done
    wait
    sync
    echo $(( $(now_us) - start ))
}
time_engine() {
    fresh_out
    local start; start=$(now_us)
    "$engine" "$1" "$work/out/1" "$work/out/2" "$work/out/3" "$work/out/4" > "$work/engine.log"
    echo $(( $(now_us) - start ))
    cat "$work/engine.log" >&2
}

# The same rows as the engine's run: every file of the folder, in name order, into 4 folders.
time_command_line() {
    fresh_out
    local start; start=$(now_us)
    "$command_line" --quiet "$1"/* --to "$work/out/1" "$work/out/2" "$work/out/3" "$work/out/4"
    echo $(( $(now_us) - start ))
}

bench() { # name folder runs
    local cps=() at_onces=() engines=() command_lines=() pauses=()
    for ((i = 0; i < $3; i++)); do
        cps+=("$(time_cp "$2")")
        at_onces+=("$(time_cp_at_once "$2")")
        engines+=("$(time_engine "$2" 2> "$work/pause.log")")
        pauses+=("$(sed -n 's/.*event turns \([0-9.]*\) ms/\1/p' "$work/pause.log")")
        command_lines+=("$(time_command_line "$2")")
    done
    local cp_us at_once_us engine_us command_line_us pause
    cp_us=$(printf '%s\n' "${cps[@]}" | median)
    at_once_us=$(printf '%s\n' "${at_onces[@]}" | median)
    engine_us=$(printf '%s\n' "${engines[@]}" | median)
    command_line_us=$(printf '%s\n' "${command_lines[@]}" | median)
    pause=$(printf '%s\n' "${pauses[@]}" | sort -n | tail -1)
    awk -v n="$1" -v c="$cp_us" -v a="$at_once_us" -v e="$engine_us" -v l="$command_line_us" -v p="$pause" -v r="$3" 'BEGIN {
        best = c < a ? c : a
        printf "%-22s cp one after another %8.1f ms  four cp at once %8.1f ms  engine %8.1f ms  command line %8.1f ms\n", n, c / 1000, a / 1000, e / 1000, l / 1000
        printf "%-22s engine/faster cp %5.2f  command line/faster cp %5.2f  (median of %d; longest event-loop pause %s ms)\n", "", e / best, l / best, r, p }'
}

echo "copy into 4 folders each: cp followed by sync, one after another and four at once, against the copy engine and tressaline-copy"
bench "1 file of 1 GiB" "$work/big" 3
bench "20,000 files of 4 KiB" "$work/small" 3
bench "200 files of 5 MiB" "$work/medium" 5
