#!/usr/bin/env bash
# The program on an X screen of a given depth. A screen Qt cannot paint on
# is refused at start-up: one line on standard error, exit code 1, and no
# window ever reaches the window manager. On any other the welcome window is
# drawn, the solver window opens and solves, and the run ends normally.
#
# Usage: screen_depth.sh PROGRAM ARTEFACT_DIR DEPTH refused|accepted
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

program=$1 depth=$3 outcome=$4
[[ $outcome == refused || $outcome == accepted ]] || die "outcome must be refused or accepted, not '$outcome'"
export E2E_DEPTH=$depth
start_session "$2"
expect_eq "depth of the root window" "$depth" \
  "$(xdpyinfo | awk '/depth of root window/ { print $5; exit }')"

# Every change of the window manager's list of managed windows, from before
# the program starts: a window the program maps shows up in it.
client_lists="$ARTEFACTS/client-lists.log"
xprop -root -spy _NET_CLIENT_LIST >"$client_lists" 2>&1 &
helper_pids+=($!)
for ((tries = 0; tries < 100; tries++)); do
  [[ -s "$client_lists" ]] && break
  sleep 0.05
done
[[ -s "$client_lists" ]] || die "xprop printed no client list within 5 s"

if [[ $outcome == refused ]]; then
  step "a screen of depth $depth is refused before any window is shown"
  start_program "$program"
  wait_program_end 15 || die "the program still runs after 15 s on a screen of depth $depth"
  expect_eq "exit code" 1 "$program_status"
  expect_eq "lines on standard error" 1 "$(wc -l <"$ARTEFACTS/program.log")"
  expect_true "the line names the program and the depth ($(head -n 1 "$ARTEFACTS/program.log"))" \
    grep -qE "^Resolvente: .*depth $depth\b" "$ARTEFACTS/program.log"
  sleep 0.5 # a last change of the list, had there been one, reaches xprop
  expect_eq "windows the window manager was given" "" \
    "$(grep -o '0x[0-9a-f]*' "$client_lists" | sort -u | tr '\n' ' ')"
  finish
fi

step "the welcome window is drawn on a screen of depth $depth"
start_program "$program"
form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
expect_eq "Form1 outer left top width height" "$FORM1_OUTER" "$(wait_outer_geometry "$form1" "$FORM1_OUTER")"
sleep 1
shot=$(screenshot welcome-window)
read -r x y w h < <(client_geometry "$form1")
# Captions, emblem and logo: an undrawn window shows one or two colours.
colours=$(colour_counts "$shot" "$x" "$y" "$w" "$h" | wc -l)
expect_true "Form1's client area shows its pictures and texts ($colours colours)" test "$colours" -ge 20

step "the solver window opens and solves"
show_solver_by_click "$form1" >/dev/null || die "no window titled Form2 after a click on Form1's button"
expect_true "Form2 is the active window" wait_active Form2
type_text 1
press Tab
type_text -3
press Tab
type_text 2
press Tab Return Tab
expect_eq "Edit1 (X1) of 1, -3, 2" 2.000 "$(focused_field_text)"
press Tab
expect_eq "Edit2 (X2) of 1, -3, 2" 1.000 "$(focused_field_text)"
screenshot solver-window >/dev/null
expect_true "the program still runs" program_running

step "closing Form1 ends the run with exit code 0"
# shellcheck disable=SC2046
click_at $(close_box_centre "$form1")
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"
finish
