#!/usr/bin/env bash
# The welcome window as a user meets it: its place, what a screenshot shows
# of its captions and pictures on one background, the hand pointer over its
# button, the button worked with Enter and Space (Esc does nothing), scroll
# bars when it is made smaller, and the end of the run when it closes.
#
# Usage: welcome_window.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
# shellcheck source=lib/program_in_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_in_session.sh"

# client_rect ID "X Y W H": the same rectangle in screen coordinates.
client_rect() {
  local x y w h
  read -r x y w h <<<"$2"
  read -r x y < <(client_point "$1" "$x" "$y")
  echo "$x $y $w $h"
}

step "the welcome window opens in its place"
form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
expect_eq "Form1 outer left top width height" "$FORM1_OUTER" "$(wait_outer_geometry "$form1" "$FORM1_OUTER")"
expect_true "Form1 is the active window" wait_active Form1

step "the window shows its captions"
expect_eq "Form1's captions, top to bottom" "$(printf '%s\n' "${FORM1_CAPTIONS[@]}")" "$(shown_names Form1 label)"
expect_eq "Button1's caption" "$BUTTON1_CAPTION" "$(shown_names Form1 'push button')"

step "captions and pictures stand on one background"
shot=$(screenshot welcome-window)
# shellcheck disable=SC2046
background=$(dominant_colour "$shot" $(client_rect "$form1" "16 420 200 50"))
note "window background: $background"
for rect in "${FORM1_LABELS[@]}"; do
  # shellcheck disable=SC2046
  {
    expect_eq "background behind the label at $rect" "$background" "$(dominant_colour "$shot" $(client_rect "$form1" "$rect"))"
    dark=$(count_where "$shot" $(client_rect "$form1" "$rect") 'r < 80 && g < 80 && b < 80')
  }
  expect_true "the label at $rect shows dark text ($dark dark pixels)" test "$dark" -ge 40
done
# shellcheck disable=SC2046
{
  dark=$(count_where "$shot" $(client_rect "$form1" "$IMAGE1_RECT") 'r < 64 && g < 64 && b < 64')
  light=$(count_where "$shot" $(client_rect "$form1" "$IMAGE1_RECT") 'r > 192 && g > 192 && b > 192')
}
expect_true "Image1: the emblem shows black ($dark) and white ($light)" test "$dark" -ge 1000 -a "$light" -ge 1000
read -r ix iy iw ih <<<"$IMAGE2_RECT"
read -r pw ph <<<"$IMAGE2_PICTURE"
half=$((pw / 2))
# shellcheck disable=SC2046
{
  red_left=$(count_where "$shot" $(client_rect "$form1" "$ix $iy $half $ph") 'r > 200 && g < 60 && b < 60')
  blue_left=$(count_where "$shot" $(client_rect "$form1" "$ix $iy $half $ph") 'b > 200 && r < 60 && g < 60')
  red_right=$(count_where "$shot" $(client_rect "$form1" "$((ix + half)) $iy $half $ph") 'r > 200 && g < 60 && b < 60')
  blue_right=$(count_where "$shot" $(client_rect "$form1" "$((ix + half)) $iy $half $ph") 'b > 200 && r < 60 && g < 60')
  strip_right=$(dominant_colour "$shot" $(client_rect "$form1" "$((ix + pw)) $iy $((iw - pw)) $ih"))
  strip_bottom=$(dominant_colour "$shot" $(client_rect "$form1" "$ix $((iy + ph)) $iw $((ih - ph))"))
}
expect_true "Image2: red on the left ($red_left red, $blue_left blue)" test "$red_left" -ge 1000 -a "$blue_left" -eq 0
expect_true "Image2: blue on the right ($blue_right blue, $red_right red)" test "$blue_right" -ge 1000 -a "$red_right" -eq 0
expect_eq "Image2: the strip right of the picture" "$background" "$strip_right"
expect_eq "Image2: the strip below the picture" "$background" "$strip_bottom"

step "the pointer is a hand over the button, an arrow elsewhere"
# pointer_over X Y KIND: the kind of pointer (hand, arrow, or the cursor
# theme's own name) at a point of Form1, once it is KIND or 2 s have passed.
pointer_over() {
  # shellcheck disable=SC2046
  xdotool mousemove $(client_point "$form1" "$1" "$2")
  local deadline=$((SECONDS + 2)) kind
  while :; do
    kind=$(/usr/bin/python3 "$E2E_DIR/cursor_shape.py" | cut -f1)
    case "$kind" in
      pointer | pointing_hand | hand | hand1 | hand2) kind=hand ;;
      left_ptr | default | arrow | top_left_arrow) kind=arrow ;;
    esac
    [[ "$kind" == "$3" ]] && break
    ((SECONDS < deadline)) || break
    sleep 0.05
  done
  printf '%s\n' "$kind"
}
# shellcheck disable=SC2086
expect_eq "pointer over Button1" hand "$(pointer_over $BUTTON1_CENTRE hand)"
expect_eq "pointer beside Button1" arrow "$(pointer_over 100 450 arrow)"

step "Esc does nothing; Enter and Space press the button"
press Escape
sleep 0.5
expect_eq "visible windows titled Form2 after Esc" "" "$(find_window Form2)"
press Return
wait_window Form2 5 >/dev/null || expect_eq "Form2 after Enter on Form1" visible hidden
expect_true "Form2 is active after Enter on Form1" wait_active Form2
press alt+F4
wait_window_gone Form2 5 || expect_eq "Form2 after Alt+F4" hidden visible
expect_true "Form1 is active again" wait_active Form1
press space
wait_window Form2 5 >/dev/null || expect_eq "Form2 after Space on Form1" visible hidden
expect_true "Form2 is active after Space on Form1" wait_active Form2

step "pressing the button again only raises the one solver window"
# shellcheck disable=SC2046
click_at $(client_point "$form1" 100 450)
expect_true "Form1 is active after a click into it" wait_active Form1
press Return
expect_true "Form2 is active again" wait_active Form2
expect_eq "windows titled Form2" 1 "$(xdotool search --onlyvisible --name '^Form2$' | wc -l)"

step "making the window smaller brings scroll bars"
scroll_bars() { window_nodes Form1 | awk -F'\t' '$1 == "scroll bar"' | wc -l; }
expect_eq "scroll bars of Form1 at its own size" 0 "$(scroll_bars)"
drag_corner "$form1" -300 -200
expect_eq "Form1 outer geometry after dragging its corner" "2 26 498 321" "$(wait_outer_geometry "$form1" "2 26 498 321")"
expect_eq "scroll bars of Form1 at 498 x 321" 2 "$(scroll_bars)"
screenshot welcome-window-small >/dev/null

step "closing the welcome window (Alt+F4) ends the run with exit code 0"
# A point of Form1 that neither Form2 covers nor the shrinking cut off.
# shellcheck disable=SC2046
click_at $(client_point "$form1" 60 120)
expect_true "Form1 is active after a click into it" wait_active Form1
press alt+F4
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"

finish
