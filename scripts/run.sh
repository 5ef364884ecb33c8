#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" build
exec "$root/build/src/tressaline"
