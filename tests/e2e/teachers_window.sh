#!/usr/bin/env bash
# The course teachers window as a user meets it: opened from the solver
# window's menu with Alt+I then D, in its place, its lines in order, hidden
# again by Enter, Space and its close box (Esc does nothing), the solver
# still solving while it is open, and shown unchanged when opened again.
#
# Usage: teachers_window.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
# shellcheck source=lib/program_in_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_in_session.sh"

# open_teachers WHAT [mouse]: Alt+I, then D, in the active solver window; or
# a click on "Información" and one on the first item of its list.
open_teachers() {
  if [[ "${2:-}" == mouse ]]; then
    local menu
    menu=$(solver_menu_height "$form2" "$(screenshot before-menu-click)") ||
      die "$1: Ent_a not found on the screen (to place the clicks on the menu)"
    # shellcheck disable=SC2046
    click_at $(client_point "$form2" 25 $((menu / 2)))
    sleep 0.3
    # shellcheck disable=SC2046
    click_at $(client_point "$form2" 40 $((menu + 10)))
  else
    choose_teachers
  fi
  form3=$(wait_window Form3 5) || die "$1: no window titled Form3 after choosing Docentes del Curso"
  expect_eq "$1: Form3 outer left top width height" "$FORM3_OUTER" "$(wait_outer_geometry "$form3" "$FORM3_OUTER")"
  expect_true "$1: Form3 is the active window" wait_active Form3
}

# teacher_lines: the labels of Form3 starting with a teacher's title and
# name, ordered from top to bottom, one per line.
teacher_lines() {
  local nodes
  nodes=$(window_nodes Form3) || return 0
  awk -F'\t' '$1 == "label" { split($4, r, " "); print r[2], $2 }' <<<"$nodes" |
    sort -n | cut -d' ' -f2- | grep -E '^(Dr|Ing|Mag)\. ' || true
}

form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a click on Form1's button"
wait_active Form2 || die "Form2 did not become active"

step "Alt+I, D opens the teachers window"
open_teachers "first opening"
lines=$(teacher_lines)
expect_eq "teacher lines, top to bottom, up to the e-mail address" \
  "$(printf '%s\n' "${TEACHERS[@]}")" "$(sed -E 's/: .*/: /' <<<"$lines")"
while IFS= read -r line; do
  expect_true "an e-mail address ends '$line'" grep -qE ': [^ @]+@[^ @]+\.[a-z]+$' <<<"$line"
done <<<"$lines"
expect_eq "Form3's heading" "$FORM3_HEADING" "$(shown_names Form3 heading)"
expect_eq "the button's caption" "$BITBTN1_CAPTION" "$(shown_names Form3 'push button')"
screenshot teachers-window >/dev/null
press Escape
sleep 0.5
expect_eq "Form3 after Esc" "$form3" "$(find_window Form3)"

step "Enter on the focused button hides it; the solver window is active again"
press Return
wait_window_gone Form3 5 || expect_eq "Form3 after Enter" hidden visible
expect_true "Form2 is active after Form3 was hidden" wait_active Form2

step "the solver solves while the teachers window is open"
open_teachers "second opening"
expect_eq "teacher lines when shown again" "$lines" "$(teacher_lines)"
# Form3 covers nearly all of Form2; a click on the strip it leaves free at
# Form2's left activates Form2, whose focus is still in Ent_a.
# shellcheck disable=SC2046
click_at $(client_point "$form2" 5 200)
expect_true "Form2 is active after a click into it" wait_active Form2
replace_focused_text 1
press Tab
replace_focused_text -3
press Tab
replace_focused_text 2
press Tab Return Tab
expect_eq "X1 of 1, -3, 2 with Form3 open" 2.000 "$(focused_field_text)"
expect_eq "Form3 still open" "$form3" "$(find_window Form3)"

step "Space hides it; the mouse opens it from the menu; its close box hides it"
choose_teachers
wait_active Form3 || expect_eq "active window after Alt+I, D with Form3 behind Form2" Form3 "$(active_title)"
expect_eq "windows titled Form3" 1 "$(xdotool search --onlyvisible --name '^Form3$' | wc -l)"
press space
wait_window_gone Form3 5 || expect_eq "Form3 after Space" hidden visible
open_teachers "third opening, by mouse" mouse
# shellcheck disable=SC2046
click_at $(close_box_centre "$form3")
wait_window_gone Form3 5 || expect_eq "Form3 after a click on its close box" hidden visible
expect_true "the program still runs" program_running

step "closing Form1 ends the run with exit code 0"
# shellcheck disable=SC2046
click_at $(close_box_centre "$form1")
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"

finish
