#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With --sanitize the build uses
# AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder; with --fuzz each fuzz
# target runs for a few seconds on its corpus.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = "--fuzz" ]; then
    exec "$root/scripts/fuzz.sh" --ci
fi
if [ "${1:-}" = "--sanitize" ]; then
    "$root/scripts/setup.sh" build-sanitize -DTRESSALINE_SANITIZE=ON -DTRESSALINE_BENCHMARKS=OFF
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
    cd "$root/build-sanitize"
else
    "$root/scripts/setup.sh" build
    cd "$root/build"
fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900
