#!/usr/bin/env bash
# One equation solved in the windows of an emulated program: the welcome
# window opens the solver window, 1, -3 and 2 are typed and "Resolver" is
# pressed, and X1 and X2 must show 2.000 and 1.000. The waits are long: an
# emulated program on a busy machine may need far more than its usual second.
#
# Usage: arm64_solver.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
# shellcheck source=../e2e/lib/all.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib" && pwd)/all.sh"

readonly EMULATED_WAIT=120

# field_text: the focused field's text, given time to answer Ctrl+C.
field_text() {
  clear_clipboard
  press ctrl+a ctrl+c
  wait_clipboard "$EMULATED_WAIT"
}

start_session "$2"
start_program "$1"

step "waiting for Form1"
form1=$(wait_window Form1 "$EMULATED_WAIT") || die "no visible window titled Form1 within $EMULATED_WAIT s"
step "Form1 shown; opening the solver window"
# shellcheck disable=SC2046,SC2086 # BUTTON1_CENTRE is "X Y"
click_at $(client_point "$form1" $BUTTON1_CENTRE)
wait_window Form2 "$EMULATED_WAIT" >/dev/null || die "no window titled Form2 after a click on Form1's button"
wait_active Form2 "$EMULATED_WAIT" || die "Form2 did not become active"

step "typing 1, -3, 2 and pressing Resolver"
replace_focused_text 1
press Tab
replace_focused_text -3
press Tab
replace_focused_text 2
press Tab Return
press Tab
expect_eq "X1" 2.000 "$(field_text)"
press Tab
expect_eq "X2" 1.000 "$(field_text)"
screenshot solved >/dev/null
step "done"
finish
