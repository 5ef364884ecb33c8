#!/usr/bin/env bash
# Builds the program (installing what is missing) and runs every benchmark.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" build
"$root/build/bench/preview/bench_preview_rebuild"
"$root/build/bench/sources/bench_add_all_files"
"$root/build/bench/sources/bench_add_100k_entries"
