#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz/ (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each, one after another, on its seed corpus in fuzz/corpus/
# and what earlier runs found. An input that crashes a target or breaks a law is kept as
# build-fuzz/fuzz/fuzz_TARGET-crash-*: replay it with build-fuzz/fuzz/fuzz_TARGET FILE.
# Usage: fuzz.sh [--seconds N | --minutes N] [TARGET...]   each target for that long (60 s)
#        fuzz.sh --ci                                      each target for a few seconds, under ctest
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=60
ci=false
while (($#)); do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --minutes) seconds=$(($2 * 60)); shift 2 ;;
        --ci) ci=true; shift ;;
        *) break ;;
    esac
done

"$root/scripts/setup.sh" build-fuzz --target fuzz -DCMAKE_CXX_COMPILER=clang++ -DTRESSALINE_FUZZ=ON \
    -DTRESSALINE_BENCHMARKS=OFF
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
out="$root/build-fuzz/fuzz"
if $ci; then
    cd "$root/build-fuzz"
    exec ctest -L fuzz --output-on-failure
fi

targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=($(cd "$root/fuzz/corpus" && ls))
fi
summary=""
for target in "${targets[@]}"; do
    mkdir -p "$out/corpus/$target"
    log="$out/fuzz_$target.log"
    status=0
    "$out/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$out/fuzz_$target-" "$out/corpus/$target" "$root/fuzz/corpus/$target" \
        >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    line=$(printf '%-16s %10s runs %8s exec/s %6s s%s' "$target" "${runs:-?}" \
        "$(( ${runs:-0} / (seconds > 0 ? seconds : 1) ))" "$seconds" \
        "$( ((status == 0)) || echo "  FOUND A CRASH: see $log")")
    echo "$line"
    summary+="$line"$'\n'
done
printf '\n%s' "$summary"
! grep -q "FOUND A CRASH" <<<"$summary"
