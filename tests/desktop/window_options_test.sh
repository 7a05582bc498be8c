#!/usr/bin/env bash
# The game's command line and window in a real X server (Xvfb, with no window manager): --version,
# --help and refusals; --scale, lowered to fit the screen; a window that can be resized; Alt+Enter covering
# the whole screen; a recording that cannot be written.
#   window_options_test.sh GAME
set -euo pipefail
game=$1
source "$(dirname "$0")/x_session.sh"
fail() { echo "$*"; exit 1; }

# The command line, without any display.
[ "$("$game" --version)" = "hoshikuzu 1.0.0" ] || fail "--version printed: $("$game" --version)"
"$game" --help | grep -q -- "--record FILE" || fail "--help lists no --record"
for bad in "--bogus" "--scale 0" "--scale" "stage2" "--record"; do
  status=0
  # shellcheck disable=SC2086  # each case is several words on purpose
  "$game" $bad >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 2 ] || fail "'$bad' exited with $status, not 2"
  [ "$(wc -l <"$work/err")" -eq 2 ] && [ ! -s "$work/out" ] || fail "'$bad' did not say a reason and help: $(cat "$work/err")"
  [ "$(head -c 11 "$work/err")" = "hoshikuzu: " ] && [ "$(tail -1 "$work/err")" = "Try 'hoshikuzu --help'." ] ||
    fail "'$bad' said: $(cat "$work/err")"
done
status=0
"$game" --record /nonexistent-folder/game.txt 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q "cannot write the recording" "$work/err" || fail "unwritable recording: $status $(cat "$work/err")"

# A display that is named but does not answer is named in the error.
status=0
DISPLAY=:9999 SDL_AUDIODRIVER=dummy "$game" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && grep -q "the display :9999 does not answer" "$work/err" || fail "dead display: $status $(cat "$work/err")"
# An empty name names no display: one plain line, nothing from the libraries tried.
status=0
DISPLAY= WAYLAND_DISPLAY= SDL_AUDIODRIVER=dummy "$game" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] && [ "$(cat "$work/err")" = "hoshikuzu: cannot open a window: no display found (is DISPLAY or WAYLAND_DISPLAY set?)" ] ||
  fail "empty DISPLAY: $status $(cat "$work/err")"

start_xvfb 1280x1024

# start_game ARGS...: starts the game and sets $window.
start_game() {
  SDL_AUDIODRIVER=dummy "$game" "$@" &
  gamepid=$!
  wait_for_window
  # Opening an OpenGL renderer may make the window anew: look again once the game has settled.
  sleep 1
  window=$(xdotool search --onlyvisible --classname hoshikuzu | head -1)
}
quit_game() {
  xdotool windowfocus --sync "$window" key q
  wait "$gamepid" || fail "the game exited with $?"
}
# expect_geometry X Y WIDTH HEIGHT
expect_geometry() {
  local info
  for _ in $(seq 20); do
    info=$(xwininfo -id "$window")
    if echo "$info" | grep -q "Absolute upper-left X:  $1\$" && echo "$info" | grep -q "Absolute upper-left Y:  $2\$" &&
       echo "$info" | grep -q "Width: $3\$" && echo "$info" | grep -q "Height: $4\$"; then
      return
    fi
    sleep 0.1
  done
  fail "expected $3 x $4 at $1, $2: $info"
}

start_game --scale 2
expect_geometry 0 32 1280 960
# The window can be resized, never below the picture's own size.
xprop -id "$window" WM_NORMAL_HINTS | grep -q "minimum size: 640 by 480" || fail "$(xprop -id "$window" WM_NORMAL_HINTS)"
xdotool windowsize "$window" 900 700
expect_geometry 0 32 900 700
quit_game

# With no window manager to do it, fullscreen still covers the screen, and comes back.
start_game
expect_geometry 320 272 640 480
xdotool windowfocus --sync "$window" key alt+Return
expect_geometry 0 0 1280 1024
xdotool key alt+Return
expect_geometry 320 272 640 480
quit_game

start_game --fullscreen
expect_geometry 0 0 1280 1024
quit_game

# A scale too large for the screen is lowered to the largest that fits, with a word why.
start_game --scale 3 2>"$work/err"
expect_geometry 0 32 1280 960
quit_game
[ "$(cat "$work/err")" = "hoshikuzu: --scale 3 does not fit the screen (1280 x 1024 free): the window opens at --scale 2" ] ||
  fail "--scale 3 said: $(cat "$work/err")"

# A recording that cannot be written is said at once, the game plays on, and the exit status tells it;
# so is a step log that cannot be written at exit.
HOSHIKUZU_STEP_LOG=/dev/full start_game --record /dev/full 2>"$work/err"
xdotool windowfocus --sync "$window" key s
sleep 0.5
xdotool windowfocus --sync "$window" key q
status=0
wait "$gamepid" || status=$?
expected="hoshikuzu: cannot write the recording /dev/full: No space left on device
hoshikuzu: cannot write the step log /dev/full: No space left on device"
[ "$status" -eq 1 ] && [ "$(cat "$work/err")" = "$expected" ] || fail "--record /dev/full: $status $(cat "$work/err")"
