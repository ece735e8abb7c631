#!/usr/bin/env bash
# under_xvfb.sh COMMAND...: runs COMMAND on the xcb platform with its own
# Xvfb and no window manager, and ends the server however COMMAND ends.
set -euo pipefail

command -v Xvfb >/dev/null || { echo "FATAL Xvfb is not installed" >&2; exit 1; }
work=$(mktemp -d /tmp/under-xvfb.XXXXXX)
xvfb=
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; echo "FATAL Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[[ -s "$work/display" ]] || { echo "FATAL Xvfb reported no display within 10 s" >&2; exit 1; }

env -u WAYLAND_DISPLAY DISPLAY=":$(tr -d '\n' <"$work/display")" QT_QPA_PLATFORM=xcb \
  XDG_RUNTIME_DIR="$work" "$@"
