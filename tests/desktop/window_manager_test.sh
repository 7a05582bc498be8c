#!/usr/bin/env bash
# The game's window under a window manager (openbox in Xvfb), which frames and places it: ten Alt+Enter
# round trips leave the window where it was, at its size, and each covers the screen in between.
#   window_manager_test.sh GAME
set -euo pipefail
game=$1
source "$(dirname "$0")/x_session.sh"
fail() { echo "$*"; exit 1; }

start_xvfb 1280x1024
openbox >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; cleanup' EXIT
# The manager is ready once it has named itself on the root window.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start: $(cat "$work/openbox.log")"

SDL_AUDIODRIVER=dummy "$game" &
gamepid=$!
wait_for_window
sleep 1
window=$(xdotool search --onlyvisible --classname hoshikuzu | head -1)

# The window's place and size on the screen: "X Y WIDTH HEIGHT".
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}
# wait_for GEOMETRY: up to 5 s for the window to have it.
wait_for() {
  for _ in $(seq 50); do [ "$(geometry)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}

start=$(geometry)
[ "${start#* * }" = "640 480" ] || fail "the window opened as $start"
for trip in $(seq 10); do
  xdotool windowfocus --sync "$window" key alt+Return
  wait_for "0 0 1280 1024" || fail "round trip $trip: fullscreen is $(geometry)"
  xdotool windowfocus --sync "$window" key alt+Return
  wait_for "$start" || fail "round trip $trip: the window came back at $(geometry), not $start"
done
xdotool windowfocus --sync "$window" key q
wait "$gamepid" || fail "the game exited with $?"
