#!/usr/bin/env bash
# The program as a Wayland client (QT_QPA_PLATFORM=wayland) under weston's
# headless compositor, with no X server anywhere: the welcome window opens
# the solver, an equation is solved and a fault reaches the error box, and
# the run ends in order with exit code 0. The headless compositor has no
# input devices, so the scenario works the controls as an assistive tool
# does, through the accessibility tree (atspi_do.py), and reads what they
# show there too. No Wayland client can ask the compositor to close another
# client's window, so the run is ended as a logout ends it, by SIGTERM.
#
# Usage: wayland_solver.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"
# shellcheck source=lib/wayland.sh
source "$E2E_DIR/lib/wayland.sh"

program=$1
start_wayland_session "$2"

# control WINDOW ROLE NAME ACTION [TEXT]: atspi_do.py on the program, tried
# for a few seconds (Qt puts a shown window in the tree shortly after).
control() {
  local deadline=$((SECONDS + 10))
  until /usr/bin/python3 "$E2E_DIR/atspi_do.py" "$program_pid" "$@" 2>>"$ARTEFACTS/atspi.log"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# read_field WINDOW NAME EXPECTED: the field's text once it is EXPECTED, or
# what it holds after 5 s.
read_field() {
  local deadline=$((SECONDS + 5)) text
  while :; do
    text=$(control "$1" text "$2" read) || text="(not in the tree)"
    [[ "$text" == "$3" ]] || ((SECONDS >= deadline)) || { sleep 0.1; continue; }
    printf '%s\n' "$text"
    return 0
  done
}

# window_gone TITLE: the window has left the accessibility tree within 5 s.
# shellcheck disable=SC2317 # run through expect_true
window_gone() {
  local deadline=$((SECONDS + 5))
  while /usr/bin/python3 "$E2E_DIR/atspi_texts.py" "$program_pid" "$1" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

step "QT_QPA_PLATFORM=wayland with no X server: the welcome window opens"
[[ -z "${DISPLAY:-}" ]] || die "DISPLAY is set ('$DISPLAY'): this scenario must run without an X server"
start_program "$program" QT_QPA_PLATFORM=wayland
window_nodes Form1 30 >/dev/null || die "Form1 did not reach the accessibility tree within 30 s"
expect_true "the program runs" program_running
# Which platform Qt started: its plugin's library is mapped into the process.
expect_eq "Qt's platform plugins loaded" libqwayland-generic.so \
  "$(grep -o 'libq[a-z-]*\.so' "/proc/$program_pid/maps" | grep -E '^libq(wayland|xcb)' | sort -u | tr '\n' ' ' | sed 's/ $//')"

step "Form1's button opens the solver window"
control Form1 "push button" "Resolución de ecuaciones de 2º grado" press ||
  die "could not press Form1's button through the accessibility tree"
window_nodes Form2 10 >/dev/null || die "Form2 did not reach the accessibility tree within 10 s"

step "x^2 - 3x + 2 = 0, solved by Resolver"
for field in "a=1" "b=-3" "c=2"; do
  control Form2 text "${field%%=*}" set "${field#*=}" || die "could not set the field ${field%%=*}"
done
control Form2 "push button" Resolver press || die "could not press Resolver"
expect_eq "X1" 2.000 "$(read_field Form2 X1 2.000)"
expect_eq "X2" 1.000 "$(read_field Form2 X2 1.000)"

step "a = abc: the error box, read and dismissed with its OK button"
control Form2 text a set abc || die "could not set the field a"
control Form2 "push button" Resolver press || die "could not press Resolver"
if nodes=$(window_nodes Resolvente 10); then
  expect_eq "error box text" "'abc' is not a valid floating point value." "$(box_message "$nodes")"
  expect_eq "error box buttons" OK "$(box_buttons "$nodes")"
  expect_eq "the solver's Resolver while the box is up" disabled "$(control Form2 "push button" Resolver enabled)"
  expect_eq "the welcome window's button while the box is up" disabled \
    "$(control Form1 "push button" "Resolución de ecuaciones de 2º grado" enabled)"
  control Resolvente "push button" OK press || die "could not press the error box's OK"
  expect_true "the error box goes with OK" window_gone Resolvente
  expect_eq "Resolver after the box" enabled "$(control Form2 "push button" Resolver enabled)"
else
  expect_eq "error box in the accessibility tree" "a window titled Resolvente" "none within 10 s"
fi

step "solving again after the box"
control Form2 text a set 1 || die "could not set the field a"
control Form2 text b set 0 || die "could not set the field b"
control Form2 text c set -4 || die "could not set the field c"
control Form2 "push button" Resolver press || die "could not press Resolver"
expect_eq "X1" 2.000 "$(read_field Form2 X1 2.000)"
expect_eq "X2" -2.000 "$(read_field Form2 X2 -2.000)"

step "SIGTERM ends the run in order"
log_lines=$(wc -l <"$ARTEFACTS/program.log")
kill -s TERM "$program_pid"
wait_program_end 30 || true
expect_eq "exit code" 0 "$program_status"
expect_eq "what the program wrote while ending" "" "$(tail -n +$((log_lines + 1)) "$ARTEFACTS/program.log")"
note "the program's output during the run: $(wc -l <"$ARTEFACTS/program.log") line(s) in $ARTEFACTS/program.log"

finish
