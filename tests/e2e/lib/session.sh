# shellcheck shell=bash
# A private X session for one scenario: its own Xvfb on a free display, a
# window manager in its stock configuration (openbox unless E2E_WM names
# xfwm4, metacity, icewm or fluxbox), a private session bus (or none at all, when a scenario asks), and
# the program under test. E2E_DPI, when set, is the desktop's font resolution
# (Xft.dpi), as a desktop's scaling setting gives it; E2E_DEPTH the screen's
# depth in bits (24 unless set). Everything started here is ended by its
# process id when the scenario exits, however it exits.

E2E_DIR=${E2E_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
xvfb_pid=
wm_pid=
bus_pid=
program_pid=
program_status=
# Further processes a scenario starts (listeners, a screen reader), ended
# first.
helper_pids=()

# descendants PID: the process ids below PID, deepest first.
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    descendants "$child"
    echo "$child"
  done
}

# stop_pid PID: asks PID to end, and ends it after 5 s if it does not (Orca
# may hang on its way out), so that a failed scenario ends promptly.
stop_pid() {
  kill "$1" 2>/dev/null || return 0
  local deadline=$((SECONDS + 5))
  while kill -0 "$1" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

end_session() {
  local pid bus_children=
  [[ -n "$bus_pid" ]] && bus_children=$(descendants "$bus_pid")
  for pid in "${helper_pids[@]}" "$program_pid" $bus_children "$bus_pid" "$wm_pid" "$xvfb_pid"; do
    [[ -n "$pid" ]] && stop_pid "$pid"
  done
  program_pid='' bus_pid='' wm_pid='' xvfb_pid='' helper_pids=()
  [[ "${XDG_RUNTIME_DIR:-}" == /tmp/e2e-runtime.* ]] && rm -rf "$XDG_RUNTIME_DIR"
  return 0
}

# start_session ARTEFACT_DIR [with-session-bus|without-session-bus]:
# screenshots and logs go to ARTEFACT_DIR. Without a session bus there is no
# bus address either, and only openbox (xfwm4 needs the bus).
start_session() {
  ARTEFACTS=$1
  local bus=${2:-with-session-bus}
  case "$bus" in
    with-session-bus) ;;
    without-session-bus) [[ "${E2E_WM:-openbox}" == openbox ]] || die "xfwm4 needs a session bus" ;;
    *) die "start_session: '$bus' is neither with-session-bus nor without-session-bus" ;;
  esac
  mkdir -p "$ARTEFACTS"
  rm -f "$ARTEFACTS"/*.png "$ARTEFACTS"/*.log
  trap end_session EXIT
  trap 'exit 1' INT TERM

  # Short, private and new: the accessibility bus puts its socket here, and
  # socket paths are limited to about 100 bytes.
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/e2e-runtime.XXXXXX)
  export XDG_RUNTIME_DIR
  # An empty user configuration: the window manager runs with the settings
  # its package ships, whatever the account running the tests has set up.
  XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config XDG_CACHE_HOME=$XDG_RUNTIME_DIR/cache
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
  export XDG_CONFIG_HOME XDG_CACHE_HOME

  local display_file="$ARTEFACTS/display"
  : >"$display_file"
  Xvfb -displayfd 3 -screen 0 "1280x1024x${E2E_DEPTH:-24}" -dpi 96 -nolisten tcp -noreset \
    3>"$display_file" >"$ARTEFACTS/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    [[ -s "$display_file" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || die "Xvfb did not start; see $ARTEFACTS/xvfb.log"
    sleep 0.05
  done
  [[ -s "$display_file" ]] || die "Xvfb reported no display within 5 s"
  DISPLAY=":$(tr -d '\n' <"$display_file")"
  export DISPLAY

  # As xrdb stores it: name, colon, tab, value.
  [[ -z "${E2E_DPI:-}" ]] ||
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:"$'\t'"$E2E_DPI"$'\n' ||
    die "could not set the desktop's font resolution to $E2E_DPI"

  # The bus first: a desktop session has it before its window manager, and
  # xfwm4 reads its settings through it.
  if [[ "$bus" == with-session-bus ]]; then
    start_session_bus
  else
    unset DBUS_SESSION_BUS_ADDRESS
  fi
  start_window_manager "${E2E_WM:-openbox}"
  settle_keyboard
  note "X session on $DISPLAY (Xvfb $xvfb_pid, depth ${E2E_DEPTH:-24}, ${E2E_WM:-openbox} $wm_pid, session bus ${bus_pid:-none}${E2E_DPI:+, Xft.dpi $E2E_DPI})"
}

# start_window_manager NAME: openbox, xfwm4, metacity, icewm or fluxbox, as
# their packages configure them; waits until it manages the screen.
start_window_manager() {
  case "$1" in
    openbox) openbox --sm-disable >"$ARTEFACTS/wm.log" 2>&1 & ;;
    xfwm4) xfwm4 --sm-client-disable >"$ARTEFACTS/wm.log" 2>&1 & ;;
    metacity) metacity --sm-disable >"$ARTEFACTS/wm.log" 2>&1 & ;;
    icewm) icewm >"$ARTEFACTS/wm.log" 2>&1 & ;;
    fluxbox) fluxbox >"$ARTEFACTS/wm.log" 2>&1 & ;;
    *) die "unknown window manager '$1' (E2E_WM: openbox, xfwm4, metacity, icewm or fluxbox)" ;;
  esac
  wm_pid=$!
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      [[ "$1" != fluxbox ]] || dismiss_wallpaper_message
      return 0
    fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
  done
  die "$1 did not take over display $DISPLAY; see $ARTEFACTS/wm.log"
}

# The tests type through XTEST's own keyboard, not the one Xvfb starts with.
# The first key from it makes the server switch keyboards and announce a new
# key map; window managers then drop and take again their key bindings, and
# a shortcut pressed meanwhile (Alt+F4) reaches the program instead. A
# user's desktop has its keyboard in place before any window opens: the
# switch is made here, before the program starts.
settle_keyboard() {
  xdotool key shift
  sleep 0.5
}

# fluxbox's stock start-up sets the wallpaper with fbsetbg, which finds no
# wallpaper setter on a bare Xvfb and says so in an xmessage window that
# appears a moment later, over the middle of the screen, and takes the
# focus. A user would dismiss it first; so does the session.
dismiss_wallpaper_message() {
  local deadline=$((SECONDS + 5)) id
  while ((SECONDS < deadline)); do
    id=$(xdotool search --onlyvisible --class '^Xmessage$' 2>/dev/null | head -n 1 || true)
    if [[ -n "$id" ]]; then
      xdotool windowkill "$id" 2>/dev/null || true
      return 0
    fi
    sleep 0.1
  done
}

# A private session bus: through it the accessibility bus starts on demand,
# which lets the scenarios read the error box as a screen reader does.
start_session_bus() {
  /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    die "the accessibility client library is missing (Debian packages python3-gi, gir1.2-atspi-2.0)"
  dbus-daemon --session --fork --print-address=3 --print-pid=4 \
    3>"$ARTEFACTS/bus-address" 4>"$ARTEFACTS/bus-pid" 2>"$ARTEFACTS/bus.log" ||
    die "no session bus; see $ARTEFACTS/bus.log"
  bus_pid=$(tr -d '\n' <"$ARTEFACTS/bus-pid")
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$ARTEFACTS/bus-address")
}

# start_program PROGRAM [NAME=VALUE...]: the program with a clean, real
# X11 environment plus the given variables (a locale, say).
start_program() {
  local program=$1
  shift
  [[ -f "$program" && -x "$program" ]] || die "no program to start at '$program'"
  env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_ENABLE_HIGHDPI_SCALING -u SESSION_MANAGER \
    LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" \
    "$program" >>"$ARTEFACTS/program.log" 2>&1 &
  program_pid=$!
  program_status=
  note "started $program (pid $program_pid) $*"
}

program_running() { [[ -n "$program_pid" ]] && kill -0 "$program_pid" 2>/dev/null; }

# wait_program_end SECONDS: sets program_status to the exit code, or to
# "running" when the program is still there after SECONDS.
# shellcheck disable=SC2034 # the scenarios read program_status
wait_program_end() {
  local deadline=$((SECONDS + $1))
  while program_running && ((SECONDS < deadline)); do sleep 0.05; done
  if program_running; then
    program_status=running
    return 1
  fi
  program_status=0
  wait "$program_pid" || program_status=$?
  program_pid=
}
