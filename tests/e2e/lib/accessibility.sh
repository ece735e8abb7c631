# shellcheck shell=bash disable=SC2154 # program_pid comes from session.sh
# What a screen reader learns about a window of the program: one
# "role<TAB>name<TAB>text<TAB>x y width height" line per element, from the
# accessibility tree. Qt puts a window in the tree shortly after showing it,
# so this waits a little for it.

# window_nodes TITLE [SECONDS]
window_nodes() {
  local deadline=$((SECONDS + ${2:-5})) nodes
  while :; do
    nodes=$(/usr/bin/python3 "$E2E_DIR/atspi_texts.py" "$program_pid" "$1" 2>/dev/null) &&
      [[ -n "$nodes" ]] && { printf '%s\n' "$nodes"; return 0; }
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# window_tree TITLE [SECONDS]: the window as a screen reader walks it (see
# atspi_tree.py), once the program has put it in the tree.
window_tree() {
  local deadline=$((SECONDS + ${2:-5})) tree
  while :; do
    tree=$(/usr/bin/python3 "$E2E_DIR/atspi_tree.py" "$program_pid" "$1" 2>/dev/null) &&
      [[ -n "$tree" ]] && { printf '%s\n' "$tree"; return 0; }
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# shown_names TITLE ROLE: the names of the window's nodes of that role (a
# label's is its text), top to bottom and left to right on the screen, one
# per line; nothing when the window is not in the tree.
shown_names() {
  local nodes
  nodes=$(window_nodes "$1") || return 0
  awk -F'\t' -v role="$2" '$1 == role { split($4, r, " "); printf "%d\t%d\t%s\n", r[2], r[1], $2 }' <<<"$nodes" |
    sort -t$'\t' -k1,1n -k2,2n | cut -f3-
}

# expect_tree WHAT EXPECTED ACTUAL: the whole tree, with a line-by-line
# difference when it is not the expected one.
expect_tree() {
  if [[ "$2" == "$3" ]]; then
    printf '  ok   %s (%d nodes)\n' "$1" "$(wc -l <<<"$3")"
  else
    printf '  FAIL %s; difference (- expected, + actual):\n' "$1"
    { diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") || true; } |
      sed -n 's/^</         -/p; s/^>/         +/p'
    failures=$((failures + 1))
  fi
}

# Events a screen reader hears from the program (atspi_events.py), written
# to a file while they come.
event_log_pid=

# start_event_log FILE: returns once the listener is registered with the
# accessibility bus and the program has had time to learn of it.
start_event_log() {
  : >"$1"
  /usr/bin/python3 "$E2E_DIR/atspi_events.py" "$program_pid" 60 >"$1" 2>&1 &
  event_log_pid=$!
  helper_pids+=("$event_log_pid")
  local deadline=$((SECONDS + 10))
  until grep -qx listening "$1"; do
    if ((SECONDS >= deadline)) || ! kill -0 "$event_log_pid" 2>/dev/null; then
      die "the accessibility event listener did not start; see $1"
    fi
    sleep 0.05
  done
  sleep 1
}

stop_event_log() {
  [[ -n "$event_log_pid" ]] || return 0
  if kill "$event_log_pid" 2>/dev/null; then wait "$event_log_pid" 2>/dev/null || true; fi
  event_log_pid=
  return 0
}

# wait_event FILE LINE [SECONDS]: LINE (type<TAB>detail<TAB>role<TAB>name)
# shows up in the log.
wait_event() {
  local deadline=$((SECONDS + ${3:-5}))
  until grep -qxF -- "$2" "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# expect_accessible_places TITLE WINDOW_ID SHOT_NAME [ROLE=LEAST,...]: the
# places the accessibility tree gives the window's objects are where a
# screenshot shows them, in the screen's pixels, and at least LEAST objects
# of each ROLE are in sight to check (see atspi_geometry.py); one check.
expect_accessible_places() {
  local shot out status=0 x y w h
  shot=$(screenshot "$3")
  convert "$shot" "${shot%.png}.ppm" || die "could not convert $shot"
  read -r x y w h < <(client_geometry "$2")
  out=$(/usr/bin/python3 "$E2E_DIR/atspi_geometry.py" "$program_pid" "$1" "${shot%.png}.ppm" "$x $y $w $h" "${4:-}") ||
    status=$?
  rm -f "${shot%.png}.ppm"
  printf '%s\n' "$out" | sed 's/^  /       /'
  expect_eq "$1's objects where they are drawn (failures)" 0 "$status"
}

# focused_nodes TITLE: the window's nodes in the focused state (see
# atspi_focused.py), once the window is in the tree.
focused_nodes() {
  window_nodes "$1" >/dev/null || return 1
  /usr/bin/python3 "$E2E_DIR/atspi_focused.py" "$program_pid" "$1"
}

# wait_agreed_active TITLE [SECONDS]: the window manager (_NET_ACTIVE_WINDOW)
# takes TITLE for active and it lies highest of the program's windows; then
# the program itself takes it for active (as it tells a screen reader, at two
# looks in a row); and the manager still does. Some managers change their
# mind a moment later.
wait_agreed_active() {
  local deadline=$((SECONDS + ${2:-5})) program
  until active_and_highest "$1"; do
    if ((SECONDS >= deadline)); then
      note "active for the manager: '$(active_title)'; highest: '$(top_title Form1 Form2 Form3)'"
      return 1
    fi
    sleep 0.05
  done
  if ! program=$(/usr/bin/python3 "$E2E_DIR/atspi_active.py" "$program_pid" "$1" \
    $((deadline > SECONDS ? deadline - SECONDS : 1)) 2>&1); then
    note "active for the program: '$program'"
    return 1
  fi
  active_and_highest "$1" && return 0
  note "after the program agreed, active for the manager: '$(active_title)'; highest: '$(top_title Form1 Form2 Form3)'"
  return 1
}
