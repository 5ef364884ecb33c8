#!/usr/bin/env bash
# Runs a program with its accessibility bridge on and a screen reader's listener on the same
# session bus, as a blind user's session has; prints how many events the listener heard on
# standard error. Run it under dbus-run-session.
# Usage: with_screen_reader.sh PROGRAM [ARGUMENT...]
set -euo pipefail
listener="$(dirname "${BASH_SOURCE[0]}")/screen_reader_listener.py"
log="$(mktemp)"
/usr/bin/python3 "$listener" > "$log" 2> /dev/null &
listening=$!
trap 'kill "$listening" 2> /dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 100); do
    grep -q listening "$log" && break
    sleep 0.1
done
grep -q listening "$log" || { echo "the screen reader's listener did not start" >&2; exit 1; }
status=0
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
kill "$listening"
wait "$listening" || true
grep heard "$log" >&2 || true
exit "$status"
