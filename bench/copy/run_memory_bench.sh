#!/usr/bin/env bash
# Peak memory of tressaline-copy against its own dry run of the same plan: 200,000 small
# sources into 2 folders (the run may keep at most 64 MiB more than the dry run), and the plan
# of 1,000,000 sources of about 40 bytes each into 2 folders (at most 200 MiB).
# Usage: run_memory_bench.sh [path to tressaline-copy]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="${1:-$root/build/src/tressaline-copy}"
work="$(mktemp -d /tmp/tressaline-memory-bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT

peak_kib() { # command...: runs it, whatever its exit status, and prints its peak resident memory in KiB
    /usr/bin/time -f '%M' -o "$work/peak" "$@" > /dev/null 2>&1 || true
    tail -n 1 "$work/peak"
}
mib() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

mkdir "$work/sources" "$work/out1" "$work/out2"
(cd "$work/sources" && seq -f 's%07g.txt' 1 200000 | xargs touch)
find "$work/sources" -type f | sort > "$work/sources.txt"
dry=$(peak_kib "$program" --dry-run --sources-from "$work/sources.txt" --to "$work/out1" "$work/out2")
run=$(peak_kib "$program" --quiet --sources-from "$work/sources.txt" --to "$work/out1" "$work/out2")
made=$(($(find "$work/out1" "$work/out2" -type f | wc -l)))
echo "200,000 sources into 2 folders: dry run $(mib "$dry") MiB, run $(mib "$run") MiB," \
     "run - dry run $(mib $((run - dry))) MiB (goal at most 64), $made copies made"
rm -rf "$work/sources" "$work/out1" "$work/out2"

seq -f '/srv/tressaline-bench/dir/f%09g.txt' 1 1000000 > "$work/million.txt"
plan=$(peak_kib "$program" --dry-run --sources-from "$work/million.txt" --to /srv/a /srv/b)
echo "plan of 1,000,000 sources of $(($(stat -c %s "$work/million.txt") / 1000000)) bytes into 2 folders:" \
     "dry run $(mib "$plan") MiB (goal under 200)"
