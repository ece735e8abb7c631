# shellcheck shell=bash disable=SC2154 # program_pid comes from session.sh
# The error report as a person meets it: a further window of the program that
# is none of its three forms, its title, its text and its OK button. The text
# is read as a screen reader reads it, from the accessibility tree (Qt's
# message box offers no copy of itself outside Windows).

# wait_error_box [SECONDS]: prints the id of a visible window of the program that is
# not one of its forms; fails when none shows up in time.
wait_error_box() {
  local deadline=$((SECONDS + ${1:-5})) id
  while :; do
    for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
      case "$(xdotool getwindowname "$id" 2>/dev/null)" in
        Form1 | Form2 | Form3 | '') ;;
        *) printf '%s\n' "$id"; return 0 ;;
      esac
    done
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# The box's message and its buttons, from window_nodes.
box_message() { awk -F'\t' '$1 == "label" && $2 != "" { print $2; exit }' <<<"$1"; }
box_buttons() { awk -F'\t' '$1 == "push button" { printf "%s%s", sep, $2; sep = " " }' <<<"$1"; }

# dismiss_error_box ID KEY: presses KEY (Return, Escape, space) in the box
# and waits until it has gone.
dismiss_error_box() {
  press "$2"
  local deadline=$((SECONDS + 5))
  while xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | grep -qx "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# expect_error_box WHAT MESSAGE KEY: an error box titled "Resolvente" shows
# MESSAGE and goes away with KEY. Its one button is Qt's own, in the program's
# language: ERROR_BOX_BUTTON, "OK" unless a scenario says otherwise.
expect_error_box() {
  local box nodes
  if ! box=$(wait_error_box 5); then
    expect_eq "$1: error box" "a window titled Resolvente" "no new window within 5 s"
    return 0
  fi
  local title
  title=$(xdotool getwindowname "$box")
  expect_eq "$1: error box title" Resolvente "$title"
  if nodes=$(window_nodes "$title"); then
    expect_eq "$1: error box text" "$2" "$(box_message "$nodes")"
    expect_eq "$1: error box buttons" "${ERROR_BOX_BUTTON:-OK}" "$(box_buttons "$nodes")"
  else
    expect_eq "$1: error box in the accessibility tree" "the box" "not found"
  fi
  expect_true "$1: error box is the active window" wait_active "$title"
  dismiss_error_box "$box" "$3" || die "$1: the error box did not close on $3"
}
