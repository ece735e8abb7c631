#!/usr/bin/env bash
# A desktop without any session bus: no address in the environment, none in
# the runtime directory, nothing that could start one; then an address where
# no bus listens. Each time the program opens its welcome window, and closing
# it ends the run with exit code 0: what the bus library leaves behind when it
# finds no bus (Qt's accessibility start-up asks for one) fails nothing, not
# even the leak checker of a sanitizer build.
#
# Usage: no_session_bus.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

program=$1
# libdbus starts a bus of its own through dbus-launch (Debian package
# dbus-x11) when no address is set: there would be a bus after all.
! command -v dbus-launch >/dev/null ||
  die "dbus-launch is installed: the program would start a session bus of its own"
start_session "$2" without-session-bus
[[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" && ! -e "$XDG_RUNTIME_DIR/bus" ]] ||
  die "a session bus is reachable (address '${DBUS_SESSION_BUS_ADDRESS:-}', $XDG_RUNTIME_DIR/bus)"

for address in none "unix:path=$XDG_RUNTIME_DIR/no-bus-here"; do
  step "no session bus (address: $address): the welcome window opens and closing it ends the run"
  if [[ "$address" == none ]]; then
    start_program "$program"
  else
    start_program "$program" DBUS_SESSION_BUS_ADDRESS="$address"
  fi
  form1=$(wait_window Form1 30) || die "no visible window titled Form1 within 30 s"
  expect_true "Form1 is active" wait_active Form1
  # shellcheck disable=SC2046
  click_at $(client_point "$form1" 60 120)
  press alt+F4
  wait_program_end 30 || true
  expect_eq "exit code after closing Form1 (address: $address)" 0 "$program_status"
done

finish
