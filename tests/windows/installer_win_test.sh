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
xvfb_pid=
trap 'exec 3>&- 2>/dev/null; wineserver -k 2>/dev/null || true; [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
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

# A program running from the programs folder is neither replaced nor removed: a silent install
# or uninstall over it fails with a status of its own and changes nothing. The uninstaller is
# run in place (_?=) so that its status is its own, not that of the copy it starts.
running_dir=$wine_root/running
mkdir -p "$running_dir"
# Starts the advisor from the programs folder, waiting for a name for as long as descriptor 3
# stays open.
start_running() {
  rm -f "$running_dir/input"
  mkfifo "$running_dir/input"
  (cd "$running_dir" && exec wine "$programs/mirelon.exe" --console <input >output 2>&1) &
  exec 3>"$running_dir/input"
  wait_until pgrep -f 'mirelon[.]exe --console' >/dev/null || fail "the advisor did not start from the programs folder"
  sleep 1  # its start done, the program file mapped
}
# Ends it, through the end of its input.
end_running() {
  exec 3>&-
  wait_until sh -c "! pgrep -f 'mirelon[.]exe --console' >/dev/null" || fail "the advisor did not end with its input"
}
start_running
printf 'garde\r\n' >>"$programs/test-psy.txt"
kept_bank=$(cat "$programs/test-psy.txt")
status=0
wine "$installer" /S </dev/null >/dev/null 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a silent install over a running mirelon.exe succeeded"
[ "$(cat "$programs/test-psy.txt")" = "$kept_bank" ] || fail "an install refused for a running program changed the files"
status=0
wine "$programs/desinstaller.exe" /S "_?=$(winepath -w "$programs")" </dev/null >/dev/null 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a silent uninstall with mirelon.exe running succeeded"
for file in revidudarez.exe mirelon.exe desinstaller.exe; do
  [ -f "$programs/$file" ] || fail "an uninstall refused for a running program removed $file"
done
wine reg query "$key" </dev/null >/dev/null 2>&1 || fail "an uninstall refused for a running program removed the entry"
end_running
wine "$installer" /S </dev/null >/dev/null 2>&1 || fail "the install once the program ended failed"
cmp -s "$programs/test-psy.txt" "$bank" || fail "the install once the program ended did not replace the files"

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

# Documents moved to a folder that is gone (a drive unplugged, a folder removed): it is made again.
gone='C:\users\Public\Documents partis'
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' /v Personal /t REG_EXPAND_SZ \
  /d "$gone" /f </dev/null >/dev/null 2>&1 || fail "Documents could not be moved"
start_entry Revidudarez
wait_until test -f "$(winepath -u "$gone")/Revidudarez/test-psy.txt" || fail "the start did not make the missing Documents $gone"

# The uninstaller (it runs from a copy of itself and returns at once) removes what it installed.
wine "$programs/desinstaller.exe" /S </dev/null >/dev/null 2>&1 || fail "the silent uninstall failed"
wait_until test ! -e "$programs/revidudarez.exe" || fail "the uninstaller left the programs"
wait_until test ! -e "$menu/Revidudarez.lnk" || fail "the uninstaller left the Start-menu entries"
# It goes on for a moment after the first entry is gone: each later step is waited for too.
wait_until test ! -e "$menu/Mirelon.lnk" || fail "the uninstaller left the Mirelon entry"
entry_gone() { ! wine reg query "$key" </dev/null >/dev/null 2>&1; }
wait_until entry_gone || fail "the uninstaller left the installed programs' entry"
[ -f "$documents/Revidudarez/test-psy.txt" ] && [ -f "$documents/Revidudarez/resultat.txt" ] ||
  fail "the uninstaller removed the user's working folder"

# With its pages, on a virtual display (without Xvfb and xdotool, this part is skipped): over
# a running program, the installer asks for it to be closed; Cancel ends it with status 2
# having changed nothing, Retry once the program has ended installs.
pages="with pages skipped (no Xvfb or xdotool)"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  wine "$installer" /S </dev/null >/dev/null 2>&1 || fail "the silent install again failed"
  # A desktop made without a display serves no window: a new wine server with the display.
  wineserver -k
  wineserver -w
  exec 4<> <(:)
  Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp >"$wine_root/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 10 number <&4 || fail "Xvfb did not start: $(cat "$wine_root/xvfb.log")"
  exec 4<&-
  export DISPLAY=":$number"
  wineserver -p
  title="Installation de Revidudarez et Mirelon"
  # The visible window of exactly this title: the installer's pages (whose title ends with a
  # space) or its message box.
  shown() {
    local id
    for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
      [ "$(xdotool getwindowname "$id")" = "$1" ] && xwininfo -id "$id" | grep -q IsViewable && { echo "$id"; return 0; }
    done
    return 1
  }
  # Presses `key` in the window titled `1` until it goes (with no window manager, the focus
  # first and the key apart, and a key sent too early is lost).
  press() {
    local id
    for _ in $(seq 20); do
      id=$(shown "$1") || return 0
      xdotool windowfocus "$id" 2>/dev/null || true
      sleep 0.5
      xdotool mousemove --window "$id" 10 10 key "$2" 2>/dev/null || true
      sleep 1
    done
    fail "the window \"$1\" stayed after $2"
  }
  # Waits up to a minute for the installer's end.
  installer_ended() {
    for _ in $(seq 600); do
      [ -s "$wine_root/pages.status" ] && return 0
      sleep 0.1
    done
    return 1
  }
  with_pages() {
    rm -f "$wine_root/pages.status"
    (
      status=0
      wine "$installer" </dev/null >/dev/null 2>&1 || status=$?
      echo "$status" >"$wine_root/pages.status"
    ) 3>&- &  # the advisor's input stays the test's alone
    wait_until shown "$title " >/dev/null || fail "the installer showed no page"
    sleep 1
    xdotool windowfocus "$(shown "$title ")"
    sleep 0.5
    xdotool mousemove --window "$(shown "$title ")" 10 10 key Return  # Installer, in the folder it proposes
  }
  start_running
  printf 'garde\r\n' >>"$programs/test-psy.txt"
  kept_bank=$(cat "$programs/test-psy.txt")
  with_pages
  wait_until shown "$title" >/dev/null || fail "the installer did not ask for mirelon.exe to be closed"
  press "$title" Escape  # Annuler
  installer_ended || fail "the installer did not end at Cancel"
  [ "$(cat "$wine_root/pages.status")" = 2 ] || fail "Cancel ended the installer with status $(cat "$wine_root/pages.status")"
  [ "$(cat "$programs/test-psy.txt")" = "$kept_bank" ] || fail "an install cancelled for a running program changed the files"

  with_pages
  wait_until shown "$title" >/dev/null || fail "the installer did not ask again for mirelon.exe to be closed"
  end_running
  press "$title" Return  # Réessayer
  wait_until test ! -e "$programs/test-psy.txt" -o "$(cat "$programs/test-psy.txt" 2>/dev/null)" != "$kept_bank" ||
    fail "Retry once the program ended did not install"
  press "$title " Return  # Fermer
  installer_ended || fail "the installer did not end at Close"
  [ "$(cat "$wine_root/pages.status")" = 0 ] || fail "the install with pages ended with status $(cat "$wine_root/pages.status")"
  cmp -s "$programs/test-psy.txt" "$bank" || fail "the install with pages did not replace the files"
  pages="with pages: Cancel and Retry over a running program"
fi
echo "PASS (installer): per-user install, Start-menu entries, --menu's working folder, moved Documents, uninstall, a running program refused silently; $pages"
