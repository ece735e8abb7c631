#!/usr/bin/env bash
# The solver window's menu on a desktop scaled to E2E_DPI (Xft.dpi, 192 for
# 200 %): the menu bar grows with the scaled font, "Información" stays in the
# bar, and its list opens right under it in the scaled font; Alt+I, D still
# opens the teachers window.
#
# Usage: scaled_menu.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

program=$1
[[ -n "${E2E_DPI:-}" ]] || die "E2E_DPI (the desktop's font resolution) is not set"
start_session "$2"
start_program "$program"

form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
wait_active Form1 || die "Form1 did not become active"
# The layout is scaled, so the button is not where it is at 96 dpi; it has
# the focus, and Enter presses it.
press Return
form2=$(wait_window Form2 5) || die "no window titled Form2 after Enter on Form1's button"
wait_active Form2 || die "Form2 did not become active"

step "the menu bar holds its title at $E2E_DPI dpi"
nodes=$(window_nodes Form2) || die "Form2 is not in the accessibility tree"
read -r bar_x bar_y bar_w bar_h < <(awk -F'\t' '$1 == "menu bar" { print $4; exit }' <<<"$nodes") ||
  die "Form2 has no menu bar in the accessibility tree"
read -r title_x title_y title_w title_h < <(awk -F'\t' '$1 == "menu item" && $2 == "Información" { print $4; exit }' <<<"$nodes") ||
  die "no menu item \"Información\" in Form2's menu bar"
note "menu bar $bar_w x $bar_h at $bar_x,$bar_y; Información $title_w x $title_h at $title_x,$title_y"
# 19 pixels at 96 dpi; the scaled font needs more.
expect_true "the menu bar ($bar_h pixels) is taller than at 96 dpi" test "$bar_h" -gt $((19 * E2E_DPI * 3 / (96 * 4)))
expect_true "the title lies within the bar" \
  test "$title_w" -gt 0 -a "$title_x" -ge "$bar_x" -a "$title_y" -ge "$bar_y" \
  -a $((title_x + title_w)) -le $((bar_x + bar_w)) -a $((title_y + title_h)) -le $((bar_y + bar_h))
shot=$(screenshot scaled-menu-bar)
dark=$(count_where "$shot" "$title_x" "$title_y" "$title_w" "$title_h" 'r < 80 && g < 80 && b < 80')
expect_true "the title's letters are drawn in the bar ($dark dark pixels)" test "$dark" -ge 60

step "Alt+I opens the list right under the title, in the scaled font"
press alt+i
list=
deadline=$((SECONDS + 5))
while [[ -z "$list" ]] && ((SECONDS < deadline)); do
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [[ "$id" == "$form1" || "$id" == "$form2" ]] && continue
    list=$id
  done
  sleep 0.05
done
[[ -n "$list" ]] || die "no list opened after Alt+I"
read -r list_x list_y list_w list_h < <(client_geometry "$list")
note "list $list_w x $list_h at $list_x,$list_y"
screenshot scaled-menu-list >/dev/null
expect_eq "the open list's items" "Docentes del Curso" \
  "$(window_nodes Form2 | awk -F'\t' '$1 == "menu item" && $2 != "Información" { print $2 }')"
expect_true "the list's left edge ($list_x) is the title's ($title_x)" test $((list_x - title_x)) -ge -2 -a $((list_x - title_x)) -le 2
expect_true "the list's top ($list_y) lies at the bottom of the title or the bar" \
  test "$list_y" -ge $((title_y + title_h - 2)) -a "$list_y" -le $((bar_y + bar_h + 2))
# One entry in the scaled font is about as tall as the bar.
expect_true "the list ($list_h pixels high) is drawn in the scaled font" test "$list_h" -ge $((bar_h - 4))
press d
wait_window Form3 5 >/dev/null || expect_eq "Form3 after Alt+I, D" visible hidden

step "closing Form1 ends the run with exit code 0"
# shellcheck disable=SC2046
click_at $(close_box_centre "$form1")
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"

finish
