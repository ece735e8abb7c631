#!/bin/sh
# The program started with no display at all: one clear line on standard
# error, exit code 1, no abort and no core dump.
# Usage: without_display.sh PROGRAM
err=$(mktemp) || exit 1
trap 'rm -f "$err"' EXIT
# dash, which runs this, has ulimit -c.
# shellcheck disable=SC3045
ulimit -c 0
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" >/dev/null 2>"$err" || status=$?
fail=0
if [ "$status" -ne 1 ]; then echo "FAIL exit code: want 1, got $status"; fail=1; fi
if [ "$(wc -l <"$err")" -ne 1 ]; then echo "FAIL standard error: want one line, got:"; cat "$err"; fail=1; fi
if ! grep -q 'no display' "$err"; then echo "FAIL the line does not say there is no display:"; cat "$err"; fail=1; fi
[ "$fail" -eq 0 ] && echo "ok: $(cat "$err")"
exit "$fail"
