#!/usr/bin/env bash
# Makes the Wine prefix the Windows edition's tests share, afresh: a 64-bit Windows with nothing installed.
#   make_prefix.sh PREFIX
set -euo pipefail
export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
rm -rf "$WINEPREFIX"
# No display while the prefix is made: Wine would otherwise show its "updating" window on one.
# (Without the 32-bit half of Wine it notes that 32-bit programs cannot start; the game needs none.)
env -u DISPLAY wineboot --init 2>/dev/null
wineserver --wait
[ -f "$WINEPREFIX/system.reg" ] || {
  echo "wineboot made no prefix in $WINEPREFIX"
  exit 1
}
