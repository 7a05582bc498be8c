#!/usr/bin/env bash
# The game's message boxes in a real X window (Xvfb, with only its default fonts): started without a
# sound device, the game shows its first box, drawn in its own font; the screenshot must match the
# reference drawing. Enter answers it, a click on OK the second, Enter the third (no sound device, in
# plain words), and the game then runs; a close request while a box is up ends the program at once,
# without the second box.
#   message_box_test.sh GAME TESTS
set -euo pipefail
game=$1
tests=$2
source "$(dirname "$0")/x_session.sh"

start_xvfb 1024x768

start_game() {
  SDL_AUDIODRIVER=no-such-driver "$game" 2>"$work/err" &
  gamepid=$!
  wait_for_window 300
}

# The screenshot of the window, compared with the reference drawing by the test binary; a loaded
# machine may take a while to show the box, so a few tries. The window first found may be replaced
# while the game tries its ways of presenting: then the new one is looked up.
expect_screen() {
  for _ in $(seq 20); do
    if ! xwd -silent -id "$window" >"$work/screen.xwd" 2>/dev/null; then
      sleep 0.5
      wait_for_window 300
      continue
    fi
    HOSHIKUZU_BOX_SCREENSHOT="$work/screen.xwd" \
      HOSHIKUZU_BOX_SCREENSHOT_PNG="${HOSHIKUZU_KEEP_SCREENSHOT:-$work/screen.png}" \
      "$tests" --gtest_also_run_disabled_tests --gtest_filter="$1" >"$work/compare" 2>&1 && return 0
    sleep 0.5
  done
  cat "$work/compare"
  exit 1
}

lit() { xwd -silent -id "$window" | tail -c 1228800 | tr -d '\000' | wc -c; }

# Waits up to 10 s for the window's lit bytes to pass the test "$1" (such as "-ne 123").
wait_lit() {
  for _ in $(seq 50); do
    # shellcheck disable=SC2086
    [ "$(lit)" $1 ] && return 0
    sleep 0.2
  done
  return 1
}

start_game
expect_screen 'MessageBoxOnScreen.DISABLED_MatchesTheReferenceDrawing'
before=$(lit)
xdotool windowfocus --sync "$window" key Return
# The second box ("XAudio2 No Initialize") is narrower: answered by a click on its OK button.
wait_lit "-ne $before" || { echo "Enter did not answer the first box"; exit 1; }
second=$(lit)
xdotool mousemove --window "$window" 320 270 click 1
# Then a third, in plain words with SDL's reason: the game plays on without sound. Enter answers it.
wait_lit "-ne $second" || { echo "a click on OK did not answer the second box"; exit 1; }
HOSHIKUZU_BOX_REASON=$(sed -n 's/^hoshikuzu: no sound: //p' "$work/err")
export HOSHIKUZU_BOX_REASON
[ -n "$HOSHIKUZU_BOX_REASON" ] || { echo "no reason on standard error:"; cat "$work/err"; exit 1; }
expect_screen 'MessageBoxOnScreen.DISABLED_SaysThereIsNoSound'
xdotool windowfocus --sync "$window" key Return
wait_lit "-gt 100000" || { echo "the title did not come after the boxes"; exit 1; }
xdotool windowfocus --sync "$window" key q
for _ in $(seq 100); do kill -0 "$gamepid" 2>/dev/null || break; sleep 0.1; done
wait "$gamepid"

# A close request (SDL turns SIGTERM into one) while the first box is up.
start_game
expect_screen 'MessageBoxOnScreen.DISABLED_MatchesTheReferenceDrawing'
kill -TERM "$gamepid"
for _ in $(seq 30); do kill -0 "$gamepid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$gamepid" 2>/dev/null; then echo "the program did not end on a close request under its box"; exit 1; fi
wait "$gamepid"
grep -q "XAudio2 No Initialize" "$work/err" || { echo "the second box was not logged:"; cat "$work/err"; exit 1; }
grep -q "No sound device: the game plays on without sound" "$work/err" || { echo "the third box was not logged:"; cat "$work/err"; exit 1; }


# ALSA's own complaints about a card that is not there stay off standard error, where SDL's reason
# says it in one line.
SDL_AUDIODRIVER=alsa AUDIODEV=hw:99 "$game" 2>"$work/err" &
gamepid=$!
wait_for_window 300
kill -TERM "$gamepid"
wait "$gamepid" || true
grep -q "^hoshikuzu: the sound output could not be opened: ALSA: " "$work/err" || { echo "no reason given:"; cat "$work/err"; exit 1; }
if grep -q "^ALSA lib" "$work/err"; then echo "ALSA's own lines came too:"; cat "$work/err"; exit 1; fi
