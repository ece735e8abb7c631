#!/usr/bin/env bash
# The solver window as a user works it: opened from the welcome window, typed
# into, solved with Enter, Space and a click, its keyboard rules, an error
# report, what a screenshot shows of it, closing and reopening it, and the
# end of the run when the welcome window is closed.
#
# Usage: solver_window.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
# shellcheck source=lib/program_in_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_in_session.sh"

# check_solver_screen FORM2_ID: the controls' area lies under a menu bar of
# plausible height, the edit boxes show their colours where they belong, and
# both pictures stand transparently on the window colour.
check_solver_screen() {
  local shot menu x y w h left top
  shot=$(screenshot solver-window)
  if ! menu=$(solver_menu_height "$1" "$shot"); then
    expect_eq "Ent_a's white inside in $shot" "found" "not found"
    return 0
  fi
  note "menu bar height: $menu"
  expect_true "menu bar height $menu is between 0 and 40" test "$menu" -ge 0 -a "$menu" -le 40
  read -r left top < <(solver_point "$1" "$menu" $((GROUP_LEFT + ENT_A_LEFT + 60)) "$GROUP_TOP")
  local row
  for row in 0 1 2; do
    expect_eq "colour inside entry field $((row + 1))" "$EDIT_COLOUR" \
      "$(dominant_colour "$shot" "$left" $((top + ENT_A_TOP + row * EDIT_PITCH + 4)) 10 10)"
  done
  for row in "$EDIT1_TOP" "$EDIT2_TOP"; do
    expect_eq "colour inside result field at top $row" "$RESULT_COLOUR" \
      "$(dominant_colour "$shot" "$left" $((top + row + 4)) 10 10)"
  done

  # Two pixels in from each edge, so that a pixel of error in the menu
  # height cannot take in a neighbour.
  local name rect
  for name in Image3 Image4; do
    [[ $name == Image3 ]] && rect=$IMAGE3_RECT || rect=$IMAGE4_RECT
    read -r x y w h <<<"$rect"
    read -r x y < <(solver_point "$1" "$menu" $((x + 2)) $((y + 2)))
    ((w -= 4, h -= 4))
    expect_eq "$name: white pixels (the picture's ground must not show)" 0 \
      "$(count_colour "$shot" "$x" "$y" "$w" "$h" '#FFFFFF')"
    expect_eq "$name: most frequent colour" "$WINDOW_COLOUR" "$(dominant_colour "$shot" "$x" "$y" "$w" "$h")"
    if [[ $name == Image3 ]]; then
      local bar
      bar=$(longest_row_run "$shot" "$x" "$y" "$w" "$h" '#000000')
      expect_true "Image3: the fraction bar, a black line of 130 pixels, is drawn (longest: $bar)" \
        test "$bar" -ge 125 -a "$bar" -le 140
    else
      local axis red
      axis=$(longest_row_run "$shot" "$x" "$y" "$w" "$h" '#000000')
      red=$(count_colour "$shot" "$x" "$y" "$w" "$h" '#FF0000')
      expect_true "Image4: the x axis, a black line of about 150 pixels, is drawn (longest: $axis)" \
        test "$axis" -ge 130
      expect_true "Image4: the red parabola is drawn ($red red pixels)" test "$red" -ge 150
    fi
  done
}

step "start-up shows the welcome window only"
form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
expect_eq "Form1 outer left top width height" "$FORM1_OUTER" "$(wait_outer_geometry "$form1" "$FORM1_OUTER")"
expect_true "Form1 is the active window" wait_active Form1
expect_eq "visible windows titled Form2" "" "$(find_window Form2)"
expect_eq "visible windows titled Form3" "" "$(find_window Form3)"

step "Form1's button shows the solver window"
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a click on Form1's button"
expect_eq "Form2 outer left top width height" "$FORM2_OUTER" "$(wait_outer_geometry "$form2" "$FORM2_OUTER")"
expect_true "Form2 is the active window" wait_active Form2

step "first focus in Ent_a; Enter in an edit box does not solve; Enter on Resolver does"
type_text 1
press Tab
type_text -3
press Tab
type_text 2
press Return
press Tab Tab
expect_eq "Edit1 after Enter in Ent_c" "" "$(focused_field_text)"
press shift+Tab Return
press Tab
expect_eq "Edit1 (X1) of 1, -3, 2" 2.000 "$(focused_field_text)"
press Tab
expect_eq "Edit2 (X2) of 1, -3, 2" 1.000 "$(focused_field_text)"
press Tab
expect_eq "Ent_a, reached by Tab from Edit2" 1 "$(focused_field_text)"

check_solver_screen "$form2"

step "Tab selects a field's text; Space on Resolver solves"
press Tab
type_text 0
press Tab
type_text -2
press Tab space Tab
expect_eq "Edit1 (X1) of 1, 0, -2" 1.414 "$(focused_field_text)"
press Tab
expect_eq "Edit2 (X2) of 1, 0, -2" -1.414 "$(focused_field_text)"

step "arrow keys on the focused Resolver move the focus; Shift+Tab goes back"
press shift+Tab shift+Tab Left
expect_eq "the field before Resolver (Left from Resolver)" -2 "$(focused_field_text)"
press Tab Down
expect_eq "the field after Resolver (Down from Resolver)" 1.414 "$(focused_field_text)"
press Tab

step "a text that is no number: error report; the results stay"
press Tab
type_text abc
press Tab Tab Tab Return
expect_error_box "Ent_a = abc, Enter on Resolver" "'abc' is not a valid floating point value." Return
expect_true "Form2 is active again after the error box" wait_active Form2
press Tab
expect_eq "Edit1 after the fault (focus was back on Resolver)" 1.414 "$(focused_field_text)"
press Tab
expect_eq "Edit2 after the fault" -1.414 "$(focused_field_text)"

step "a click on Resolver focuses and presses it"
shot=$(screenshot solver-before-click)
if menu=$(solver_menu_height "$form2" "$shot"); then
  # shellcheck disable=SC2046,SC2086
  click_at $(solver_point "$form2" "$menu" $RESOLVER_CENTRE)
  expect_error_box "Ent_a = abc, click on Resolver" "'abc' is not a valid floating point value." Escape
  press Tab
  expect_eq "Edit1, after Tab from the clicked Resolver" 1.414 "$(focused_field_text)"
else
  expect_eq "Ent_a found on the screen (to place the click)" found "not found"
fi

step "closing Form2 (Alt+F4) hides it; showing it again keeps texts and focus"
press alt+F4
wait_window_gone Form2 5 || expect_eq "Form2 after Alt+F4" hidden visible
expect_true "the program still runs" program_running
expect_true "Form1 is active after Form2 was closed" wait_active Form1
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after the second click on Form1's button"
expect_eq "Form2 outer geometry when shown again" "$FORM2_OUTER" "$(wait_outer_geometry "$form2" "$FORM2_OUTER")"
expect_true "Form2 is active when shown again" wait_active Form2
expect_eq "Edit1, focused again when the window comes back" 1.414 "$(focused_field_text)"
press Tab
expect_eq "Edit2 when shown again" -1.414 "$(focused_field_text)"
for field in "Ent_a abc" "Ent_b 0" "Ent_c -2"; do
  press Tab
  expect_eq "${field% *} when shown again" "${field#* }" "$(focused_field_text)"
done

step "closing Form2 by its close box hides it too"
# shellcheck disable=SC2046
click_at $(close_box_centre "$form2")
wait_window_gone Form2 5 || expect_eq "Form2 after a click on its close box" hidden visible
expect_true "the program still runs" program_running

step "closing Form1 while Form2 is open ends the run with exit code 0"
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after the third click on Form1's button"
# shellcheck disable=SC2046
click_at $(close_box_centre "$form1")
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"

finish
