#!/usr/bin/env bash
# The Windows installer under Wine: a silent install for the current user puts the game, the runner, the
# read-me, the licence, a Start-menu entry and an Apps & features entry in place; the installed runner
# plays a game to the state line of the Linux runner (its script under a Japanese folder name); the silent
# uninstall leaves none of it behind.
#   installer_test.sh SETUP.exe LINUX-RUNNER
set -euo pipefail
setup=$1
linux_runner=$2
source "$(dirname "$0")/../desktop/x_session.sh"
source "$(dirname "$0")/wine_session.sh"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\hoshikuzu'

# The Windows folder $1 as a path on this machine.
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }

# Silent NSIS installers return at once and go on in the background: wait for Wine's processes.
wine "$setup" /S /CurrentUser
wineserver --wait
programs=$(unix_path "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')\\Programs\\Hoshikuzu")
menu=$(unix_path "$(wine cmd /c echo %APPDATA% | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")
for file in hoshikuzu.exe hoshikuzu-headless.exe LICENSE.txt README.txt uninstall.exe; do
  [ -f "$programs/$file" ] || fail "the installer did not put $file into $programs: $(ls "$programs" 2>&1)"
done
[ -f "$menu/Hoshikuzu Boy.lnk" ] || fail "no Start-menu entry in $menu: $(ls "$menu" 2>&1)"
wine reg query "$key" /v DisplayName >"$work/reg" 2>&1 || fail "no Apps & features entry: $(cat "$work/reg")"

# The installed runner, started from its folder as the Start menu would, plays as the Linux one, from a
# script in a folder whose name is not in any ANSI code page but UTF-8.
mkdir "$work/ほしくず"
cp "$(dirname "$0")/../../bench/every_phase.txt" "$work/ほしくず/script.txt"
args=(--seed 5 --frames 900 --input "$work/ほしくず/script.txt" --state 899)
(cd "$programs" && wine ./hoshikuzu-headless.exe "${args[@]}") >"$work/windows.txt" || fail "the installed runner failed"
"$linux_runner" "${args[@]}" >"$work/linux.txt"
cmp "$work/linux.txt" "$work/windows.txt" || fail "the installed runner's state line differs from Linux's"

wine "$programs/uninstall.exe" /S
wineserver --wait
# The uninstaller copies itself away to remove its own folder, and that copy may still be finishing.
for _ in $(seq 100); do [ -e "$programs" ] || break; sleep 0.1; done
[ ! -e "$programs" ] || fail "the uninstaller left $programs: $(ls -A "$programs")"
[ ! -e "$menu/Hoshikuzu Boy.lnk" ] || fail "the uninstaller left the Start-menu entry"
if wine reg query "$key" >/dev/null 2>&1; then fail "the uninstaller left the Apps & features entry"; fi
