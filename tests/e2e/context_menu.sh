#!/usr/bin/env bash
# Qt's own texts speak the user's language: under es_AR.UTF-8 the context
# menu of the solver's entry field lists its commands in Spanish, as a screen
# reader announces them, shortcuts included; the window's own texts are
# Spanish anyway.
#
# Usage: context_menu.sh PROGRAM ARTEFACT_DIR
set -euo pipefail
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/all.sh
source "$E2E_DIR/lib/all.sh"

program=$1
locale=es_AR.UTF-8
locale -a 2>/dev/null | grep -qix es_AR.utf8 ||
  die "locale $locale is not generated (tools/install-dependencies --for-tests generates it)"
[[ -f /usr/share/qt6/translations/qtbase_es.qm ]] ||
  die "Qt's Spanish texts are missing (Debian package qt6-translations-l10n)"

readonly SPANISH_ITEMS=$'Deshacer\tControl+Z
Rehacer\tControl+Mayúsculas+Z
Cortar\tControl+X
Copiar\tControl+C
Pegar\tControl+V
Borrar
Seleccionar todo\tControl+A'

start_session "$2"
start_program "$program" LANG="$locale" LC_ALL="$locale"

form1=$(wait_window Form1 15) || die "no visible window titled Form1 within 15 s"
show_solver_by_click "$form1" >/dev/null || die "no window titled Form2 after a click on Form1's button"
wait_active Form2 || die "Form2 did not become active"

step "the context menu key in Ent_a opens Qt's menu, in Spanish"
type_text "1,5"
# The accessibility bus starts on demand: the listener below joins it only
# once the program is known to be there.
window_nodes Form2 15 >/dev/null || die "Form2 is not in the accessibility tree within 15 s"
menu_file=$ARTEFACTS/context-menu.txt
/usr/bin/python3 "$E2E_DIR/atspi_menu.py" "$program_pid" 40 >"$menu_file" 2>&1 &
listener=$!
# Joining the bus takes a while on a busy machine: wait for the listener to
# say so, as long as it runs (it gives up after its own 40 s).
listening_deadline=$((SECONDS + 60))
until grep -qx ready "$menu_file"; do
  kill -0 "$listener" 2>/dev/null || break
  ((SECONDS < listening_deadline)) || break
  sleep 0.05
done
grep -qx ready "$menu_file" || die "the accessibility listener did not start; see $menu_file"
# The program learns of a new listener some time after it registered, and
# announces nothing before: a menu that went unheard is closed and opened again.
for ((tries = 1; tries <= 10; tries++)); do
  press Menu
  for ((tick = 0; tick < 60; tick++)); do
    kill -0 "$listener" 2>/dev/null || break 2
    sleep 0.05
  done
  note "menu opened $tries time(s), not heard yet"
  press Escape
  sleep 0.2
done
wait "$listener" || die "no context menu showed; see $menu_file"
screenshot context-menu >/dev/null
expect_eq "the context menu's items" "$SPANISH_ITEMS" "$(sed 1d "$menu_file")"

step "Esc closes the menu and leaves the field as it was"
press Escape
expect_true "Form2 is active again" wait_active Form2
expect_eq "Ent_a after the menu" "1,5" "$(focused_field_text)"
finish
