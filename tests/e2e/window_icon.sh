#!/usr/bin/env bash
# The program icon as task bars and panels read it from the windows
# (_NET_WM_ICON): every size of the theme's drawings from 16 to 256 pixels,
# so that none is blown up from a small one, with the 32 x 32 design of the
# .ico at 32 pixel for pixel, on the welcome and the solver window alike.
#
# Usage: window_icon.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"
assets=$(cd "$E2E_DIR/../../assets" && pwd)

program=$1
start_session "$2"
start_program "$program"

readonly SIZES="sizes 16x16 24x24 32x32 48x48 64x64 128x128 256x256"

# check_icon TITLE ID: the sizes other than 32 come once the welcome window
# is drawn, so they are given 5 s.
check_icon() {
  local report deadline=$((SECONDS + 5))
  while :; do
    report=$(/usr/bin/python3 "$E2E_DIR/window_icon.py" "$2" "$assets/mainicon.ico" "$assets/icons/hicolor") ||
      { expect_eq "$1's _NET_WM_ICON" "readable" "$report"; return 0; }
    [[ "$(head -n 1 <<<"$report")" == "$SIZES" ]] || ((SECONDS >= deadline)) || { sleep 0.2; continue; }
    break
  done
  expect_eq "$1's icon sizes" "$SIZES" "$(head -n 1 <<<"$report")"
  local line
  while read -r line; do
    expect_eq "$1's icon at ${line%% *}" "${line%% *} same" "$line"
  done < <(tail -n +2 <<<"$report")
}

step "the welcome window's icon"
form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
check_icon Form1 "$form1"

step "the solver window's icon"
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a click on Form1's button"
check_icon Form2 "$form2"

kill -s TERM "$program_pid"
wait_program_end 30 || true
expect_eq "exit code" 0 "$program_status"
finish
