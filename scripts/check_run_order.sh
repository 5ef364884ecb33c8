#!/usr/bin/env bash
# Holds the threaded copy run and its dry run to their plain sequential model on many more
# random plans than the test suite tries (100). A failing plan is shrunk to its smallest form
# and printed with the seed that makes it again.
# Usage: check_run_order.sh [cases, default 5000] [seed]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh" build
params="max_success=${1:-5000}"
[ -n "${2:-}" ] && params+=" seed=$2"
TRESSALINE_TEST_CLASS=RunOrderTest RC_PARAMS="$params" QT_QPA_PLATFORM=offscreen \
    "$root/build/tests/copy/tst_copy" aRunAndItsDryRunMatchItsRowsOneAfterAnother
