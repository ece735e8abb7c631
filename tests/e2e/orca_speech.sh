#!/usr/bin/env bash
# What the screen reader Orca says while a user works the solver window from
# the keyboard: the window, the fields by their captions, the button, and,
# after Enter on "Resolver", both results while the focus stays on the
# button. Orca takes its time on a busy machine: each utterance is waited
# for, not timed.
#
# Usage: orca_speech.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

program=$1
start_session "$2"
start_speech
start_orca
start_program "$program"

# hears WHAT LINE MARK: Orca says LINE after MARK.
hears() {
  if wait_spoken "$2" 30 "$3"; then
    printf "  ok   %s: Orca says '%s'\n" "$1" "$2"
  else
    printf "  FAIL %s: Orca did not say '%s'; it said:\n" "$1" "$2"
    spoken_since "$3" | sed 's/^/         | /'
    failures=$((failures + 1))
  fi
}

step "the welcome window"
form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
hears "Form1 shown" "Form1 frame." 0
# Orca reads the ordinal indicator "º" as "o".
hears "its button focused" "Resolución de ecuaciones de 2o grado push button." 0

step "the solver window, its fields by their captions"
mark=$(spoken_mark)
form2=$(show_solver_by_click "$form1") || die "no window titled Form2 after a click on Form1's button"
hears "Form2 shown" "Form2 frame." "$mark"
hears "the group entered" "Ecuación de Segundo Grado panel." "$mark"
hears "Ent_a focused" "a text." "$mark"
type_text 1
mark=$(spoken_mark)
press Tab
hears "Tab to Ent_b" "b text." "$mark"
type_text -3
mark=$(spoken_mark)
press Tab
hears "Tab to Ent_c" "c text." "$mark"
type_text 2
mark=$(spoken_mark)
press Tab
hears "Tab to Resolver" "Resolver push button." "$mark"

step "Enter on Resolver: both results spoken, the focus stays"
mark=$(spoken_mark)
press Return
hears "after Enter" "notification X1 2.000, X2 1.000." "$mark"
sleep 1
# The key's echo, then the message: nothing about the focus.
expect_eq "what Orca said after Enter" "return
notification X1 2.000, X2 1.000." "$(spoken_since "$mark" | sed 's/ *$//')"
mark=$(spoken_mark)
press Tab
hears "Tab from Resolver" "X1 text." "$mark"


step "a fault: the error box is read, nothing announced, the focus comes back"
# One key at a time, as a listener waits for each answer: Orca drops the
# focus of keys pressed faster than it speaks.
tab_to() {
  local mark
  mark=$(spoken_mark)
  press "$1"
  hears "$1" "$2" "$mark"
}
tab_to shift+Tab "Resolver push button."
tab_to shift+Tab "c text."
tab_to shift+Tab "b text."
tab_to shift+Tab "a text."
replace_focused_text x
tab_to Tab "b text."
tab_to Tab "c text."
tab_to Tab "Resolver push button."
mark=$(spoken_mark)
press Return
box=$(wait_error_box 5) || die "no error box after Resolver with 'x' in a"
# A message dialog: Orca reads its title, its role and the text in one go.
hears "the error box and its text" "Resolvente dialog 'x' is not a valid floating point value." "$mark"
hears "its button" "OK push button." "$mark"
expect_eq "notifications with the error box" "" "$(spoken_since "$mark" | grep notification || true)"
mark=$(spoken_mark)
dismiss_error_box "$box" Return || die "the error box did not go away with Enter"
hears "the focus back" "Resolver push button." "$mark"

step "the teachers window"
# Opened with the mouse: under a busy screen reader, Qt 6.4's key round trip
# can lose the Alt+I chord (docs/accessibility.md), and what this step checks
# is what Orca says once the window is there. The keyboard path is walked,
# without a screen reader, by the teachers window scenario.
menu=$(solver_menu_height "$form2" "$(screenshot before-menu-click)") ||
  die "Ent_a not found on the screen (to place the clicks on the menu)"
mark=$(spoken_mark)
# shellcheck disable=SC2046
click_at $(client_point "$form2" 25 $((menu / 2)))
hears "the menu opened" "Información." "$mark"
# shellcheck disable=SC2046
click_at $(client_point "$form2" 40 $((menu + 10)))
wait_window Form3 10 >/dev/null || die "no window titled Form3 after a click on Docentes del Curso"
hears "Form3 shown" "Form3 frame." "$mark"
hears "its button focused" "Cerrar y regresar al cálculo push button." "$mark"

stop_orca
step "closing Form1 ends the run with exit code 0"
# shellcheck disable=SC2046
click_at $(close_box_centre "$form1")
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"
finish
