#!/usr/bin/env bash
# The welcome window's first frame is the finished window: the first image
# the program puts on the screen shows what the window shows once settled
# (its captions measured, its pictures, its layout), but for the button,
# whose focus frame is drawn when the window becomes active. The window is
# mapped before it measures its texts, and this holds only while that is
# done before Qt first draws it.
#
# Usage: first_frame.sh PROGRAM ARTEFACT_DIR RECORDER
# (RECORDER: the put_image_recorder library, loaded with LD_PRELOAD)
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

program=$1 recorder=$3
[[ -f "$recorder" ]] || { echo "first_frame.sh: no recorder at '$recorder'" >&2; exit 1; }
start_session "$2"
images="$ARTEFACTS/put-images"
mkdir -p "$images"
start_program "$program" LD_PRELOAD="$recorder" QT_XCB_NO_MITSHM=1 E2E_PUT_IMAGE_DIR="$images"

# Button1's rectangle in Form1's client area.
readonly BUTTON1_RECT="248 416 297 49"

step "the welcome window opens and settles"
form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
expect_eq "Form1 outer left top width height" "$FORM1_OUTER" "$(wait_outer_geometry "$form1" "$FORM1_OUTER")"
expect_true "Form1 is the active window" wait_active Form1

step "its first image is what the settled window shows"
[[ -f "$images/000.header" ]] || die "the program put no image on the screen (is the recorder loaded?)"
note "first image: $(cat "$images/000.header")"
shot=$(screenshot first-frame-settled)
convert "$shot" "$ARTEFACTS/first-frame-settled.ppm"
read -r cx cy _ _ < <(client_geometry "$form1")
read -r size differing < <(python3 "$E2E_DIR/first_frame.py" "$images/000" \
  "$ARTEFACTS/first-frame-settled.ppm" "$cx" "$cy" "$BUTTON1_RECT" 2>"$ARTEFACTS/first-frame-diff.txt")
# At least the area of every caption and picture.
read -r width height <<<"${size/x/ }"
expect_true "the first image covers the window's controls ($size)" test "$width" -ge 697 -a "$height" -ge 465
expect_eq "pixels of the first image unlike the settled window (button aside)" 0 "$differing"

finish
