#!/usr/bin/env bash
# Installs what is missing, builds, and starts the window, with any files given on it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The window needs a display; without one, say so before spending minutes on a build.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "tressaline needs a graphical session: no display was found to open its window on." >&2
    echo "Run this from the desktop, or build and test without a window with scripts/test.sh." >&2
    exit 2
fi
"$root/scripts/setup.sh" build
exec "$root/build/src/tressaline" "$@"
