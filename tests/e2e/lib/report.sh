# shellcheck shell=bash
# shellcheck disable=SC2154 # program_pid and ARTEFACTS come from session.sh
# Outcome reporting for the end-to-end scenarios: checks that go on after a
# mismatch, and fatal stops.

failures=0

note() { printf '  %s\n' "$*"; }

step() { printf -- '-- [%3ds] %s\n' "$SECONDS" "$*"; }

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
  if [[ "$2" == "$3" ]]; then
    printf "  ok   %s: '%s'\n" "$1" "$3"
  else
    printf "  FAIL %s:\n         expected '%s'\n         actual   '%s'\n" "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}

# expect_true WHAT COMMAND...: the command must succeed.
expect_true() {
  local what=$1
  shift
  if "$@"; then
    printf '  ok   %s\n' "$what"
  else
    printf '  FAIL %s (check: %s)\n' "$what" "$*"
    failures=$((failures + 1))
  fi
}

# show_program_log: the end of the program's own output (a sanitizer's report,
# say), so that a failure read in a CI log explains itself.
show_program_log() {
  local log="${ARTEFACTS:-}/program.log"
  [[ -s "$log" ]] || return 0
  printf '  the last lines the program printed (%s):\n' "$log"
  tail -n 40 "$log" | sed 's/^/  | /'
}

die() {
  printf '  FATAL %s\n' "$*"
  if [[ -n "${program_pid:-}" ]] && ! kill -0 "$program_pid" 2>/dev/null; then
    local status=0
    wait "$program_pid" 2>/dev/null || status=$?
    printf '  FATAL the program is no longer running (exit status %s); see %s/program.log\n' \
      "$status" "$ARTEFACTS"
  fi
  show_program_log
  exit 1
}

finish() {
  if ((failures > 0)); then
    printf 'FAILED: %d check(s) failed; screenshots and logs in %s\n' "$failures" "$ARTEFACTS"
    show_program_log
    exit 1
  fi
  printf 'PASSED; screenshots and logs in %s\n' "$ARTEFACTS"
  exit 0
}
