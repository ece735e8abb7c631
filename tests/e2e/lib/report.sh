# shellcheck shell=bash
# shellcheck disable=SC2154 # program_pid and ARTEFACTS come from session.sh
# Outcome reporting for the end-to-end scenarios: checks that go on after a
# mismatch, fatal stops, and a clean skip when a window is not built yet.

readonly SKIP_CODE=77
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

skip() {
  printf 'SKIP: %s\n' "$*"
  exit "$SKIP_CODE"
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

# skip_unless_built PROGRAM SOURCE_DIR TEXT WINDOW: skips the scenario while
# the window that owns TEXT is not part of the program yet, i.e. neither the
# executable nor the window units' sources contain that text.
skip_unless_built() {
  grep -qaF -- "$3" "$1" 2>/dev/null && return 0
  grep -rqF -- "$3" "$2/src/units" 2>/dev/null && return 0
  skip "$4 is not built yet (no \"$3\" in $1 or $2/src/units)"
}
