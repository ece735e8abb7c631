#!/usr/bin/env bash
# shellcheck disable=SC2317 # the checks below are called by name, through expect_true and wait_until
# A minimised secondary window stays reachable, under a window manager in its
# stock configuration (E2E_WM): while the solver or the teachers window is
# iconic it has a task-bar entry (no _NET_WM_STATE_SKIP_TASKBAR), and it
# leaves the task bar again when it is shown; showing it again from the
# program keeps it minimised and marks it as demanding attention
# (_NET_WM_STATE_DEMANDS_ATTENTION and the urgency hint), which ends when it
# comes back. Each window goes through this twice.
#
# Usage: minimised_secondary.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
# shellcheck source=lib/program_in_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_in_session.sh"

form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
wait_active Form1 || die "Form1 did not become active"
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a click on Form1's button"
wait_active Form2 || die "Form2 did not become active"
choose_teachers
form3=$(wait_window Form3 5) || die "no window titled Form3 after Alt+I, D"
wait_active Form3 || die "Form3 did not become active"

skips_taskbar() { net_wm_state "$1" | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
keeps_taskbar() { ! skips_taskbar "$1"; }
demands_attention() { net_wm_state "$1" | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; }
calm_for_manager() { ! demands_attention "$1"; }
calm_for_program() { ! has_urgency_hint "$1"; }

# show_form2_again / show_form3_again: what the program offers to show them.
show_form2_again() {
  xdotool windowactivate "$form1" 2>/dev/null || true
  wait_active Form1 || die "Form1 did not become active"
  # The click goes to whatever lies on top there: the teachers window may
  # cover Form1's button until the manager has raised Form1.
  wait_until 3 is_highest Form1 || die "Form1 did not come above the program's other windows"
  # shellcheck disable=SC2046,SC2086
  click_at $(client_point "$form1" $BUTTON1_CENTRE)
}
show_form3_again() {
  xdotool windowactivate "$form2" 2>/dev/null || true
  wait_active Form2 || die "Form2 did not become active"
  choose_teachers
}

# The window's state as the manager and the program change it, in order:
# what a failure of the attention checks below is read against.
spy_on() {
  local log="$ARTEFACTS/spy-$2-round-$3.log"
  xprop -spy -id "$1" _NET_WM_STATE WM_HINTS WM_STATE >"$log" 2>&1 &
  spy_pid=$!
  spy_log=$log
}
spy_off() {
  kill "$spy_pid" 2>/dev/null || true
  wait "$spy_pid" 2>/dev/null || true
}

# reachable ID TITLE ROUND
reachable() {
  local id=$1 title=$2 what="round $3: $2" before=$failures
  spy_on "$id" "$title" "$3"
  expect_true "$what leaves the task bar while shown" skips_taskbar "$id"
  xdotool windowminimize "$id"
  expect_true "$what is iconic" wait_until 3 is_minimised "$id"
  expect_true "$what has a task-bar entry while iconic" wait_until 3 keeps_taskbar "$id"
  expect_true "$what still keeps out of the pager" bash -c "xprop -id $id _NET_WM_STATE | grep -q SKIP_PAGER"
  "show_${title,,}_again"
  sleep 0.5
  expect_true "$what stays iconic when the program shows it" is_minimised "$id"
  expect_true "$what has the urgency hint" wait_until 3 has_urgency_hint "$id"
  if wm_supports _NET_WM_STATE_DEMANDS_ATTENTION; then
    expect_true "$what demands attention" wait_until 3 demands_attention "$id"
  else
    note "${E2E_WM:-openbox} does not support _NET_WM_STATE_DEMANDS_ATTENTION"
  fi
  screenshot "$title-iconic-$3" >/dev/null
  # What its task-bar entry does.
  xdotool windowactivate "$id"
  expect_true "$what comes back from its entry" wait_until 3 is_shown "$id"
  expect_true "$what is active" wait_active "$title"
  expect_true "$what leaves the task bar again" wait_until 3 skips_taskbar "$id"
  expect_true "$what no longer demands attention" wait_until 3 calm_for_manager "$id"
  expect_true "$what no longer has the urgency hint" wait_until 3 calm_for_program "$id"
  spy_off
  if ((failures > before)); then
    note "$what: the window's state as it changed:"
    sed 's/^/    /' "$spy_log"
  fi
}

for round in 1 2; do
  step "round $round: the teachers window minimised and shown again"
  xdotool windowactivate "$form3" 2>/dev/null || true
  wait_active Form3 || die "Form3 did not become active"
  reachable "$form3" Form3 "$round"
  step "round $round: the solver window minimised and shown again"
  xdotool windowactivate "$form2" 2>/dev/null || true
  wait_active Form2 || die "Form2 did not become active"
  reachable "$form2" Form2 "$round"
done

step "the welcome window keeps its own entry throughout"
expect_true "Form1 has a task-bar entry" keeps_taskbar "$form1"

step "closing Form1 ends the run"
xdotool windowactivate "$form1" 2>/dev/null || true
wait_active Form1 || die "Form1 did not become active"
press alt+F4
wait_program_end 10 || true
expect_eq "exit status" 0 "$program_status"

finish
