#!/usr/bin/env bash
# The Windows game under Wine on Xvfb: its window opens and shows the title as the Linux game does, it
# takes K, S, the arrows and Z, and Q ends it with exit status 0. The screenshots are kept in the folder
# named by HOSHIKUZU_SHOTS, where that is set.
#   window_test.sh GAME.exe LINUX-GAME
set -euo pipefail
exe=$1
linux_game=$2
source "$(dirname "$0")/../desktop/x_session.sh"
source "$(dirname "$0")/wine_session.sh"

# shoot GAME... : starts the game, waits for its window and the title, and keeps the window's picture in
# $work/$shot.png; the game keeps running, its window in $window.
shoot() {
  "$@" >"$work/$shot.out" 2>&1 &
  gamepid=$!
  window=""
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --classname hoshikuzu 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$gamepid" 2>/dev/null || fail "$shot: the game ended before its window opened: $(cat "$work/$shot.out")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "$shot: no window appeared within 60 s"
  # The title fades in over its first second.
  sleep 3
  import -window "$window" "$work/$shot.png"
}

# keep_shots NAME...: copies the screenshots NAME.png to HOSHIKUZU_SHOTS, where that is set.
keep_shots() {
  if [ -n "${HOSHIKUZU_SHOTS:-}" ]; then
    for name in "$@"; do cp "$work/$name.png" "$HOSHIKUZU_SHOTS/"; done
  fi
}

# quit: Q, and the game must end by itself with status 0 within 10 s.
quit() {
  xdotool windowfocus --sync "$window" key q
  for _ in $(seq 100); do kill -0 "$gamepid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$gamepid" 2>/dev/null && fail "$shot: Q did not end the game"
  local status=0
  wait "$gamepid" || status=$?
  gamepid=""
  [ "$status" -eq 0 ] || fail "$shot: the game ended with status $status: $(cat "$work/$shot.out")"
}

start_xvfb 1024x768
export SDL_AUDIODRIVER=dummy
# The prefix's Wine server and desktop, if still there from the test before, have no display: once
# they are gone, the game starts them afresh on this one.
wineserver --wait
shot=linux
shoot "$linux_game"
quit
shot=windows
shoot wine "$exe"
size=$(identify -format '%wx%h' "$work/windows.png")
[ "$size" = 640x480 ] || fail "the window's client area is $size, not 640x480"
# The same title: the pictures differ only where the title moves between the moments they were taken
# (its twinkling stars), far from a screen of a different scene.
differing=$(compare -metric AE -fuzz 8% "$work/linux.png" "$work/windows.png" /dev/null 2>&1 || true)
if ! [ "$differing" -lt 15360 ] 2>/dev/null; then
  keep_shots linux windows
  fail "the Windows title differs from the Linux one in $differing of 307200 pixels"
fi
echo "the Windows title differs from the Linux one in $differing of 307200 pixels"
keep_shots linux windows

# Keys reach the game: the next stage, start, fly and fire; then the game still runs and Q ends it.
xdotool windowfocus --sync "$window" key k key s
sleep 1
xdotool keydown Left sleep 0.3 keyup Left keydown Up sleep 0.3 keyup Up key z key z
sleep 0.5
import -window "$window" "$work/playing.png"
moved=$(compare -metric AE -fuzz 8% "$work/windows.png" "$work/playing.png" /dev/null 2>&1 || true)
[ "$moved" -gt 30720 ] 2>/dev/null || fail "after K and S the window still shows the title ($moved pixels changed)"
keep_shots playing
quit
