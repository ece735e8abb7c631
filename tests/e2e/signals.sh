#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT end the run as closing the welcome window does:
# with the welcome and solver windows open (and once with an error box over
# them), each signal closes the windows,
# ends the message loop and the program exits with code 0, saying nothing;
# the default action would end it with 128 + the signal's number.
#
# Usage: signals.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

program=$1
start_session "$2"

# signal | what is open when it comes
cases=("TERM|solver" "HUP|solver" "INT|solver" "TERM|error box")
for row in "${cases[@]}"; do
  IFS='|' read -r signal open <<<"$row"
  step "SIG$signal with the welcome window and the $open open ends the run in order"
  log_lines=$(wc -l <"$ARTEFACTS/program.log" 2>/dev/null || echo 0)
  start_program "$program"
  form1=$(wait_window Form1 30) || die "no visible window titled Form1 within 30 s"
  expect_true "Form1 is active" wait_active Form1
  show_solver_by_click "$form1" >/dev/null || die "Form2 did not open"
  if [[ "$open" == "error box" ]]; then
    # The box runs a loop of its own inside the program's.
    wait_active Form2 || die "Form2 did not become active"
    replace_focused_text abc
    press Tab Tab Tab Return
    wait_error_box 5 >/dev/null || die "no error box after Resolver with 'abc' in Ent_a"
  fi
  kill -s "$signal" "$program_pid"
  wait_program_end 30 || true
  expect_eq "exit code after SIG$signal ($open open)" 0 "$program_status"
  expect_eq "windows titled Form1 or Form2 after SIG$signal" "" "$(find_window Form1)$(find_window Form2)"
  expect_eq "what the program wrote after SIG$signal" "" \
    "$(tail -n +$((log_lines + 1)) "$ARTEFACTS/program.log")"
done

finish
