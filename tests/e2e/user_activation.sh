#!/usr/bin/env bash
# shellcheck disable=SC2317 # the checks below are called by name, through expect_true
# The user's choice of window wins, under a window manager in its stock
# configuration (E2E_WM): right after the program has shown a window and
# made it active, the user activates another window of the program from the
# manager's window list (xdotool windowactivate, as a task bar or a pager
# asks), at once or a moment later. That window becomes active and highest
# for the manager and active for the program (what it tells a screen
# reader), and stays so: the program never takes the activation back for
# the window it has just shown.
#
# Usage: user_activation.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
# shellcheck source=lib/program_in_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_in_session.sh"

# Each row: the seconds the user waits once the shown window is on the
# screen, the window the program shows, the window the user then activates.
readonly ROWS=(
  "0 Form3 Form2" "0.1 Form3 Form2" "0.5 Form3 Form2" "2 Form3 Form2"
  "0 Form2 Form1" "0.1 Form2 Form1" "0.5 Form2 Form1" "2 Form2 Form1"
)
# How long after the user's choice it must still hold: well past the time
# any settling of the window just shown takes.
readonly HOLD_SECONDS=3

form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
wait_agreed_active Form1 || die "Form1 did not become active"

# Every window the manager makes active, as it announces it, one line each.
active_log="$ARTEFACTS/active-windows.log"
stdbuf -oL xprop -root -spy _NET_ACTIVE_WINDOW >"$active_log" 2>&1 &
active_spy=$!
helper_pids+=("$active_spy")
wait_until 5 test -s "$active_log" || die "xprop did not start watching _NET_ACTIVE_WINDOW"

# logged_titles FROM_LINE: the titles of the windows made active from that
# line of the log on, one per line ("none" for no window).
logged_titles() {
  local id
  # xfwm4 keeps a second window id in the property; the first is the active one.
  for id in $(tail -n +"$1" "$active_log" | sed -n 's/.*window id # *\(0x[0-9a-f]*\).*/\1/p'); do
    if ((id == 0)); then echo none; else xdotool getwindowname "$id" 2>/dev/null || echo "$id"; fi
  done
}

# kept_choice TITLE FROM_LINE: once the manager made TITLE active after that
# line of the log, it made no other window of the program active.
kept_choice() {
  local titles
  titles=$(logged_titles "$2" | awk -v title="$1" '$0 == title { chosen = 1 } chosen')
  note "made active since the user's choice: ${titles//$'\n'/, }"
  [[ -n "$titles" ]] && ! grep -qxE 'Form[123]' <<<"$(grep -vxF "$1" <<<"$titles")"
}

# stays_highest TITLE UNTIL: TITLE lies highest of the program's windows at
# every look until UNTIL (date +%s%N), and at one look at least.
stays_highest() {
  while :; do
    is_highest "$1" || { note "highest: '$(top_title Form1 Form2 Form3)'"; return 1; }
    (($(date +%s%N) < $2)) || return 0
    sleep 0.05
  done
}

# close_shown TITLE KEY: when TITLE is on the screen, the user activates it
# and closes it with KEY.
close_shown() {
  local id
  id=$(find_window "$1")
  [[ -n "$id" ]] || return 0
  xdotool windowactivate "$id"
  wait_agreed_active "$1" || die "$1 did not become active to be closed"
  press "$2"
  wait_window_gone "$1" 5 ||
    die "$1 stayed on the screen after $2 (keyboard focus: '$(xdotool getwindowfocus getwindowname 2>&1)')"
}

# set_up_to_show TITLE: the window that shows TITLE active, TITLE itself
# closed: the solver for the teachers window, the welcome window for the
# solver.
set_up_to_show() {
  close_shown Form3 Return
  if [[ "$1" == Form2 ]]; then
    close_shown Form2 alt+F4
    xdotool windowactivate "$form1"
    wait_agreed_active Form1 || die "Form1 did not become active"
  elif [[ -z "$(find_window Form2)" ]]; then
    show_solver_by_click "$form1" >/dev/null || die "no window titled Form2 after a click on Form1's button"
    wait_agreed_active Form2 || die "Form2 did not become active"
  else
    xdotool windowactivate "$(find_window Form2)"
    wait_agreed_active Form2 || die "Form2 did not become active"
  fi
}

# show TITLE: what the user does to have the program show it; prints its id.
show() {
  if [[ "$1" == Form3 ]]; then show_teachers; else show_solver_by_click "$form1"; fi
}

for row in "${ROWS[@]}"; do
  read -r delay shown chosen <<<"$row"
  what="$chosen activated ${delay} s after $shown was shown"
  step "$what"
  set_up_to_show "$shown"
  chosen_id=$(find_window "$chosen")
  [[ -n "$chosen_id" ]] || die "$chosen is not on the screen before '$what'"
  show "$shown" >/dev/null || die "$shown did not appear"
  sleep "$delay"
  kill -0 "$active_spy" 2>/dev/null || die "xprop stopped watching _NET_ACTIVE_WINDOW; see $active_log"
  from_line=$(($(wc -l <"$active_log") + 1))
  xdotool windowactivate "$chosen_id"
  until=$(($(date +%s%N) + HOLD_SECONDS * 1000000000))
  expect_true "$what: it is active and highest, for the manager and the program" \
    wait_agreed_active "$chosen" 5
  expect_true "$what: it stays highest for ${HOLD_SECONDS} s" stays_highest "$chosen" "$until"
  expect_true "$what: the manager made no other window of the program active since" \
    kept_choice "$chosen" "$from_line"
  expect_true "$what: it is still active and highest, for the manager and the program" \
    wait_agreed_active "$chosen" 2
done

step "closing Form1 ends the run"
close_shown Form3 Return
close_shown Form2 alt+F4
xdotool windowactivate "$form1"
wait_active Form1 || die "Form1 did not become active"
press alt+F4
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"

finish
