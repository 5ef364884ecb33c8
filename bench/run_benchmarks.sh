#!/usr/bin/env bash
# Builds the program (installing what is missing) and runs every benchmark.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" build
"$root/build/bench/preview/bench_preview_rebuild"
"$root/bench/copy/run_copy_bench.sh" "$root/build/bench/copy/bench_copy_engine" "$root/build/src/tressaline-copy"
"$root/bench/copy/run_rerun_bench.sh" "$root/build/src/tressaline-copy"
"$root/bench/copy/run_verify_bench.sh" "$root/build/src/tressaline-copy"
"$root/bench/copy/run_window_bench.sh" "$root/build/bench/copy/bench_copy_window"
"$root/bench/copy/run_memory_bench.sh" "$root/build/src/tressaline-copy"
"$root/bench/copy/run_floor_bench.sh"
"$root/build/bench/sources/bench_list_text_and_filters"
"$root/build/bench/sources/bench_add_all_files"
"$root/build/bench/sources/bench_add_all_deep_trees"
"$root/build/bench/sources/bench_add_100k_entries"
