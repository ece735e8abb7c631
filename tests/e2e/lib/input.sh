# shellcheck shell=bash
# Real input through the X server (XTest, as a keyboard and a mouse would give
# it) and reading back what a control shows through the clipboard.

press() { xdotool key --delay 30 "$@"; }

type_text() {
  [[ -z "$1" ]] || xdotool type --delay 20 -- "$1"
}

# click_at X Y: a left click at a screen point. The server handles the move
# before the click; "mousemove --sync" would hang when the pointer is already
# there.
click_at() {
  xdotool mousemove "$1" "$2" click 1
}

# The clipboard starts each read holding a marker, so that copying an empty
# selection (which leaves the clipboard as it was) reads as an empty text.
readonly clipboard_marker='<e2e: nothing copied>'

clipboard_text() { xclip -selection clipboard -o 2>/dev/null || true; }

clear_clipboard() {
  # xclip stays behind to serve the marker: it must not hold our output open.
  printf '%s' "$clipboard_marker" | xclip -selection clipboard -i >/dev/null 2>&1
}

# wait_clipboard [SECONDS]: prints what was copied since clear_clipboard, or
# nothing after SECONDS.
wait_clipboard() {
  local deadline=$(($(date +%s%N) + ${1:-1} * 1000000000)) text
  while :; do
    text=$(clipboard_text)
    [[ "$text" != "$clipboard_marker" ]] && { printf '%s' "$text"; return 0; }
    (($(date +%s%N) < deadline)) || return 0
    sleep 0.03
  done
}

# focused_field_text: the whole text of the focused edit box (Ctrl+A, Ctrl+C).
focused_field_text() {
  clear_clipboard
  press ctrl+a ctrl+c
  wait_clipboard 1
}

# replace_focused_text TEXT: selects all of the focused field and types TEXT.
replace_focused_text() {
  press ctrl+a BackSpace
  type_text "$1"
}
