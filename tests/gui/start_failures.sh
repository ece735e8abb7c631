#!/usr/bin/env bash
# Every way the window system can fail to start, and the X server ending
# under a running program: each gives exactly one line "Resolvente: ..." on
# standard error and exit code 1, never an abort and never a core file.
# Usage: start_failures.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
[[ -x "$program" ]] || { echo "FAIL no program at '$program'"; exit 1; }
for tool in Xvfb python3 xdpyinfo xwininfo; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed"; exit 1; }
done
work=$(mktemp -d) || exit 1 # 0700: Qt accepts it as the runtime directory
helper_pids=()
# shellcheck disable=SC2317 # run by the trap
cleanup() {
  for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1
# An abort would leave its core file here (core_pattern permitting).
ulimit -c unlimited
[[ "$(cat /proc/sys/kernel/core_pattern)" == core* ]] ||
  echo "note: core_pattern is '$(cat /proc/sys/kernel/core_pattern)'; an abort still shows as exit 134"

free_display() {
  local n=90
  while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
  echo "$n"
}

# A socket that listens where a compositor would, and never answers: the
# name is not stale, so Qt goes on to load its Wayland platform.
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(8); time.sleep(600)' \
  "$work/wayland-listening" &
helper_pids+=($!)
for _ in $(seq 100); do [[ -S "$work/wayland-listening" ]] && break; sleep 0.05; done
[[ -S "$work/wayland-listening" ]] || { echo "FAIL the listening socket did not appear"; exit 1; }

fail=0
# check NAME EXPECTED_TEXT: the program's run just ended; judge it.
check() {
  local name=$1 expected=$2 status=$3 lines before=$fail
  lines=$(wc -l <"$work/stderr")
  if [[ "$status" -ne 1 ]]; then echo "FAIL $name: exit code $status, want 1"; fail=$((fail + 1)); fi
  if [[ "$lines" -ne 1 ]] || ! grep -q '^Resolvente: ' "$work/stderr"; then
    echo "FAIL $name: want one line 'Resolvente: ...' on standard error, got $lines:"
    sed 's/^/    /' "$work/stderr"
    fail=$((fail + 1))
  elif ! grep -qF "$expected" "$work/stderr"; then
    echo "FAIL $name: the line does not say '$expected': $(cat "$work/stderr")"
    fail=$((fail + 1))
  fi
  if compgen -G "$work/core*" >/dev/null; then
    echo "FAIL $name: a core file was left"
    fail=$((fail + 1))
    rm -f "$work"/core*
  fi
  [[ "$fail" -eq "$before" ]] && echo "ok $name: $(cat "$work/stderr")"
}

unreachable=$(free_display)
# name | expected words | environment (NAME=VALUE ...; DISPLAY, WAYLAND_DISPLAY
# and QT_QPA_PLATFORM are unset unless given)
cases=(
  "no display|no display|"
  "stale Wayland socket name, no DISPLAY|no Wayland compositor answers|WAYLAND_DISPLAY=wayland-gone"
  "Wayland chosen, no compositor|no Wayland compositor answers|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-gone"
  "Wayland chosen, no WAYLAND_DISPLAY, none at wayland-0|no Wayland compositor answers|QT_QPA_PLATFORM=wayland"
  "Wayland chosen, a socket that never answers|no Wayland compositor answers|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-listening"
  "Wayland chosen beside an X display, no compositor|no Wayland compositor answers|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-gone DISPLAY=:$unreachable"
  "unreachable X server|cannot open the X display|DISPLAY=:$unreachable"
  "X11 chosen, no DISPLAY|no X display|QT_QPA_PLATFORM=xcb"
  "platform plugin missing|platform plugin \"no-such-platform\"|QT_QPA_PLATFORM=no-such-platform WAYLAND_DISPLAY=wayland-listening"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name expected settings <<<"$row"
  # shellcheck disable=SC2086 # the settings are words on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" $settings \
    timeout 30 "$program" >/dev/null 2>"$work/stderr"
  check "$name" "$expected" $?
done

# The X server ends while the program runs.
display=$(free_display)
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
helper_pids+=("$xvfb")
for _ in $(seq 100); do xdpyinfo -display ":$display" >/dev/null 2>&1 && break; sleep 0.1; done
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$display" XDG_RUNTIME_DIR="$work" \
  "$program" >/dev/null 2>"$work/stderr" &
running=$!
# Running once its welcome window is mapped.
for _ in $(seq 300); do
  xwininfo -display ":$display" -root -tree 2>/dev/null | grep -q '"Form1"' && break
  sleep 0.1
done
xwininfo -display ":$display" -root -tree 2>/dev/null | grep -q '"Form1"' ||
  { echo "FAIL the program showed no window under Xvfb"; exit 1; }
kill "$xvfb"
status=0
wait "$running" || status=$?
check "X server ends under the program" "connection to the X server was lost" "$status"
[[ "$fail" -eq 0 ]]
