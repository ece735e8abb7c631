#!/usr/bin/env bash
# The three windows as a screen reader meets them, through the accessibility
# bus: each window a frame named by its caption; every control in its role
# with the name a person expects (fields named by their captions, pictures
# named and described in Spanish, the teachers window's title a heading), in
# the order they stand on the screen; and the results announced after
# "Resolver" is pressed with the keyboard while the focus stays on it.
#
# Usage: screen_reader.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
# shellcheck source=lib/program_in_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/program_in_session.sh"

# The trees, top to bottom and left to right on the screen. Between each
# frame and its controls stand the scrolling area, its viewport and the
# client area, anonymous fillers a screen reader passes over. Qt says that a
# group box labels every control inside it.
readonly FORM1_TREE='frame "Form1"
  filler ""
    filler ""
      filler ""
        label "Universidad Nacional del Quelvara"
        image "Emblema de la Universidad Nacional del Quelvara" description="Emblema redondo de la universidad, en blanco y negro"
        label "Ministerio de Eduacación de la"
        label "Provincia de Orvalia"
        image "Logotipo" description="Dos formas inclinadas, una roja a la izquierda y una azul a la derecha"
        label "Tescorvin"
        label "Belvarisco"
        push button "Resolución de ecuaciones de 2º grado"'

readonly FORM2_TREE='frame "Form2"
  menu bar ""
    menu item "Información"
      popup menu ""
        menu item "Docentes del Curso"
  filler ""
    filler ""
      filler ""
        image "Fórmula de las raíces" description="x1, x2 igual a menos b más o menos la raíz de b al cuadrado menos 4 a c, sobre 2 a"
        panel "Ecuación de Segundo Grado"
          label "a x al cuadrado más b x más c igual a 0" labelled-by="Ecuación de Segundo Grado"
          label "a" labelled-by="Ecuación de Segundo Grado"
          text "a" labelled-by="a"
          push button "Resolver" labelled-by="Ecuación de Segundo Grado"
          label "b" labelled-by="Ecuación de Segundo Grado"
          text "b" labelled-by="b"
          label "c" labelled-by="Ecuación de Segundo Grado"
          text "c" labelled-by="c"
          label "X1" labelled-by="Ecuación de Segundo Grado"
          text "X1" labelled-by="X1"
          label "X2" labelled-by="Ecuación de Segundo Grado"
          text "X2" labelled-by="X2"
        image "Parábola" description="Una parábola que abre hacia arriba y corta el eje x en X1 y X2"'

readonly FORM3_TREE='frame "Form3"
  filler ""
    filler ""
      filler ""
        heading "Docentes del Curso"
        label "Dr. Gostrevan: gostrevan@example.org"
        label "Ing. Pardinel: pardinel@example.org"
        label "Ing. Sotravix: sotravix@example.org"
        label "Mag. Melquitor: melquitor@example.org"
        label "Mag. Ruvalcet: ruvalcet@example.org"
        push button "Cerrar y regresar al cálculo"'

# After the first announcement the solver's client area holds one more,
# invisible, node: the last message.
form2_tree_after() {
  printf '%s\n' "$FORM2_TREE" | sed '$d'
  printf '%s\n' "$FORM2_TREE" | tail -n 1
  printf '        notification "%s"\n' "$1"
}

step "the welcome window"
form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
tree=$(window_tree Form1 10) || die "Form1 is not in the accessibility tree"
expect_tree "Form1 as a screen reader walks it" "$FORM1_TREE" "$tree"

step "the solver window"
show_solver_by_click "$form1" >/dev/null || die "no window titled Form2 after a click on Form1's button"
wait_active Form2 || die "Form2 did not become active"
tree=$(window_tree Form2 10) || die "Form2 is not in the accessibility tree"
expect_tree "Form2 as a screen reader walks it" "$FORM2_TREE" "$tree"

step "the teachers window"
choose_teachers
wait_window Form3 5 >/dev/null || die "no window titled Form3 after Alt+I, D"
tree=$(window_tree Form3 10) || die "Form3 is not in the accessibility tree"
expect_tree "Form3 as a screen reader walks it" "$FORM3_TREE" "$tree"
press Return
wait_window_gone Form3 5 || die "Form3 still open after Enter on its button"
wait_active Form2 || die "Form2 is not active again after Form3 was closed"

events="$ARTEFACTS/events.log"
resolver_focused=$'object:state-changed:focused\t1\tpush button\tResolver'

step "Enter on Resolver: the results are announced, the focus stays"
replace_focused_text 1
press Tab
replace_focused_text -3
press Tab
replace_focused_text 2
press Tab
start_event_log "$events"
press Return
expect_true "the results are written into X1" \
  wait_event "$events" $'object:text-changed:insert\t0\ttext\tX1'
expect_true "one notification speaks both results" \
  wait_event "$events" $'object:state-changed:showing\t1\tnotification\tX1 2.000, X2 1.000'
sleep 0.5
expect_eq "notifications shown" 1 "$(grep -c $'^object:state-changed:showing\t1\tnotification' "$events")"
expect_eq "focus changes while solving" "" "$(grep $'^object:state-changed:focused\t1' "$events" || true)"
expect_eq "X2 as the result field holds it" 1.000 "$(press Tab Tab; focused_field_text)"
press shift+Tab shift+Tab
stop_event_log

step "Space on Resolver with the same equation: announced again"
start_event_log "$events"
press space
expect_true "the same results are spoken again" \
  wait_event "$events" $'object:state-changed:showing\t1\tnotification\tX1 2.000, X2 1.000'
stop_event_log
tree=$(window_tree Form2 10) || die "Form2 left the accessibility tree"
expect_tree "Form2 with its last message" "$(form2_tree_after 'X1 2.000, X2 1.000')" "$tree"

step "a fault: the error box speaks, no results are announced"
press shift+Tab shift+Tab shift+Tab
replace_focused_text x
press Tab Tab Tab
start_event_log "$events"
press Return
box=$(wait_error_box 5) || die "no error box after Resolver with 'x' in a"
sleep 0.5
expect_eq "notifications after a fault" "" \
  "$(grep $'^object:state-changed:showing\t1\tnotification' "$events" || true)"
dismiss_error_box "$box" Return || die "the error box did not go away with Enter"
expect_true "the focus is back on Resolver" wait_event "$events" "$resolver_focused"
stop_event_log

step "closing Form1 ends the run with exit code 0"
# shellcheck disable=SC2046
click_at $(close_box_centre "$form1")
wait_program_end 10 || true
expect_eq "exit code after closing Form1" 0 "$program_status"

finish
