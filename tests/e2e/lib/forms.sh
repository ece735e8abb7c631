# shellcheck shell=bash disable=SC2154 # program_pid comes from session.sh
# Where things stand in the program's windows, in the windows' own pixels
# (96 dots per inch), and the moves a user makes to get from one to another.

# shellcheck disable=SC2034 # the scenarios use these
readonly FORM1_OUTER="2 26 798 521"
readonly FORM2_OUTER="158 108 492 380"
readonly FORM3_OUTER="171 111 544 375"

# Form1's button, centre of its 297 x 49 rectangle at 248,416.
readonly BUTTON1_CENTRE="396 440"

# Form2: the group box at 40,88 of the area under the menu bar, the edit
# boxes relative to the group box; the button and the pictures in the
# coordinates of the area under the menu bar.
readonly GROUP_LEFT=40 GROUP_TOP=88
readonly ENT_A_LEFT=41 ENT_A_TOP=37 EDIT_PITCH=32
readonly EDIT1_TOP=149 EDIT2_TOP=189
readonly RESOLVER_CENTRE="220 164"
readonly IMAGE3_RECT="120 8 217 65" IMAGE4_RECT="288 96 153 161"
readonly WINDOW_COLOUR='#C0C0C0' EDIT_COLOUR='#FFFFFF' RESULT_COLOUR='#FFFFE1'

# client_point ID X Y: screen point of a point of a window's client area.
client_point() {
  local x y
  read -r x y _ _ < <(client_geometry "$1")
  echo "$((x + $2)) $((y + $3))"
}

# show_solver_by_click FORM1_ID: clicks Form1's button; prints Form2's id.
show_solver_by_click() {
  # shellcheck disable=SC2046,SC2086
  click_at $(client_point "$1" $BUTTON1_CENTRE)
  wait_window Form2 5
}

# solver_menu_height FORM2_ID SCREENSHOT: the height of what stands above the
# controls' area (the menu bar), found where Ent_a's white inside begins in
# the screenshot, in a column right of the short texts the scenarios type
# and left of Image3. Ent_a has a 2-pixel sunken edge, the classic frame.
solver_menu_height() {
  local x y top
  read -r x y _ _ < <(client_geometry "$1")
  top=$(column_runs "$2" $((x + GROUP_LEFT + ENT_A_LEFT + 34)) "$y" 200 "$EDIT_COLOUR" |
    awk '$2 >= 12 { print $1; exit }')
  [[ -n "$top" ]] || return 1
  echo $((top - y - GROUP_TOP - ENT_A_TOP - 2))
}

# solver_point FORM2_ID MENU_HEIGHT X Y: screen point of a point given in the
# coordinates of the area under the menu bar.
solver_point() {
  local x y
  read -r x y _ _ < <(client_geometry "$1")
  echo "$((x + $3)) $((y + $2 + $4))"
}

# Form1, in its client area: the pictures and the labels' rectangles.
readonly IMAGE1_RECT="544 16 153 153" IMAGE2_RECT="408 208 289 81" IMAGE2_PICTURE="283 76"
readonly FORM1_LABELS=("16 24 451 37" "16 168 435 37" "176 312 453 24" "128 352 541 24" "16 232 314 37")
# Form1's captions from top to bottom, and its button's.
readonly FORM1_CAPTIONS=("Universidad Nacional del Quelvara" "Ministerio de Eduacación de la"
  "Provincia de Orvalia" "Tescorvin" "Belvarisco")
readonly BUTTON1_CAPTION="Resolución de ecuaciones de 2º grado"

# Form3: the teacher lines from top to bottom.
readonly TEACHERS=("Dr. Gostrevan: " "Ing. Pardinel: " "Ing. Sotravix: " "Mag. Melquitor: " "Mag. Ruvalcet: ")
readonly FORM3_HEADING="Docentes del Curso" BITBTN1_CAPTION="Cerrar y regresar al cálculo"

# menu_list_shown: a window of the program's other than its forms is on the
# screen: the list of the menu just opened.
menu_list_shown() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == Form[123] ]] || return 0
  done
  return 1
}

# choose_teachers: Alt+I in the active solver window and, once its list is on
# the screen, D, which shows the teachers window.
choose_teachers() {
  press alt+i
  wait_until 5 menu_list_shown || note "no menu list on the screen 5 s after Alt+I"
  press d
}

# show_teachers: Alt+I, D in the active solver window; prints Form3's id.
show_teachers() {
  choose_teachers
  wait_window Form3 5
}
