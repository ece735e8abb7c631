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
