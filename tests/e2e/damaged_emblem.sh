#!/usr/bin/env bash
# A program whose emblem data is damaged: the decoder's fault, met while the
# welcome window first paints, shows in the error box as "JPEG error #N." and
# the program goes on working.
#
# Usage: damaged_emblem.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

start_session "$2"
start_program "$1"

step "the damaged emblem is reported once, in the error box"
wait_window Form1 15 >/dev/null || die "no visible window titled Form1 within 15 s"
box=$(wait_error_box 10) || die "no error box within 10 s"
title=$(xdotool getwindowname "$box")
expect_eq "error box title" Resolvente "$title"
nodes=$(window_nodes "$title") || die "the error box is not in the accessibility tree"
message=$(box_message "$nodes")
expect_true "error box text '$message' reads 'JPEG error #<number>.'" \
  grep -Eqx 'JPEG error #[0-9]+\.' <<<"$message"
screenshot damaged-emblem >/dev/null
dismiss_error_box "$box" Return || die "the error box did not close on Enter"
sleep 0.3
expect_eq "error boxes after OK (no second report on repaint)" "" "$(wait_error_box 1 || true)"

step "the program goes on: Enter opens the solver window, which solves"
expect_true "Form1 is active again" wait_active Form1
press Return
wait_window Form2 10 >/dev/null || die "Form2 did not open"
type_text 1
press Tab
type_text -3
press Tab
type_text 2
press Tab Return
press Tab
expect_eq "X1 after solving" "2.000" "$(focused_field_text)"

step "closing the welcome window ends the run with exit code 0"
xdotool search --onlyvisible --name '^Form1$' | head -n 1 | xargs -r xdotool windowactivate --sync
press alt+F4
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"

finish
