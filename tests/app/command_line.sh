#!/usr/bin/env bash
# `resolvente --help` and `--version` answer on standard output and exit 0
# without a display: the X11 platform is forced and no display is given, so a
# program that went on to open its windows would fail instead.
#
# Usage: command_line.sh PROGRAM VERSION
set -uo pipefail
program=$1 version=$2
failures=0

usage_head=$'Usage: resolvente [-iconic | --maximized]\n  or:  resolvente --help | --version'
version_line="resolvente $version"

# check WHAT EXPECTED_STDOUT_START -- ARGS...
check() {
  local what=$1 want=$2 out err status
  shift 3
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" 2>"$scratch/err")
  status=$?
  err=$(cat "$scratch/err")
  if [[ $status -ne 0 || "$out" != "$want"* || -n "$err" ]]; then
    printf 'FAIL %s: resolvente %s\n  status %s (want 0)\n  stdout %q\n  (want it to start with %q)\n  stderr %q\n' \
      "$what" "$*" "$status" "$out" "$want" "$err"
    failures=$((failures + 1))
  fi
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check "--help" "$usage_head" -- --help
check "-h" "$usage_head" -- -h
check "--version" "$version_line" -- --version
check "-V" "$version_line" -- -V
check "help after a start-up option" "$usage_head" -- -iconic --help
check "the first question decides" "$version_line" -- --version --help
check "help among ignored arguments" "$usage_head" -- --maximized frobnicate -h

# The usage names the documented start-up options.
help=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$program" --help)
for option in -iconic --maximized; do
  grep -qe "^  $option " <<<"$help" || { printf 'FAIL the usage does not list %s\n' "$option"; failures=$((failures + 1)); }
done
[[ "$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$program" --version)" == "$version_line" ]] ||
  { printf 'FAIL --version prints more than "%s"\n' "$version_line"; failures=$((failures + 1)); }

# Without a question the program does go for the display, and fails there:
# the checks above prove something only while that holds.
# (Qt aborts; the shell's note of that is kept out of the log.)
if { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$program" -iconic >/dev/null 2>&1; } 2>/dev/null; then
  printf 'FAIL resolvente -iconic succeeded without a display\n'
  failures=$((failures + 1))
fi

((failures == 0)) && echo PASSED || echo "FAILED: $failures check(s)"
((failures == 0))
