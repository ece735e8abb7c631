#!/usr/bin/env bash
# The shared examples (tests/data/examples.tsv) typed into the solver window
# under one locale: for each row with that locale's decimal separator the
# coefficients are typed, "Resolver" is pressed, and X1 and X2 must show the
# row's texts, or the error report must show the row's message and leave X1
# and X2 as they were.
#
# Usage: solver_examples.sh PROGRAM ARTEFACT_DIR LOCALE SEPARATOR TABLE
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

program=$1 locale=$3 separator=$4 table=$5
locale -a 2>/dev/null | grep -qix "${locale%.UTF-8}.utf8" ||
  die "locale $locale is not generated (tools/install-dependencies --for-tests generates it)"
# The error box's button is Qt's own text, in the locale's language.
case $locale in
  es_*) ERROR_BOX_BUTTON=Aceptar ;;
  *) ERROR_BOX_BUTTON=OK ;;
esac
start_session "$2"
start_program "$program" LANG="$locale" LC_ALL="$locale"

form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
show_solver_by_click "$form1" >/dev/null || die "no window titled Form2 after a click on Form1's button"
wait_active Form2 || die "Form2 did not become active"

# Every row starts with the focus in Ent_a and ends with it there again.
x1_now='' x2_now=''
row=0
while IFS= read -r -u 9 line; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  # TAB is a blank to `read`, which would merge empty fields: split on \037.
  IFS=$'\037' read -r a b c sep x1 x2 note <<<"${line//$'\t'/$'\037'}"
  [[ "$sep" == "$separator" ]] || continue
  row=$((row + 1))
  what="row $row ($a|$b|$c: $note)"
  step "$what"
  replace_focused_text "$a"
  press Tab
  replace_focused_text "$b"
  press Tab
  replace_focused_text "$c"
  press Tab Return
  if [[ "$x1" == error ]]; then
    expect_error_box "$what" "$x2" Return
    wait_active Form2 || expect_eq "$what: active window after the error box" Form2 "$(active_title)"
    press Tab
    expect_eq "$what: X1 unchanged after the fault" "$x1_now" "$(focused_field_text)"
    press Tab
    expect_eq "$what: X2 unchanged after the fault" "$x2_now" "$(focused_field_text)"
    press Tab
    continue
  fi
  press Tab
  x1_now=$(focused_field_text)
  press Tab
  x2_now=$(focused_field_text)
  if box=$(wait_error_box 0); then
    # An unexpected report took the keys meant for the fields.
    expect_eq "$what: error box" "none" "$(box_message "$(window_nodes "$(xdotool getwindowname "$box")")")"
    dismiss_error_box "$box" Return || die "$what: the error box did not close"
    press Tab Tab Tab
    continue
  fi
  expect_eq "$what: X1" "$x1" "$x1_now"
  expect_eq "$what: X2" "$x2" "$x2_now"
  press Tab
done 9<"$table"

((row > 0)) || die "no rows with the separator '$separator' in $table"
screenshot "examples-$locale" >/dev/null
finish
