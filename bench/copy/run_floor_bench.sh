#!/usr/bin/env bash
# Sets the copy run beside the least any program could take for the same work, in the same
# script, alternating, medians, and prints each ratio with its goal:
# - 20,000 files of 4 KiB into 4 fresh folders on the local disk: cp into each folder one after
#   another and four cp at once (each followed by sync), bench_bare_copier (the calls of a
#   complete-or-absent copy and nothing else, ending with its own syncfs), tressaline-copy
#   given the files as a list and given their folder (one folder row per destination), and
#   "Start Copying" in a shown window with a screen reader listening, timed by its runner from
#   the click to the closing message. Every program ends only once its copies are on the disk.
# - the system calls per copy of both plans (strace -f -c), and the processor time the judge's
#   thread takes per row;
# - what --verify adds, against dd reading the same copies back with O_DIRECT, one reader per
#   folder, the four at once: 1 GiB and 200 files of 5 MiB, into 4 folders;
# - a --skip-unchanged re-run that finds nothing to do over 25,000 files in 4 folders, against
#   find printing every size and time once and four rsync -a re-runs at once.
# Usage: run_floor_bench.sh [runs]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs="${1:-5}"
command_line="$root/build/src/tressaline-copy"
bare="$root/build/bench/copy/bench_bare_copier"
window="$root/build/bench/copy/bench_copy_window"
thread_times="$root/build/bench/copy/libbench_thread_times.so"
for program in "$command_line" "$bare" "$window" "$thread_times"; do
    [ -e "$program" ] || { echo "$program is missing: build first (bash scripts/setup.sh build)"; exit 1; }
done
work="$(mktemp -d /tmp/tressaline-floor-bench.XXXXXX)"
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# A stopped run removes its files too.
trap 'exit 1' INT TERM

out=("$work/out/1" "$work/out/2" "$work/out/3" "$work/out/4")
now_us() { echo $(( $(date +%s%N) / 1000 )); }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
median_of() { printf '%s\n' "$@" | median; }
fresh_out() { rm -rf "$work/out"; mkdir -p "${out[@]}"; sync; }
timed() {
    local start; start=$(now_us)
    "$@" > /dev/null
    echo $(( $(now_us) - start ))
}

# check_made LABEL: says so when the folders hold other than $expected copies.
check_made() {
    local made; made=$(find "${out[@]}" -type f | wc -l)
    [ "$made" -eq "$expected" ] || echo "  $1 left $made copies, not $expected"
}

# take TIMES LABEL COMMAND...: runs the command into fresh folders, adds its time to the array
# TIMES and checks that it made every copy.
take() {
    local -n times="$1"
    local label="$2"
    shift 2
    fresh_out
    times+=("$(timed "$@")")
    check_made "$label"
}

# goal LABEL NUMERATOR DENOMINATOR LIMIT [UNIT]
goal() {
    awk -v l="$1" -v n="$2" -v d="$3" -v g="$4" -v u="${5:-}" 'BEGIN {
        v = n / d
        printf "  %-50s %8.3f%s  goal at most %s%s  %s\n", l, v, u, g, u, v <= g ? "met" : "not met" }'
}
ms() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }
# figure LABEL MICROSECONDS [NOTE]
figure() { awk -v l="$1" -v us="$2" -v n="${3:-}" 'BEGIN { printf "  %-50s %8.1f ms%s\n", l, us / 1000, n }'; }

cp_one_after_another() {
    for folder in "${out[@]}"; do cp -- "$work/small"/* "$folder/"; done
    sync
}
# at_once COMMAND...: runs the command once per folder, the folder's name added, all at once.
# It waits for those alone: the display server is a child of the script too.
at_once() {
    local started=()
    for folder in "${out[@]}"; do
        "$@" "$folder" &
        started+=($!)
    done
    wait "${started[@]}"
}
cp_into() { cp -- "$work/small"/* "$1/"; }
cp_at_once() {
    at_once cp_into
    sync
}

window_ready() {
    command -v Xvfb > /dev/null && command -v dbus-run-session > /dev/null &&
        [ -x /usr/libexec/at-spi-bus-launcher ] && /usr/bin/python3 -c 'import pyatspi' 2> /dev/null
}
# The window's run as its runner times it, from the click to the closing message; the program
# flushes the copies before it shows that message.
take_window() {
    fresh_out
    dbus-run-session -- "$root/bench/copy/with_screen_reader.sh" "$window" "$work/small" "${out[@]}" \
        > "$work/window.log" 2> "$work/window.err" ||
        { echo "  the window did not make every copy:"; cat "$work/window.log"; }
    windows+=("$(sed -n 's/^run \([0-9.]*\) ms.*/\1/p' "$work/window.log" | awk '{ printf "%d", $1 * 1000 }')")
    check_made "the window"
}

# The judge's processor time in one run of the list plan, in microseconds.
judge_us() {
    fresh_out
    rm -f "$work/threads.txt"
    LD_PRELOAD="$thread_times" TRESSALINE_THREAD_TIMES="$work/threads.txt" \
        "$command_line" --quiet --sources-from "$work/small.txt" --to "${out[@]}"
    awk '$2 == "copy-judge" { us += $3 + $4 } END { print us + 0 }' "$work/threads.txt"
}

# calls COMMAND...: prints the calls of the run into fresh folders, in all and to futex and
# poll, as strace -f -c counts them.
calls() {
    fresh_out
    strace -f -c -o "$work/calls.txt" "$@" > /dev/null
    awk '$NF == "total" { all = $4 } $NF ~ /^(futex|poll|ppoll)$/ { waits += $4 }
         END { print all, waits + 0 }' "$work/calls.txt"
}

copies=$((20000 * 4))
expected=$copies
mkdir -p "$work/small"
(cd "$work/small" && head -c $((20000 * 4096)) /dev/urandom | split -b 4096 -a 5 -d - f)
find "$work/small" -type f | sort > "$work/small.txt"

with_window=no
if window_ready; then
    with_window=yes
    display=":$((90 + RANDOM % 9))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
    xvfb=$!
    export DISPLAY="$display" QT_QPA_PLATFORM=xcb
    sleep 1
fi

echo "the copy run against its floor: 20,000 files of 4 KiB into 4 fresh folders, each program until its copies are on the disk (median of $runs alternating rounds)"
cps=() at_onces=() bares=() lists=() folder_rows=() windows=() judges=()
for ((i = 0; i < runs; i++)); do
    take cps "cp one after another" cp_one_after_another
    take at_onces "four cp at once" cp_at_once
    take bares "the bare copier" "$bare" "$work/small.txt" "${out[@]}"
    take lists "tressaline-copy (list)" "$command_line" --quiet --sources-from "$work/small.txt" --to "${out[@]}"
    take folder_rows "tressaline-copy (folder rows)" "$command_line" --quiet "$work/small/" --to "${out[@]}"
    [ "$with_window" = yes ] && take_window
    judges+=("$(judge_us)")
done
cp_us=$(median_of "${cps[@]}")
at_once_us=$(median_of "${at_onces[@]}")
bare_us=$(median_of "${bares[@]}")
list_us=$(median_of "${lists[@]}")
folder_rows_us=$(median_of "${folder_rows[@]}")
figure "cp one after another + sync" "$cp_us"
figure "four cp at once + sync" "$at_once_us"
figure "bare copier (its own syncfs)" "$bare_us"
figure "tressaline-copy, the files as a list" "$list_us"
figure "tressaline-copy, a folder row per destination" "$folder_rows_us"
if [ "$with_window" = yes ]; then
    window_us=$(median_of "${windows[@]}")
    figure "window, screen reader listening" "$window_us" " (click to closing message)"
else
    echo "  window: skipped, needs Xvfb, dbus, at-spi2-core and python3-pyatspi"
fi
goal "command line (list) / bare copier" "$list_us" "$bare_us" 1.1
[ "$with_window" = yes ] && goal "window / bare copier" "$window_us" "$bare_us" 1.2
goal "command line (list) / four cp at once" "$list_us" "$at_once_us" 1.0
[ "$with_window" = yes ] && goal "window / four cp at once" "$window_us" "$at_once_us" 1.0
goal "folder-row plan / list plan" "$folder_rows_us" "$list_us" 1.05

echo "system calls per copy, counted by strace -f -c over one run each ($copies copies)"
for plan in list folder-rows bare; do
    case "$plan" in
        list) run=("$command_line" --quiet --sources-from "$work/small.txt" --to "${out[@]}") label="list plan" ;;
        folder-rows) run=("$command_line" --quiet "$work/small/" --to "${out[@]}") label="folder-row plan" ;;
        bare) run=("$bare" "$work/small.txt" "${out[@]}") label="bare copier" ;;
    esac
    read -r all waits < <(calls "${run[@]}")
    check_made "$label under strace"
    if [ "$plan" = bare ]; then
        awk -v l="$label" -v a="$all" -v w="$waits" -v c="$copies" 'BEGIN {
            printf "  %-50s %8.3f  (futex + poll %.3f)\n", l ": all calls / copy", a / c, w / c }'
    else
        goal "$label: all calls / copy" "$all" "$copies" 6.5
        goal "$label: futex + poll / copy" "$waits" "$copies" 0.1
    fi
done

echo "the judge's processor time per row (thread copy-judge, list plan, median of $runs)"
goal "user + system / row" "$(median_of "${judges[@]}")" "$copies" 1 " µs"
rm -rf "$work/small" "$work/out"

# verify_bench LABEL SOURCE_FOLDER: what --verify adds to the run of the folder's files into
# the 4 folders, against dd reading the copies back.
verify_bench() {
    local plain=() verified=() reads=()
    expected=$(( $(find "$2" -type f | wc -l) * 4 ))
    for ((i = 0; i < runs; i++)); do
        take plain "without --verify" "$command_line" --quiet "$2"/* --to "${out[@]}"
        take verified "with --verify" "$command_line" --quiet --verify "$2"/* --to "${out[@]}"
        reads+=("$(timed read_back)")
    done
    local plain_us verified_us read_us
    plain_us=$(median_of "${plain[@]}")
    verified_us=$(median_of "${verified[@]}")
    read_us=$(median_of "${reads[@]}")
    echo "  $1: without --verify $(ms "$plain_us"), with $(ms "$verified_us"), adds $(ms $((verified_us - plain_us))); dd reads the copies back in $(ms "$read_us")"
    goal "$1: added / dd" $((verified_us - plain_us)) "$read_us" 1.15
}
# One reader per folder, the four at once, each copy read with O_DIRECT: what the disk takes to
# give the copies back, whatever the page cache holds.
read_folder_back() {
    for copy in "$1"/*; do dd if="$copy" of=/dev/null iflag=direct bs=1M status=none; done
}
read_back() { at_once read_folder_back; }

echo "verifying against its floor: the time --verify adds against dd iflag=direct reading the same copies back, a reader per folder, the four at once (median of $runs)"
mkdir -p "$work/big" "$work/medium"
head -c $((1 << 30)) /dev/urandom > "$work/big/one.bin"
(cd "$work/medium" && head -c $((200 * 5 << 20)) /dev/urandom | split -b $((5 << 20)) -a 3 -d - f)
verify_bench "1 GiB, 4 folders" "$work/big"
verify_bench "200 files of 5 MiB, 4 folders" "$work/medium"
rm -rf "$work/big" "$work/medium" "$work/out"

echo "re-run against its floors: --skip-unchanged over 25,000 files of 4 KiB in 4 folders (100,000 copies) that nothing changed since (median of $runs)"
if ! command -v rsync > /dev/null && [ "$(id -u)" -eq 0 ]; then
    echo "  installing rsync (Debian package rsync) for the re-run's reference"
    { DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends rsync; } > /dev/null 2>&1 || true
fi
with_rsync=no
command -v rsync > /dev/null && with_rsync=yes
mkdir -p "$work/many"
(cd "$work/many" && head -c $((25000 * 4096)) /dev/urandom | split -b 4096 -a 5 -d - f)
find "$work/many" -type f | sort > "$work/many.txt"
expected=100000
rerun() { "$command_line" --quiet --skip-unchanged --sources-from "$work/many.txt" --to "${out[@]}"; }
find_sizes_and_times() { find "$work/many" "${out[@]}" -type f -printf '%s %T@\n'; }
rsync_into() { rsync -a "$work/many/" "$1/"; }
rsync_at_once() { at_once rsync_into; }
# rewritten WHO: says so when a target changed since $work/between was touched.
rewritten() {
    local changed; changed=$(find "${out[@]}" -type f -cnewer "$work/between" | wc -l)
    [ "$changed" -eq 0 ] || echo "  $1 rewrote $changed of the targets"
}
fresh_out
rerun
check_made "the first run"
# rsync's own first run, so that each timed one is a re-run that finds its copies as it left them.
[ "$with_rsync" = yes ] && rsync_at_once
reruns=() finds=() rsyncs=()
for ((i = 0; i < runs; i++)); do
    touch "$work/between"
    reruns+=("$(timed rerun)")
    rewritten "the re-run"
    finds+=("$(timed find_sizes_and_times)")
    if [ "$with_rsync" = yes ]; then
        touch "$work/between"
        rsyncs+=("$(timed rsync_at_once)")
        rewritten "rsync"
    fi
done
rerun_us=$(median_of "${reruns[@]}")
find_us=$(median_of "${finds[@]}")
if [ "$with_rsync" = yes ]; then
    rsync_us=$(median_of "${rsyncs[@]}")
    echo "  re-run $(ms "$rerun_us"), find of sizes and times $(ms "$find_us"), four rsync -a at once $(ms "$rsync_us")"
    goal "re-run / find" "$rerun_us" "$find_us" 1.1
    goal "re-run / four rsync at once" "$rerun_us" "$rsync_us" 0.6
else
    echo "  re-run $(ms "$rerun_us"), find of sizes and times $(ms "$find_us"); four rsync at once: skipped, needs rsync (Debian package rsync, installed here only as root)"
    goal "re-run / find" "$rerun_us" "$find_us" 1.1
fi
