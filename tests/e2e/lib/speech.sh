# shellcheck shell=bash disable=SC2154 # ARTEFACTS and XDG_RUNTIME_DIR come from session.sh
# The screen reader Orca, running in the scenario's session, speaking
# through a speech-dispatcher of the scenario's own whose one output module
# writes each utterance, as the synthesizer would receive it, as a line of
# $ARTEFACTS/spoken.txt instead of sounding it (no sound card here).

orca_pid=
speech_pid=

# start_speech: the speech server on the session's usual socket.
start_speech() {
  if ! command -v orca >/dev/null || ! command -v speech-dispatcher >/dev/null; then
    die "the screen reader is missing (Debian packages orca, speech-dispatcher)"
  fi
  local conf="$ARTEFACTS/speech-dispatcher"
  SPOKEN="$ARTEFACTS/spoken.txt"
  rm -rf "$conf"
  mkdir -p "$conf/modules" "$XDG_RUNTIME_DIR/speech-dispatcher"
  : >"$SPOKEN"
  # The module runs its command with the utterance in $DATA; the server
  # insists on a sound output even for a module that plays nothing, and
  # ALSA's null device is one that needs no hardware.
  cat >"$conf/speechd.conf" <<CONF
LogLevel 3
LogDir "$conf"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "text-file" "sd_generic" "text-file.conf"
DefaultModule text-file
CONF
  cat >"$conf/modules/text-file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\\\$DATA\\' >> $SPOKEN"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "es" "es" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "es" "MALE1" "es"
CONF
  speech-dispatcher --run-single --timeout 0 --config-dir "$conf" \
    --communication-method unix_socket --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
    >"$ARTEFACTS/speech-dispatcher.log" 2>&1 &
  speech_pid=$!
  helper_pids+=("$speech_pid")
  local deadline=$((SECONDS + 10))
  until [[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ]]; do
    if ((SECONDS >= deadline)) || ! kill -0 "$speech_pid" 2>/dev/null; then
      die "speech-dispatcher did not start; see $ARTEFACTS/speech-dispatcher.log and $conf"
    fi
    sleep 0.05
  done
}

# start_orca: Orca with preferences of its own (its defaults), once it has
# said that it is on. It may not start a speech server of its own.
start_orca() {
  SPEECHD_CMD=/bin/false orca --debug-file "$ARTEFACTS/orca-debug.txt" --user-prefs "$ARTEFACTS/orca-preferences" \
    >"$ARTEFACTS/orca.log" 2>&1 &
  orca_pid=$!
  helper_pids=("$orca_pid" "${helper_pids[@]}")
  wait_spoken "Screen reader on." 30 || die "Orca said nothing within 30 s; see $ARTEFACTS/orca.log"
}

# stop_orca: Orca may hang on its way out; it is given two seconds.
stop_orca() {
  [[ -n "$orca_pid" ]] || return 0
  kill "$orca_pid" 2>/dev/null || true
  local deadline=$((SECONDS + 2))
  while kill -0 "$orca_pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
  kill -KILL "$orca_pid" 2>/dev/null || true
  wait "$orca_pid" 2>/dev/null || true
  orca_pid=
}

# spoken_mark: the number of utterances so far, to look at what follows.
spoken_mark() { wc -l <"$SPOKEN"; }

# spoken_since MARK: the utterances after MARK, one per line.
spoken_since() { tail -n +$(($1 + 1)) "$SPOKEN"; }

# wait_spoken LINE [SECONDS] [MARK]: Orca says LINE (after MARK).
wait_spoken() {
  local deadline=$((SECONDS + ${2:-10}))
  until spoken_since "${3:-0}" | grep -qxF -- "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
