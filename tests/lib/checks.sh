# shellcheck shell=bash
# What the scripts that check a build tree share: a failed check is counted
# and the script goes on; a failed precondition ends it.
failures=0

fail() {
  printf 'FAIL %s\n' "$*"
  failures=$((failures + 1))
}
die() {
  printf 'FATAL %s\n' "$*"
  exit 1
}
