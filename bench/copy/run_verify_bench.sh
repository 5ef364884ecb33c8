#!/usr/bin/env bash
# What reading every copy back costs: tressaline-copy with --verify against the same run
# without it, alternating, medians, in the same script: 1 GiB into 4 folders on the local
# disk, and (as root) 48 MiB onto 4 slow drives, whose reads are throttled as well as their
# writes. On the slow drives the time verifying adds is set beside the time cat takes to read
# the four copies back from the drives one after another and all four at once: copies on
# different disks are to be read back at the same time.
# Usage: run_verify_bench.sh [path to tressaline-copy] [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
command_line="${1:-$root/build/src/tressaline-copy}"
runs="${2:-3}"
work="$(mktemp -d /tmp/tressaline-verify-bench.XXXXXX)"
source "$root/bench/copy/slow_drives.sh"
cleanup() {
    remove_slow_drives
    rm -rf "$work"
}
trap cleanup EXIT

now_us() { echo $(( $(date +%s%N) / 1000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
fresh() { for folder in "$@"; do rm -rf "$folder"/*; done; sync; }
timed() {
    local start; start=$(now_us)
    "$@" > /dev/null
    echo $(( $(now_us) - start ))
}

# Prints the medians of the run without and with --verify of $2/* into the folders after it.
bench() {
    local label="$1" source="$2"
    shift 2
    local plain=() verified=()
    for ((i = 0; i < runs; i++)); do
        fresh "$@"
        plain+=("$(timed "$command_line" --quiet "$source"/* --to "$@")")
        fresh "$@"
        verified+=("$(timed "$command_line" --quiet --verify "$source"/* --to "$@")")
    done
    plain_us=$(printf '%s\n' "${plain[@]}" | median)
    verified_us=$(printf '%s\n' "${verified[@]}" | median)
    awk -v l="$label" -v p="$plain_us" -v v="$verified_us" 'BEGIN {
        printf "%-28s without --verify %8.0f ms  with %8.0f ms  with/without %4.2f  (median of %d)\n", l, p / 1000, v / 1000, v / p, '"$runs"' }'
}

mkdir -p "$work/big" "$work/out/1" "$work/out/2" "$work/out/3" "$work/out/4"
head -c $((1 << 30)) /dev/urandom > "$work/big/big.bin"
bench "1 GiB, 4 folders" "$work/big" "$work/out/1" "$work/out/2" "$work/out/3" "$work/out/4"
rm -rf "$work/big" "$work/out"

if [ "$(id -u)" -ne 0 ] || [ ! -w /sys/fs/cgroup/blkio/blkio.throttle.read_bps_device ]; then
    echo "48 MiB onto 4 slow drives: skipped, making and throttling loop devices needs root and cgroup v1 blkio"
    exit 0
fi
# Written and read at 16 MiB/s each.
make_slow_drives 128 $((16 << 20)) $((16 << 20)) 0
mkdir -p "$work/slow"
for i in 1 2 3; do head -c $((16 << 20)) /dev/urandom > "$work/slow/f$i.bin"; done
bench "48 MiB onto 4 slow drives" "$work/slow" "${drives[@]}"

# The reference: the copies just made, read from the drives by cat, cached pages dropped.
drop() { sync; echo 3 > /proc/sys/vm/drop_caches; }
drop
one_by_one_us=$(timed cat "${drives[@]/%//f1.bin}" "${drives[@]/%//f2.bin}" "${drives[@]/%//f3.bin}")
drop
start=$(now_us)
for drive in "${drives[@]}"; do cat "$drive"/f*.bin > /dev/null & done
wait
all_at_once_us=$(( $(now_us) - start ))
awk -v p="$plain_us" -v v="$verified_us" -v o="$one_by_one_us" -v a="$all_at_once_us" 'BEGIN {
    printf "%-28s verifying adds %6.0f ms; cat reads the copies back in %6.0f ms one drive after another, %6.0f ms all at once: added/all at once %4.2f\n", "", (v - p) / 1000, o / 1000, a / 1000, (v - p) / a }'
