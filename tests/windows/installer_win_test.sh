#!/usr/bin/env bash
# The per-user installer under wine, run silently (/S) in a wine prefix and home of its own:
# the programs and the sample bank in the user's programs folder, the Start-menu entries
# "Revidudarez" and "Mirelon" running PROGRAM.exe --menu, the entry in the installed programs;
# each entry started as the Start menu starts it makes Documents\Revidudarez and gives it the
# sample bank, never over the user's own, also after Documents has moved to a folder whose name
# code page 850 cannot spell; the uninstaller
# removes what it installed and keeps the user's folder.
# Usage: installer_win_test.sh INSTALLER.exe SAMPLE-BANK WINE-ROOT
set -euo pipefail

installer=$1 bank=$2 wine_root=$3
command -v wine >/dev/null || { echo "SKIP: wine is not installed"; exit 77; }
rm -rf "$wine_root"
mkdir -p "$wine_root/home" "$wine_root/prefix"
export WINEPREFIX="$wine_root/prefix" HOME="$wine_root/home" WINEDEBUG=-all
export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
unset DISPLAY WAYLAND_DISPLAY
export LC_ALL=C.UTF-8
trap 'wineserver -k 2>/dev/null || true' EXIT
fail() { echo "FAIL (installer): $*" >&2; exit 1; }
wineserver -p

# A folder of the wine user, as a Unix path (cmd expands the variable).
unix_of() { winepath -u "$(wine cmd /c "echo $1" </dev/null 2>/dev/null | tr -d '\r')" 2>/dev/null; }
# shellcheck source=../support/x_helpers.sh
source "$(dirname "$0")/../support/x_helpers.sh"  # wait_until

wine "$installer" /S </dev/null >/dev/null 2>&1 || fail "the silent install failed"
programs=$(unix_of '%LOCALAPPDATA%')/Programs/Revidudarez
menu=$(unix_of '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs
for file in revidudarez.exe mirelon.exe test-psy.txt desinstaller.exe; do
  [ -f "$programs/$file" ] || fail "$file is not in the user's programs folder $programs"
done
cmp -s "$programs/test-psy.txt" "$bank" || fail "the installed sample bank is not the sample bank"

# Each entry runs its program in the programs folder with --menu (the link's strings are UTF-16).
for entry in Revidudarez Mirelon; do
  link="$menu/$entry.lnk"
  [ -f "$link" ] || fail "no Start-menu entry $entry"
  program=$(tr '[:upper:]' '[:lower:]' <<<"$entry").exe
  texts=$(strings -el "$link")
  grep -qx -e '--menu' <<<"$texts" || fail "the entry $entry does not pass --menu: $texts"
  grep -qxF "$program" <<<"$texts" && grep -q 'Programs\\Revidudarez$' <<<"$texts" ||
    fail "the entry $entry does not run $program of the programs folder: $texts"
done
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Revidudarez-Mirelon'
listed=$(wine reg query "$key" </dev/null 2>/dev/null | tr -d '\r')
grep -q 'DisplayName.*Revidudarez et Mirelon' <<<"$listed" || fail "no entry in the installed programs: $listed"
grep -q 'UninstallString.*desinstaller.exe' <<<"$listed" || fail "the entry names no uninstaller: $listed"

# Started as the Start menu starts it (with no display, the dialog runs on the console and ends
# at once with no input).
documents=$(unix_of '%USERPROFILE%')/Documents
start_entry() { wine start /wait /unix "$menu/$1.lnk" </dev/null >/dev/null 2>&1 || true; }
start_entry Revidudarez
wait_until test -f "$documents/Revidudarez/test-psy.txt" || fail "the entry made no Documents\\Revidudarez with the sample bank"
cmp -s "$documents/Revidudarez/test-psy.txt" "$bank" || fail "the working folder's bank is not the sample bank"
wait_until test -f "$documents/Revidudarez/resultat.txt" || fail "the questionnaire did not run in Documents\\Revidudarez"

# The user's own bank stays as it is.
printf 'ma banque\r\n' >"$documents/Revidudarez/test-psy.txt"
start_entry Mirelon
sleep 1
[ "$(cat "$documents/Revidudarez/test-psy.txt")" = $'ma banque\r' ] || fail "a start overwrote the user's bank"

# Documents moved elsewhere, to a name that code page 850 cannot spell (the "Ł"): the next start
# works in the new place. Wine reads the name's UTF-8 from the command line.
moved='C:\users\Public\Dokumenty Łukasza'
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v Personal /t REG_EXPAND_SZ \
  /d "$moved" /f </dev/null >/dev/null 2>&1 || fail "Documents could not be moved"
mkdir -p "$(winepath -u "$moved")"
start_entry Revidudarez
wait_until test -f "$(winepath -u "$moved")/Revidudarez/test-psy.txt" || fail "the start did not follow Documents to $moved"

# The uninstaller (it runs from a copy of itself and returns at once) removes what it installed.
wine "$programs/desinstaller.exe" /S </dev/null >/dev/null 2>&1 || fail "the silent uninstall failed"
wait_until test ! -e "$programs/revidudarez.exe" || fail "the uninstaller left the programs"
wait_until test ! -e "$menu/Revidudarez.lnk" || fail "the uninstaller left the Start-menu entries"
[ ! -e "$menu/Mirelon.lnk" ] || fail "the uninstaller left the Mirelon entry"
wine reg query "$key" </dev/null >/dev/null 2>&1 && fail "the uninstaller left the installed programs' entry"
[ -f "$documents/Revidudarez/test-psy.txt" ] && [ -f "$documents/Revidudarez/resultat.txt" ] ||
  fail "the uninstaller removed the user's working folder"
echo "PASS (installer): per-user install, Start-menu entries, --menu's working folder, moved Documents, uninstall"
