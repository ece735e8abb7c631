#!/usr/bin/env bash
# The program's windows on a desktop, under a window manager in its stock
# configuration (E2E_WM: openbox, xfwm4, metacity, icewm or fluxbox): one
# task-bar entry for the program, any window raised above the others by a
# click, a secondary window minimised alone, the whole program minimised with
# the welcome window (a window minimised alone coming back with it), closing
# the teachers window activating the highest remaining window, one X window
# per form for the whole run, the window under a closed one active for the
# manager and the program alike, the program restored with its windows in
# their places, order and workspaces and the one active before active, an
# error box that survives a minimise attempt and comes back when the program
# is clicked, a long result shown from its start, a pasted text kept to its
# first line and a long error text that fits the screen.
#
# Usage: desktop_windows.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
# shellcheck source=lib/program_in_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_in_session.sh"

readonly FREE_OF_FORM2="700 300"  # a point of Form1's client area beside Form2 and Form3

# allowed_to_minimise ID: the window manager offers to minimise the window.
allowed_to_minimise() {
  xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q _NET_WM_ACTION_MINIMIZE
}

# wait_for SECONDS COMMAND...: until the command succeeds.
# shellcheck disable=SC2317  # called through expect_true
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# node_rect NODES ROLE TEXT: "x y w h" of the first node of that role whose
# name or text is TEXT (screen coordinates, as Qt reports them).
node_rect() {
  awk -F'\t' -v role="$2" -v text="$3" '$1 == role && ($2 == text || $3 == text) { print $4; exit }' <<<"$1"
}

# rect_pixels FILE "X Y W H" INSET: the pixels of the rectangle less INSET on each side.
rect_pixels() {
  local x y w h
  read -r x y w h <<<"$2"
  pixels "$1" $((x + $3)) $((y + $3)) $((w - 2 * $3)) $((h - 2 * $3))
}

# shellcheck disable=SC2317  # called through expect_true
# is_withdrawn ID: the window still exists but is off the screen and not
# iconic: hidden, as the program hides a window.
is_withdrawn() {
  xwininfo -id "$1" >/dev/null 2>&1 && ! xwininfo -id "$1" | grep -q 'Map State: IsViewable' &&
    ! is_minimised "$1"
}

# program_windows: one line per window of the program the manager lists,
# lowest first: title, X window, outer geometry, workspace.
program_windows() {
  local id title
  for id in $(stacked_windows); do
    title=$(xdotool getwindowname "$id" 2>/dev/null) || continue
    [[ "$title" == Form[123] ]] || continue
    printf '%s %d at %s on %s\n' "$title" "$id" "$(outer_geometry "$id")" \
      "$(xprop -id "$id" _NET_WM_DESKTOP | sed 's/.*= //')"
  done
}

# wait_settled ID: the window's place stays the same for 0.3 s (the
# program fits its outer size once the manager's frame is known, which some
# managers tell only after mapping the window).
wait_settled() {
  local deadline=$((SECONDS + 3)) last='' now
  while now=$(client_geometry "$1") && [[ "$now" != "$last" ]] && ((SECONDS < deadline)); do
    last=$now
    sleep 0.3
  done
}

form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
wait_active Form1 || die "Form1 did not become active"
wait_settled "$form1"

step "one task-bar entry: the secondary windows stay off the task bar and the pager"
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a click on Form1's button"
wait_active Form2 || die "Form2 did not become active"
for id in "$form1" "$form2"; do
  expect_eq "WM_CLASS of $(xdotool getwindowname "$id")" '"resolvente", "Resolvente"' \
    "$(xprop -id "$id" WM_CLASS | sed 's/.*= //')"
done
expect_true "Form1 has a task-bar entry" test -z "$(net_wm_state "$form1" | grep -o SKIP_TASKBAR)"
state=$(net_wm_state "$form2")
expect_true "Form2 is left out of the task bar ($state)" grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state"
expect_true "Form2 is left out of the pager ($state)" grep -q _NET_WM_STATE_SKIP_PAGER <<<"$state"
expect_eq "Form2 is transient for no window" "" "$(xprop -id "$form2" WM_TRANSIENT_FOR | grep -o 'window id.*' || true)"
expect_eq "the higher of Form1 and Form2" Form2 "$(top_title Form1 Form2)"

step "a click into Form1 raises it above Form2"
# shellcheck disable=SC2046,SC2086
click_at $(client_point "$form1" $FREE_OF_FORM2)
expect_true "Form1 is active after a click into it" wait_active Form1
expect_eq "the higher of Form1 and Form2" Form1 "$(top_title Form1 Form2)"

step "minimising Form2 minimises it alone"
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a second click on Form1's button"
expect_true "Form2 is active again" wait_active Form2
expect_eq "Form2 comes above Form1 when shown" Form2 "$(top_title Form1 Form2)"
# openbox offers a minimise box for it; xfwm4 offers none for a window
# without a task-bar entry, but minimises it when asked (as here).
allowed_to_minimise "$form2" || note "${E2E_WM:-openbox} offers no minimise box for Form2"
xdotool windowminimize "$form2"
expect_true "Form2 is minimised" wait_for 3 is_minimised "$form2"
sleep 0.3
expect_true "Form1 stays on the screen" is_shown "$form1"
# What the window manager's list of windows does.
xdotool windowactivate "$form2"
expect_true "Form2 comes back" wait_for 3 is_shown "$form2"
expect_true "Form2 is active" wait_active Form2

step "minimising Form1 takes the whole program off the screen; restoring it brings it back"
xdotool windowminimize "$form1"
expect_true "Form1 is minimised" wait_for 3 is_minimised "$form1"
expect_true "Form2 leaves the screen with it" wait_for 3 bash -c "! xwininfo -id $form2 | grep -q IsViewable"
# What the program's task-bar entry does.
xdotool windowactivate "$form1"
expect_true "Form1 comes back" wait_for 3 is_shown "$form1"
expect_true "Form2 comes back with it" wait_for 3 is_shown "$form2"
expect_true "Form2, active before, is active again" wait_active Form2
expect_eq "Form2 lies above Form1 again" Form2 "$(top_title Form1 Form2)"

step "a window minimised on its own comes back with the program"
xdotool windowminimize "$form2"
expect_true "Form2 is minimised" wait_for 3 is_minimised "$form2"
xdotool windowminimize "$form1"
expect_true "Form1 is minimised" wait_for 3 is_minimised "$form1"
xdotool windowactivate "$form1"
expect_true "Form1 comes back" wait_for 3 is_shown "$form1"
expect_true "Form2 comes back restored" wait_for 3 is_shown "$form2"
# Form1 was the active window when the program was minimised.
expect_true "Form1, active before, is active again" wait_agreed_active Form1
xdotool windowactivate "$form2"
wait_active Form2 || die "Form2 did not become active"

step "closing Form3 activates the highest remaining window"
choose_teachers
form3=$(wait_window Form3 5) || die "no window titled Form3 after Alt+I, D"
expect_true "Form3 is active" wait_agreed_active Form3
# Form1 raised, then the focus moved back without raising anything, as
# window managers with focus following the mouse do: the highest of the
# other windows, Form1, is not the one that was active last, Form2.
# Raised by the manager's window list: not every manager restacks a
# window on a program's plain raise request.
xdotool windowactivate "$form1"
expect_true "Form1 lies highest" wait_for 3 is_highest Form1
xdotool windowfocus --sync "$form2"
xdotool windowfocus --sync "$form3"
expect_true "Form3 is active" wait_active Form3
under=$(top_title Form1 Form2)
[[ "$under" == Form1 ]] || note "${E2E_WM:-openbox} raised the windows it focused: $under lies under Form3"
press Return
wait_window_gone Form3 5 || expect_eq "Form3 after Enter on its button" hidden visible
expect_true "$under, the highest remaining window, is active" wait_agreed_active "$under"

step "hiding and showing again keeps each window's X window; closing activates the window under it (3 times)"
form2_window=$form2 form3_window=$form3
expect_true "Form3 is withdrawn, not destroyed" is_withdrawn "$form3_window"
for round in 1 2 3; do
  form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a click on Form1's button"
  expect_eq "Form2's X window, shown again (round $round)" "$form2_window" "$form2"
  expect_true "Form2 is active and highest (round $round)" wait_for 5 active_and_highest Form2
  expect_eq "Form2's place, shown again (round $round)" "$FORM2_OUTER" "$(outer_geometry "$form2")"
  form3=$(show_teachers) || die "no window titled Form3 after Alt+I, D (round $round)"
  expect_eq "Form3's X window, shown again (round $round)" "$form3_window" "$form3"
  expect_true "Form3 is active and highest (round $round)" wait_for 5 active_and_highest Form3
  expect_eq "Form3's place, shown again (round $round)" "$FORM3_OUTER" "$(outer_geometry "$form3")"
  # Enter on its button, or the window manager's close.
  if ((round == 2)); then press alt+F4; else press Return; fi
  wait_window_gone Form3 5 || expect_eq "Form3 after closing it (round $round)" hidden visible
  expect_true "Form3 is withdrawn (round $round)" is_withdrawn "$form3_window"
  expect_true "Form2, under Form3, is active after it closed (round $round)" wait_agreed_active Form2
  press alt+F4
  wait_window_gone Form2 5 || expect_eq "Form2 after the manager's close (round $round)" hidden visible
  expect_true "Form2 is withdrawn (round $round)" is_withdrawn "$form2_window"
  expect_true "Form1 is active after Form2 closed (round $round)" wait_agreed_active Form1
done

step "the program minimised and restored with two secondary windows keeps them as they were (3 times)"
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a click on Form1's button"
wait_for 5 active_and_highest Form2 || die "Form2 did not become active"
form3=$(show_teachers) || die "no window titled Form3 after Alt+I, D"
wait_for 5 active_and_highest Form3 || die "Form3 did not become active"
# The solver active again, the teachers window under it (the window list).
xdotool windowactivate "$form2"
wait_agreed_active Form2 || die "Form2 did not become active above Form3"
before=$(program_windows)
note "before: ${before//$'\n'/; }"
for round in 1 2 3; do
  xdotool windowminimize "$form1"
  expect_true "Form1 is minimised (round $round)" wait_for 3 is_minimised "$form1"
  expect_true "Form2 and Form3 leave the screen with it (round $round)" \
    wait_for 3 bash -c "! xwininfo -id $form2 | grep -q IsViewable && ! xwininfo -id $form3 | grep -q IsViewable"
  xdotool windowactivate "$form1"
  expect_true "Form1 comes back (round $round)" wait_for 3 is_shown "$form1"
  expect_true "Form2 and Form3 come back (round $round)" \
    wait_for 3 bash -c "xwininfo -id $form2 | grep -q IsViewable && xwininfo -id $form3 | grep -q IsViewable"
  expect_true "Form2, active before, is active again (round $round)" wait_agreed_active Form2
  expect_eq "stacking order, X windows, places and workspaces after restoring (round $round)" \
    "$before" "$(program_windows)"
done
# Back to Form1 alone: Form3 closed from its button, Form2 by the manager.
xdotool windowactivate "$form3"
wait_agreed_active Form3 || die "Form3 did not become active"
press Return
wait_agreed_active Form2 || die "Form2 did not become active after Form3 closed"
press alt+F4
wait_agreed_active Form1 || die "Form1 did not become active after Form2 closed"

step "the error box: modal, for the solver window, without minimise or maximise box"
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a third click on Form1's button"
wait_active Form2 || die "Form2 did not become active"
replace_focused_text abc
press Tab Tab Tab Return
box=$(wait_error_box 5) || die "no error box after Resolver with 'abc' in Ent_a"
state=$(net_wm_state "$box")
expect_true "the box is marked modal ($state)" grep -q _NET_WM_STATE_MODAL <<<"$state"
expect_eq "the box is transient for Form2" "$(printf '0x%x' "$form2")" \
  "$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*# //p')"
read -r _ functions decorations _ < <(xprop -id "$box" _MOTIF_WM_HINTS | sed -e 's/.*= //' -e 's/,//g')
expect_eq "minimise and maximise among the box's functions" 0 $((functions & 0x18))
expect_eq "minimise and maximise boxes among its decorations" 0 $((decorations & 0x60))

step "a minimise attempt does not lose the box; a click into the program brings it back"
xdotool windowminimize "$box"
sleep 0.5
# shellcheck disable=SC2046,SC2086
click_at $(client_point "$form1" $FREE_OF_FORM2)
expect_true "the box is on the screen" wait_for 3 is_shown "$box"
expect_true "the box is active" wait_active Resolvente
expect_eq "the highest of the program's windows" Resolvente "$(top_title Form1 Form2 Resolvente)"
dismiss_error_box "$box" Return || die "the error box did not close on Enter"
expect_true "Form2 is active after the box" wait_active Form2

step "the program solves again, and a long result shows its start"
press shift+Tab shift+Tab shift+Tab
replace_focused_text 1E-38
press Tab
replace_focused_text 1E-19
press Tab
replace_focused_text 1
press Tab Return
long_result="-4.99999999025322E18+8.66025440791023E18i"
nodes=$(window_nodes Form2) || die "Form2 is not in the accessibility tree"
edit1=$(node_rect "$nodes" text "$long_result")
if [[ -z "$edit1" ]]; then
  expect_eq "Edit1 after solving 1E-38, 1E-19, 1" "$long_result" "(no field shows it)"
else
  before=$(rect_pixels "$(screenshot long-result)" "$edit1" 3)
  # The same field after the user has brought its start into view.
  read -r x y w h <<<"$edit1"
  click_at $((x + w / 2)) $((y + h / 2))
  press Home shift+Tab
  sleep 0.3
  after=$(rect_pixels "$(screenshot long-result-home)" "$edit1" 3)
  expect_true "Edit1 shows the start of its text, as after Home" test "$before" = "$after"
  press Tab
  expect_eq "Edit1 holds the whole result" "$long_result" "$(focused_field_text)"
fi

step "a pasted text of several lines keeps its first line"
printf '7\n8\n9\n' | xclip -selection clipboard -i >/dev/null 2>&1
press Tab Tab Tab Tab ctrl+a ctrl+v
expect_eq "Ent_c after pasting three lines" 7 "$(focused_field_text)"

step "a long error text is wholly readable, and Ctrl+C copies it"
long_entry=$(printf 'x%.0s' {1..400})
printf '%s' "$long_entry" | xclip -selection clipboard -i >/dev/null 2>&1
press shift+Tab shift+Tab ctrl+a ctrl+v Tab Tab Tab Return
message="'$long_entry' is not a valid floating point value."
box=$(wait_error_box 5) || die "no error box for the 400-character entry"
screenshot long-error-text >/dev/null
read -r bx by bw bh < <(outer_geometry "$box")
expect_true "the box ($bw x $bh at $bx,$by) lies within the screen" \
  test "$bx" -ge 0 -a "$by" -ge 0 -a $((bx + bw)) -le 1280 -a $((by + bh)) -le 1024
if nodes=$(window_nodes Resolvente); then
  expect_eq "the box's text, as a screen reader reads it" "$message" "$(box_message "$nodes")"
else
  expect_eq "the box in the accessibility tree" "the box" "not found"
fi
clear_clipboard
press ctrl+c
copied=$(wait_clipboard 2)
expect_true "Ctrl+C copies the whole text" grep -qxF -- "$message" <<<"$copied"
dismiss_error_box "$box" Escape || die "the error box did not close on Esc"

step "closing Form1 ends the run with exit code 0"
# The close box where the manager draws it as a window of its own (openbox,
# xfwm4); elsewhere the manager's close key on the active Form1.
close_box=$(close_box_centre "$form1")
if [[ -n "$close_box" ]]; then
  # shellcheck disable=SC2086
  click_at $close_box
else
  xdotool windowactivate "$form1"
  wait_active Form1 || die "Form1 did not become active"
  press alt+F4
fi
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"

finish
