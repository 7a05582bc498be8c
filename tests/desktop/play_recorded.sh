#!/usr/bin/env bash
# Plays a short game in a real X window (Xvfb) through the keyboard, as a player would, with the game
# recording it: the title's K and S, the arrows, the keypad with Num Lock off and on, Z, then Q.
#   play_recorded.sh GAME RECORDING
set -euo pipefail
game=$1
recording=$2
source "$(dirname "$0")/x_session.sh"

start_xvfb 1024x768
SDL_AUDIODRIVER=dummy "$game" --record "$recording" &
gamepid=$!
wait_for_window
xdotool windowfocus --sync "$window"
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
sleep 0.5
xdotool key k
sleep 0.2
xdotool key s
sleep 0.5
hold Up 0.4
hold Left 0.3
xdotool key z
sleep 0.2
# Xvfb starts with Num Lock off: the keypad's 4 is its left-arrow key then.
hold KP_Left 0.3
xdotool key z
xdotool key Num_Lock
# With Num Lock on, the same key types 6 through text input; xdotool is given the key by its
# Num Lock off name so that it presses the key alone, with no modifier of its own.
hold KP_Right 0.3
xdotool key Num_Lock
hold Down 0.2
sleep 0.5
xdotool key q
for _ in $(seq 50); do kill -0 "$gamepid" 2>/dev/null || break; sleep 0.1; done
wait "$gamepid"
