#!/usr/bin/env bash
# shellcheck disable=SC2317 # the checks below are called by name, through expect_true and wait_until
# The error box cannot be lost, under a window manager in its stock
# configuration (E2E_WM): made iconic by a tool or a pager, or sent to
# another workspace as a pager sends it, the box comes back with the next
# click into the program (the welcome window, the solver's client area, the
# solver's title bar) or the window manager activating one of its windows:
# de-iconified, on the current workspace with its window, highest and
# active. Where the manager shows the workspace the box was sent to, the
# box's window joins it there. Managers fail now and then, so every way is
# taken more than once.
#
# Usage: error_box_rescue.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
# shellcheck source=lib/program_in_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_in_session.sh"

readonly FREE_OF_FORM2="700 300"  # a point of Form1's client area beside Form2 and the box
readonly FREE_OF_BOX="20 20"      # a point of Form2's client area beside the box

form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
wait_active Form1 || die "Form1 did not become active"
desktops=$(desktop_count)
((${desktops:-0} >= 2)) || die "${E2E_WM:-openbox} offers ${desktops:-no} workspaces; the scenario needs two"
start=$(current_desktop)
[[ -n "$start" ]] || die "${E2E_WM:-openbox} names no current workspace"
# The workspace the user works in, and the one the box is sent to.
home=$start
away=$(((home + 1) % desktops))

step "an error box over the solver window"
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a click on Form1's button"
wait_active Form2 || die "Form2 did not become active"
replace_focused_text abc
press Tab Tab Tab Return
box=$(wait_error_box 5) || die "no error box after Resolver with 'abc' in Ent_a"
wait_active Resolvente || die "the error box did not become active"
allowed=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | sed 's/.*= //')
note "${E2E_WM:-openbox} allows on the box: $allowed"
if [[ "$allowed" == *_NET_WM_ACTION_MINIMIZE* ]]; then
  note "${E2E_WM:-openbox} keeps minimising the box possible; it comes back as below"
fi

# box_is_back WHAT: the box and Form2 on the current workspace, the box shown,
# highest of the program's windows and active.
box_is_back() {
  expect_true "$1: the box is shown" wait_until 5 is_shown "$box"
  expect_true "$1: Form2 is shown" wait_until 3 is_shown "$form2"
  expect_true "$1: the box is on the current workspace" \
    wait_until 3 test "$(window_desktop "$box")" = "$(current_desktop)"
  expect_true "$1: Form2 is on the current workspace" \
    wait_until 3 test "$(window_desktop "$form2")" = "$(current_desktop)"
  expect_eq "$1: the workspace shown" "$home" "$(current_desktop)"
  if ! wait_active Resolvente; then
    note "$1: active instead: '$(active_title)'; the box's state: $(net_wm_state "$box")"
  fi
  expect_true "$1: the box is active" wait_active Resolvente 0
  expect_eq "$1: the highest of the program's windows" Resolvente "$(top_title Form1 Form2 Resolvente)"
}

# The ways back: a click into a disabled window, or the window manager
# activating one (a task bar's or a window list's request).
click_form1() {
  if ! is_shown "$form1"; then
    # Form1 stayed where the user left it when the manager followed the box.
    note "Form1 is on workspace $(window_desktop "$form1"), not the one shown; clicking Form2"
    click_form2
    return
  fi
  # shellcheck disable=SC2046,SC2086
  click_at $(client_point "$form1" $FREE_OF_FORM2)
}
click_form2() {
  # shellcheck disable=SC2046,SC2086
  click_at $(client_point "$form2" $FREE_OF_BOX)
}
click_form2_title() {
  local x y top
  read -r x y _ _ < <(client_geometry "$form2")
  read -r _ _ top _ < <(frame_extents "$form2")
  ((top > 0)) || { note "Form2 has no title bar to click; clicking its client area"; click_form2; return; }
  click_at $((x + 40)) $((y - top / 2))
}
# What the solver's task-bar entry does (it has one while it is iconic).
activate_form2() { xdotool windowactivate "$form2" 2>/dev/null || true; }
readonly WAYS_BACK=(click_form1 click_form2 click_form2_title activate_form2)

round=0
for way in "${WAYS_BACK[@]}" "${WAYS_BACK[@]}"; do
  round=$((round + 1))
  step "round $round: the box made iconic by a tool; $way brings it back"
  is_shown "$box" || die "the box is not on the screen before round $round"
  xdotool windowminimize "$box"
  if ! wait_until 2 is_minimised "$box"; then
    # xfwm4 minimises no transient window alone; it takes it with its owner.
    note "round $round: ${E2E_WM:-openbox} kept the box on the screen; minimising Form2 instead"
    xdotool windowminimize "$form2"
    # xfwm4 minimises both, hands the focus to Form1 and, with the box
    # modal, maps both again within a few milliseconds, on its own: what
    # counts is where the manager leaves them.
    sleep 0.5
  fi
  if wait_until 3 is_minimised "$box"; then
    # As a person comes back to it: not in the instant the manager hands the
    # focus on.
    sleep 0.5
    # The manager hands the focus to another window of the program then;
    # that is no reason to undo the minimise at once (openbox made the box
    # and its window flicker so).
    expect_true "round $round: the box stays iconic until the user comes back" is_minimised "$box"
  else
    # Nothing to bring back: the box stays where the user sees it.
    note "round $round: ${E2E_WM:-openbox} minimises neither the box nor its window"
    expect_true "round $round: the box is on the screen" is_shown "$box"
    expect_true "round $round: Form2 is on the screen" is_shown "$form2"
  fi
  "$way"
  box_is_back "round $round, iconic"

  step "round $round: the box sent to workspace $away as a pager sends it; $way brings it back"
  # Some managers take the owner along, some move the box alone.
  send_to_desktop "$box" "$away"
  # The program may mend it at once, when the manager hands the focus to
  # one of its windows: then the box has left and come back.
  left=no
  for _ in $(seq 10); do
    [[ "$(window_desktop "$box")" == "$away" ]] && { left=yes; break; }
    is_shown "$box" || { left=yes; break; }
    sleep 0.025
  done
  note "round $round: the box was seen leaving the workspace: $left"
  sleep 0.3
  # Some managers (fluxbox) show the box's new workspace when they hand it
  # the focus: the user follows it there, and the box and Form2 belong on
  # the workspace shown.
  if [[ "$(current_desktop)" == "$away" ]]; then
    note "round $round: ${E2E_WM:-openbox} followed the box to workspace $away"
    home=$away
    away=$(((home + 1) % desktops))
  fi
  "$way"
  box_is_back "round $round, workspace"
done
screenshot box-back >/dev/null

step "the box dismissed: the solver has the focus again, on the workspace shown"
dismiss_error_box "$box" Return || die "the error box did not close on Enter"
expect_true "Form2 is active after the box" wait_active Form2
expect_eq "Form2's workspace" "$home" "$(window_desktop "$form2")"
expect_eq "Form1's workspace, where it started" "$start" "$(window_desktop "$form1")"

step "closing Form1 ends the run"
xdotool windowactivate "$form1" 2>/dev/null || true
wait_active Form1 || die "Form1 did not become active"
press alt+F4
wait_program_end 10 || true
expect_eq "exit status" 0 "$program_status"

finish
