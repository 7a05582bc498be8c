#!/usr/bin/env bash
# The real game in a real X window (Xvfb): a 640 × 480 client area that shows frames, Q closes it with
# exit status 0; and without any display the game says so in one line and exits with status 1.
#   window_test.sh GAME
set -euo pipefail
game=$1
source "$(dirname "$0")/x_session.sh"

# Without a display.
if env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$game" 2>"$work/err"; then
  echo "the game ran without a display"; exit 1
fi
[ "$(wc -l <"$work/err")" -eq 1 ] || { echo "expected one line of error:"; cat "$work/err"; exit 1; }
grep -q "cannot open a window" "$work/err" || { cat "$work/err"; exit 1; }

# With Xvfb on a display number it picks itself.
start_xvfb 1024x768
SDL_AUDIODRIVER=dummy "$game" &
gamepid=$!
wait_for_window
geometry=$(xwininfo -id "$window")
echo "$geometry" | grep -q "Width: 640" || { echo "$geometry"; exit 1; }
echo "$geometry" | grep -q "Height: 480" || { echo "$geometry"; exit 1; }
# The title must be on the screen: the window's pixels are not all black.
sleep 1
lit=$(xwd -silent -id "$window" | tail -c 1228800 | tr -d '\000' | wc -c)
[ "$lit" -gt 100000 ] || { echo "the window shows (almost) nothing: $lit lit bytes"; exit 1; }
xdotool windowfocus --sync "$window" key q
for _ in $(seq 50); do kill -0 "$gamepid" 2>/dev/null || break; sleep 0.1; done
wait "$gamepid"
