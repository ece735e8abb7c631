# shellcheck shell=bash disable=SC2154 # bus_pid comes from session.sh
# A private Wayland session for one scenario, with no X server at all:
# weston on its headless back end (no screen, no input devices) with its own
# runtime directory and socket name, and a private session bus for the
# accessibility bus. Builds on session.sh: weston stands where the window
# manager does, so end_session ends it with the rest.

# start_wayland_session ARTEFACT_DIR
start_wayland_session() {
  ARTEFACTS=$1
  mkdir -p "$ARTEFACTS"
  rm -f "$ARTEFACTS"/*.png "$ARTEFACTS"/*.log
  trap end_session EXIT
  trap 'exit 1' INT TERM
  command -v weston >/dev/null || die "weston is not installed (tools/install-dependencies --for-tests)"

  unset DISPLAY
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/e2e-runtime.XXXXXX)
  XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config XDG_CACHE_HOME=$XDG_RUNTIME_DIR/cache
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
  export XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_CACHE_HOME

  WAYLAND_DISPLAY=e2e-weston
  weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 \
    >"$ARTEFACTS/weston.log" 2>&1 &
  wm_pid=$!
  # Up once its socket accepts a client.
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    kill -0 "$wm_pid" 2>/dev/null || die "weston ended at start-up; see $ARTEFACTS/weston.log"
    /usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])' \
      "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" 2>/dev/null && break
    sleep 0.05
  done
  ((tries < 200)) || die "weston did not listen at $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY within 10 s; see $ARTEFACTS/weston.log"
  export WAYLAND_DISPLAY
  start_session_bus
  note "Wayland session $WAYLAND_DISPLAY (weston $wm_pid, headless), session bus $bus_pid, no X server"
}
