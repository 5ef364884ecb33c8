#!/usr/bin/env bash
# "Start Copying" through a shown window against the best a user has without it, cp into each
# folder one after another and four cp at once (one per folder), each followed by sync, on the
# same files, alternating, medians: 20,000 files of 4 KiB and 1 GiB into 4 folders on the
# local disk (the small files also with the accessibility bridge on and a screen reader
# listening), and (as root) 120 MiB onto 4 slow drives written at the same time. Prints each
# ratio program / faster reference, the longest pause of the event loop and the peak memory.
# Usage: run_window_bench.sh [path to bench_copy_window] [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="${1:-$root/build/bench/copy/bench_copy_window}"
runs="${2:-3}"
command -v Xvfb > /dev/null || { echo "Start Copying through a shown window: skipped, needs Xvfb (Debian package xvfb)"; exit 0; }
work="$(mktemp -d /tmp/tressaline-window-bench.XXXXXX)"
source "$root/bench/copy/slow_drives.sh"
cleanup() {
    remove_slow_drives
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
sleep 1

now_us() { echo $(( $(date +%s%N) / 1000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
largest() { sort -n | tail -1; }

# fresh FOLDER...: empties each destination and writes everything out first.
fresh() {
    for folder in "$@"; do
        rm -rf "${folder:?}"/* && mkdir -p "$folder"
    done
    sync
}

time_cp() { # source-folder destination...
    local source="$1"
    shift
    fresh "$@"
    local start; start=$(now_us)
    for folder in "$@"; do cp -- "$source"/* "$folder/"; done
    sync
    echo $(( $(now_us) - start ))
}

time_cp_at_once() { # source-folder destination...
    local source="$1"
    shift
    fresh "$@"
    local start; start=$(now_us)
    for folder in "$@"; do cp -- "$source"/* "$folder/" & done
    wait
    sync
    echo $(( $(now_us) - start ))
}

# The program times itself from the click to the closing message; sync is timed after it.
# time_program [--screen-reader] source-folder destination... ; the run's figures go to
# $work/program.log
time_program() {
    local runner=()
    if [ "$1" = --screen-reader ]; then
        runner=(dbus-run-session -- "$root/bench/copy/with_screen_reader.sh")
        shift
    fi
    local source="$1"
    shift
    fresh "$@"
    "${runner[@]}" "$program" "$source" "$@" > "$work/program.log" 2> "$work/program.err"
    local sync_start; sync_start=$(now_us)
    sync
    local run_ms; run_ms=$(sed -n 's/^run \([0-9.]*\) ms.*/\1/p' "$work/program.log")
    echo "$(awk -v ms="$run_ms" 'BEGIN { printf "%d", ms * 1000 }') $(( $(now_us) - sync_start ))"
}

screen_reader_ready() {
    command -v dbus-run-session > /dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] &&
        /usr/bin/python3 -c 'import pyatspi' 2> /dev/null
}

# bench [--screen-reader] name source-folder destination...
bench() {
    local with_reader=no
    if [ "$1" = --screen-reader ]; then
        with_reader=yes
        shift
    fi
    local name="$1"
    shift
    local cps=() at_onces=() programs=() readers=() syncs=() pauses=() reader_pauses=() heard=() memory=()
    for ((i = 0; i < runs; i++)); do
        cps+=("$(time_cp "$@")")
        at_onces+=("$(time_cp_at_once "$@")")
        read -r took synced < <(time_program "$@")
        programs+=("$took")
        syncs+=("$synced")
        pauses+=("$(sed -n 's/.*pause \([0-9.]*\) ms.*/\1/p' "$work/program.log")")
        memory+=("$(sed -n 's/.*memory \([0-9.]*\) MiB.*/\1/p' "$work/program.log")")
        grep -q 'says "Done."' "$work/program.log" || { echo "  not every copy was made:"; cat "$work/program.log"; }
        if [ "$with_reader" = yes ]; then
            read -r took synced < <(time_program --screen-reader "$@")
            readers+=("$took")
            reader_pauses+=("$(sed -n 's/.*pause \([0-9.]*\) ms.*/\1/p' "$work/program.log")")
            heard+=("$(sed -n 's/^heard \([0-9]*\) events/\1/p' "$work/program.err")")
            grep -q 'says "Done."' "$work/program.log" ||
                { echo "  with a screen reader, not every copy was made:"; cat "$work/program.log"; }
        fi
    done
    local cp_us at_once_us program_us
    cp_us=$(printf '%s\n' "${cps[@]}" | median)
    at_once_us=$(printf '%s\n' "${at_onces[@]}" | median)
    program_us=$(printf '%s\n' "${programs[@]}" | median)
    awk -v n="$name" -v c="$cp_us" -v a="$at_once_us" -v p="$program_us" -v r="$runs" \
        -v s="$(printf '%s\n' "${syncs[@]}" | largest)" -v e="$(printf '%s\n' "${pauses[@]}" | largest)" \
        -v m="$(printf '%s\n' "${memory[@]}" | largest)" 'BEGIN {
        best = c < a ? c : a
        printf "%-34s cp one after another %7.0f ms, four cp at once %7.0f ms, window %7.0f ms, window/faster cp %4.2f (median of %d)\n", n, c / 1000, a / 1000, p / 1000, p / best, r
        printf "%-34s sync after Done %.3f s, longest event-loop pause %s ms, peak memory %s MiB\n", "", s / 1e6, e, m }'
    if [ "$with_reader" = yes ]; then
        awk -v p="$program_us" -v q="$(printf '%s\n' "${readers[@]}" | median)" \
            -v e="$(printf '%s\n' "${reader_pauses[@]}" | largest)" \
            -v h="$(printf '%s\n' "${heard[@]}" | median)" 'BEGIN {
            printf "%-34s with a screen reader listening %7.0f ms, with / without %4.2f, longest event-loop pause %s ms, %s events heard\n", "", q / 1000, q / p, e, h }'
    fi
}

echo "Start Copying through a shown window against cp into each folder, one after another and all at once, each followed by sync"

mkdir -p "$work/small" "$work/big" "$work/three"
(cd "$work/small" && head -c $((20000 * 4096)) /dev/urandom | split -b 4096 -a 5 -d - f)
head -c $((1 << 30)) /dev/urandom > "$work/big/one.bin"
local_out=("$work/out/1" "$work/out/2" "$work/out/3" "$work/out/4")
if screen_reader_ready; then
    bench --screen-reader "20,000 files of 4 KiB, 4 folders" "$work/small" "${local_out[@]}"
else
    echo "with a screen reader: skipped, needs dbus, at-spi2-core and python3-pyatspi"
    bench "20,000 files of 4 KiB, 4 folders" "$work/small" "${local_out[@]}"
fi
bench "1 GiB, 4 folders" "$work/big" "${local_out[@]}"
rm -rf "$work/small" "$work/big" "$work/out"

if [ "$(id -u)" -ne 0 ] || [ ! -w /sys/fs/cgroup/blkio/blkio.throttle.write_bps_device ]; then
    echo "120 MiB onto 4 slow drives: skipped, making and throttling loop devices needs root and cgroup v1 blkio"
    exit 0
fi
# Writes throttled to 20 MiB/s each, with at most 8 MiB of unwritten pages per drive.
make_slow_drives 256 $((20 << 20)) 0 $((8 << 20))
for i in 1 2 3; do head -c $((40 << 20)) /dev/urandom > "$work/three/f$i.bin"; done
bench "120 MiB onto 4 slow drives" "$work/three" "${drives[@]}"
