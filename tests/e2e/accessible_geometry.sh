#!/usr/bin/env bash
# Where the accessibility tree places the objects of the welcome window and
# the solver window is where they are drawn, in the screen's pixels, as a
# magnifier or mouse review needs them: on a desktop at the font resolution
# E2E_DPI (Xft.dpi; 96 unless set) and with Qt scaling the windows by
# E2E_SCALE (QT_SCALE_FACTOR; none unless set). The error box names its
# icon and has one focused object, its OK button. The letters typed into a
# field are placed inside it.
#
# Usage: accessible_geometry.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

program=$1
start_session "$2"
start_program "$program" ${E2E_SCALE:+QT_SCALE_FACTOR=$E2E_SCALE}

# show_whole ID: the window as large as the screen allows, so that as much
# of a scaled layout as fits is in sight.
show_whole() {
  xdotool windowmove "$1" 20 60 windowsize "$1" 1240 940
  sleep 0.5
}

# letters_inside COUNT PLACES: PLACES (atspi_characters.py) gives a text
# and COUNT characters, each with a width and wholly inside the text.
# shellcheck disable=SC2317 # called through expect_true
letters_inside() {
  awk -v count="$1" 'NR == 1 { l = $1; t = $2; r = $1 + $3; b = $2 + $4; next }
    { n++; if ($3 <= 0 || $1 < l || $2 < t || $1 + $3 > r || $2 + $4 > b) bad++ }
    END { exit !(n == count && !bad) }' <<<"$2"
}

form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
wait_active Form1 || die "Form1 did not become active"
window_nodes Form1 >/dev/null || die "Form1 is not in the accessibility tree"
show_whole "$form1"
step "Form1's labels and button"
expect_accessible_places Form1 "$form1" form1 "frame=1,label=3"

press Return
form2=$(wait_window Form2 5) || die "no window titled Form2 after Enter on Form1's button"
wait_active Form2 || die "Form2 did not become active"
window_nodes Form2 >/dev/null || die "Form2 is not in the accessibility tree"
show_whole "$form2"
step "Form2's menu bar, labels, fields and button"
expect_accessible_places Form2 "$form2" form2 "frame=1,menu bar=1,menu item=1,label=6,text=5,push button=1"

step "the letters typed into a field stand inside it"
# The focus is in a: a letter there is a fault, for the error box below.
type_text x7
places=$(/usr/bin/python3 "$E2E_DIR/atspi_characters.py" "$program_pid" Form2) ||
  die "no focused text in Form2's accessibility tree"
note "field and letters: $(tr '\n' ';' <<<"$places")"
expect_true "field a's two letters stand inside it" letters_inside 2 "$places"
press Tab Tab Tab Return
box=$(wait_error_box 5) || die "no error box after Resolver with 'x' in a"
title=$(xdotool getwindowname "$box")
nodes=$(window_nodes "$title") || die "the error box is not in the accessibility tree"
expect_eq "the box's images, by name" "Error" "$(awk -F'\t' '$1 == "image" { print $2 }' <<<"$nodes")"
expect_eq "the box's focused objects" 'push button "OK"' "$(focused_nodes "$title")"
dismiss_error_box "$box" Return || die "the error box did not go away with Enter"

step "closing Form2, then Form1 (the wrapped objects go with them): exit code 0"
# shellcheck disable=SC2046
click_at $(close_box_centre "$form2")
wait_window_gone Form2 5 || die "Form2 did not close on its close box"
# shellcheck disable=SC2046
click_at $(close_box_centre "$form1")
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"

finish
