# Sourced by the tests that run the real game in a real X server: a folder of the test's own, removed at
# exit with the game and the server, and the two steps every such test takes.
#
# In the sanitizer build, memory errors stay fatal here, but leaks are not looked for: at exit the
# libraries under SDL (libdbus, which SDL never shuts down, and Mesa) keep allocations whose stacks the
# leak checker cannot follow, as they are built without frame pointers. The game's own memory is
# leak-checked by every headless test.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
work=$(mktemp -d)
cleanup() { kill "${gamepid:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# start_xvfb WIDTHxHEIGHT: a private Xvfb on a display number it picks itself, as DISPLAY, once it has
# served a client. Xvfb writes the number as it starts listening; on a busy machine (the sanitizer
# build's run) that and its first answer can each take seconds, so each gets up to 30 s, and a server
# that never answers fails the test by name rather than leaving the game a display it cannot open.
start_xvfb() {
  exec 3>"$work/display"
  # -noreset: by default the server starts itself afresh whenever its last client leaves, and a game
  # started in that moment (after another has quit, or after the check below) finds no display.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start within 30 s"
    exit 1
  fi
  export DISPLAY=":$(cat "$work/display")"
  # A game that cannot connect gives up at once: wait until the server answers a client.
  for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb on $DISPLAY did not answer within 30 s"
  exit 1
}

# wait_for_window [TENTHS]: sets $window to the game's visible window, waiting up to TENTHS tenths of a
# second (default 100); the test fails if none appears.
wait_for_window() {
  window=""
  for _ in $(seq "${1:-100}"); do
    window=$(xdotool search --onlyvisible --classname hoshikuzu 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  echo "no window appeared"
  exit 1
}
