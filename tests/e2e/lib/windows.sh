# shellcheck shell=bash
# Finding the program's top-level windows and measuring them as a person sees
# them: the outer rectangle, window manager frame included, and how the
# window manager stacks and shows them.

# find_window TITLE: id of a visible window with exactly that title, or nothing.
find_window() {
  { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; } | head -n 1
}

# wait_window TITLE [SECONDS]: prints the window id; fails on timeout, or at
# once when the program under test has ended.
wait_window() {
  local deadline=$((SECONDS + ${2:-10})) id
  while :; do
    id=$(find_window "$1")
    [[ -n "$id" ]] && { printf '%s\n' "$id"; return 0; }
    ((SECONDS < deadline)) || return 1
    # shellcheck disable=SC2154 # program_pid comes from session.sh
    [[ -z "${program_pid:-}" ]] || kill -0 "$program_pid" 2>/dev/null || return 1
    sleep 0.05
  done
}

# wait_window_gone TITLE [SECONDS]
wait_window_gone() {
  local deadline=$((SECONDS + ${2:-10}))
  while [[ -n "$(find_window "$1")" ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

active_title() {
  xdotool getactivewindow getwindowname 2>/dev/null || true
}

# wait_active TITLE [SECONDS]: the window manager reports it as active.
wait_active() {
  local deadline=$((SECONDS + ${2:-5}))
  while [[ "$(active_title)" != "$1" ]]; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# client_geometry ID: "x y width height" of the window's own area on screen.
client_geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ { x = $NF }
    /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF }
    /^ *Height:/ { h = $NF }
    END { print x, y, w, h }'
}

# frame_extents ID: "left right top bottom" added by the window manager.
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null |
    awk -F' = ' '/=/ { gsub(/,/, "", $2); print $2; found = 1 } END { if (!found) print "0 0 0 0" }'
}

# outer_geometry ID: "x y width height" of the window with its frame.
outer_geometry() {
  local x y w h left right top bottom
  read -r x y w h < <(client_geometry "$1")
  read -r left right top bottom < <(frame_extents "$1")
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# wait_outer_geometry ID EXPECTED [SECONDS]: the window manager may still be
# placing the window when it first becomes visible; prints the last geometry.
wait_outer_geometry() {
  local deadline=$((SECONDS + ${3:-3})) geometry
  while :; do
    geometry=$(outer_geometry "$1")
    [[ "$geometry" == "$2" ]] && break
    ((SECONDS < deadline)) || break
    sleep 0.05
  done
  printf '%s\n' "$geometry"
}

# frame_of ID: the window manager's frame around a client window.
frame_of() {
  local window=$1 info
  while info=$(xwininfo -children -id "$window" 2>/dev/null | grep 'Parent window id:') &&
    [[ "$info" != *"(the root window)"* ]]; do
    window=$(awk '{ print $4 }' <<<"$info")
  done
  printf '%s\n' "$window"
}

# close_box_centre ID: screen point "x y" of the close button in the window's
# frame. openbox and xfwm4 draw each title-bar button as a small window of
# its own in the title bar, above the client area; in their stock layouts the
# close button is the right-most one.
close_box_centre() {
  local client_top
  read -r _ client_top _ _ < <(client_geometry "$1")
  xwininfo -tree -id "$(frame_of "$1")" | awk -v client_top="$client_top" '
    NF >= 2 && $NF ~ /^\+-?[0-9]+\+-?[0-9]+$/ && $(NF - 1) ~ /^[0-9]+x[0-9]+\+/ {
      split($(NF - 1), size, /[x+]/)
      position = substr($NF, 2)
      split(position, at, "+")
      if (size[1] >= 10 && size[1] <= 40 && size[2] >= 10 && size[2] <= 40 &&
          at[2] + size[2] <= client_top && (!found || at[1] > x)) {
        found = 1; x = at[1]; y = at[2]; w = size[1]; h = size[2]
      }
    }
    END { if (found) print x + int(w / 2), y + int(h / 2) }'
}

# drag_corner ID DX DY: drags the bottom-right corner of the window's frame
# by DX, DY pixels, as a user resizes a window: in steps, with pauses, since
# the window manager takes the press and each move in its own time.
drag_corner() {
  local x y width height step
  read -r x y width height < <(outer_geometry "$1")
  x=$((x + width - 2)) y=$((y + height - 2))
  xdotool mousemove "$x" "$y"
  sleep 0.1
  xdotool mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    sleep 0.05
    xdotool mousemove $((x + $2 * step / 8)) $((y + $3 * step / 8))
  done
  sleep 0.1
  xdotool mouseup 1
}

# stacked_windows: the window manager's client windows from the bottom of
# the stacking order to its top, one id per line, as the X server stacks
# their frames (some managers keep _NET_CLIENT_LIST_STACKING in the order the
# windows were mapped). xwininfo lists the root's children top first, each
# with its descendants indented below it.
stacked_windows() {
  xwininfo -root -tree | awk -v clients=" $(xprop -root _NET_CLIENT_LIST | sed -e 's/.*#//' -e 's/,/ /g') " '
    $1 ~ /^0x[0-9a-f]+$/ {
      indent = index($0, "0x")
      if (top_indent == 0 || indent < top_indent) top_indent = indent
      n++; line_indent[n] = indent; line_id[n] = $1
    }
    END {
      for (i = 1; i <= n; i++) {
        if (line_indent[i] == top_indent) { top = line_id[i]; tops++; order[tops] = top }
        if (index(clients, " " line_id[i] " ")) client_of[top] = line_id[i]
      }
      for (i = tops; i >= 1; i--) if (order[i] in client_of) print client_of[order[i]]
    }'
}

# stacked_titles: the titles of stacked_windows, lowest first.
stacked_titles() {
  local id
  for id in $(stacked_windows); do
    xdotool getwindowname "$id" 2>/dev/null || echo "?"
  done
}

# top_title TITLE...: of the given titles, the one highest in the stacking
# order.
top_title() {
  local titles=" $* " top='' title
  while IFS= read -r title; do
    [[ "$titles" == *" $title "* ]] && top=$title
  done < <(stacked_titles)
  printf '%s\n' "$top"
}

# net_wm_state ID: the window's _NET_WM_STATE atoms, separated by spaces.
net_wm_state() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= *//p' | tr -d ','
}

# is_minimised ID: the window manager keeps the window iconic.
is_minimised() {
  xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'
}

# is_shown ID: mapped and not iconic, as a person would see it.
is_shown() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' && ! is_minimised "$1"
}

# window_desktop ID: the workspace the window manager keeps the window on
# (_NET_WM_DESKTOP), or nothing.
window_desktop() {
  xprop -id "$1" _NET_WM_DESKTOP 2>/dev/null | sed -n 's/.*= *//p'
}

# current_desktop: the workspace shown (_NET_CURRENT_DESKTOP).
current_desktop() {
  xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | sed -n 's/.*= *//p'
}

# desktop_count: the number of workspaces (_NET_NUMBER_OF_DESKTOPS).
desktop_count() {
  xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | sed -n 's/.*= *//p'
}

# send_to_desktop ID N: asks the window manager to move the window to
# workspace N, as a pager does (a _NET_WM_DESKTOP message to the root).
send_to_desktop() {
  xdotool set_desktop_for_window "$1" "$2"
}

# has_urgency_hint ID: the urgency flag (bit 8) of the window's WM_HINTS.
has_urgency_hint() {
  local flags
  flags=$(xprop -id "$1" -notype -f WM_HINTS 32i ' $0\n' WM_HINTS 2>/dev/null | awk '{ print $2 }')
  [[ -n "$flags" ]] && (((flags & 256) != 0))
}

# wm_supports ATOM: the window manager lists the atom in _NET_SUPPORTED.
wm_supports() {
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -qw "$1"
}

# wait_until SECONDS COMMAND...: until the command succeeds.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# is_highest TITLE: of the program's windows, TITLE lies highest.
is_highest() { [[ "$(top_title Form1 Form2 Form3)" == "$1" ]]; }

# active_and_highest TITLE: the window manager takes TITLE for active and it
# lies highest of the program's windows.
active_and_highest() { [[ "$(active_title)" == "$1" ]] && is_highest "$1"; }
