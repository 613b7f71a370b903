#!/usr/bin/env bash
# Under openbox: the window a click brings forward is that of the nearest
# ancestor process owning windows, and only when that process owns one window of this host.
# The program runs on a terminal (script) under xowner, which owns 1 or 2 windows of this host
# or one of another host, with no WINDOWID or one naming another process's window.
# Usage: owner_test.sh revidudarez|mirelon PROGRAM XOWNER SAMPLE-BANK
set -euo pipefail

name=$1 program=$2 xowner=$3 bank=$4
work=$(mktemp -d)
xvfb_pid='' app_pid='' owner_pid='' other_pids=()
trap 'stop_owner; end_session' EXIT

fail() { echo "FAIL ($name owner): $*" >&2; exit 1; }

# shellcheck source=../support/x_helpers.sh
source "$(dirname "$0")/../support/x_helpers.sh"
for tool in openbox script; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
case "$name" in
  revidudarez) button="244 132" ;;
  mirelon) button="228 128" ;;
  *) fail "unknown program" ;;
esac

active() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }
hex() { printf '0x%x' "$1"; }
stop_owner() {
  [ -n "$owner_pid" ] || return 0
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  wait "$owner_pid" 2>/dev/null || true
  owner_pid='' app_pid=''
}

start_display 1024x768x24 -noreset
openbox >"$work/openbox.log" 2>&1 &
other_pids+=($!)
wait_until sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"
cd "$work"
cp "$bank" test-psy.txt
mkfifo typing
exec 3<>typing

# A window of another process of this host, which a WINDOWID handed on from elsewhere names
# (a program started from a terminal starts the terminal the program runs in): not followed.
"$xowner" 1 - sleep 600 >/dev/null 2>&1 &
other_pids+=($!)
wait_until find_window "Owner 1" >/dev/null || fail "no window for a stray WINDOWID"
stray=$(find_window "Owner 1")

# Windows owned, their host, the WINDOWID given, and whether the click brings the first one forward.
for run in "1 - none yes" "2 - none no" "1 elsewhere.example none no" "1 - stray yes"; do
  read -r count host windowid expected <<<"$run"
  if [ "$windowid" = stray ]; then given=(env WINDOWID="$stray"); else given=(env -u WINDOWID); fi
  "${given[@]}" "$xowner" "$count" "$host" script -q -e -c "exec $program" /dev/null <typing >console.out 2>&1 &
  owner_pid=$!
  wait_until sh -c "[ -n \"\$(xdotool search --onlyvisible --class '^$name\$' 2>/dev/null)\" ]" ||
    fail "$run: the window did not appear: $(head -c 500 console.out)"
  main=$(xdotool search --onlyvisible --class "^$name\$" | head -n 1)
  wait_until sh -c "xdotool search --onlyvisible --name '^Owner 1\$' | grep -vqx $stray" || fail "$run: no owner window"
  owned=$(xdotool search --onlyvisible --name '^Owner 1$' | grep -vx "$stray" | head -n 1)
  app_pid=$(pgrep -P "$(pgrep -P "$owner_pid" | head -n 1)" | head -n 1)
  [ -n "$app_pid" ] || fail "$run: no program under script"
  wait_idle
  wait_until sh -c "[ \"\$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p')\" = $(hex "$main") ]" ||
    fail "$run: the window never had the focus"
  click "$main" $button
  if [ "$expected" = yes ]; then
    wait_until sh -c "[ \"\$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p')\" = $(hex "$owned") ]" ||
      fail "$run: the owner's window was not activated: active $(active), owner's $(hex "$owned"), stray $(hex "$stray")"
  else
    sleep 1
    [ "$(active)" = "$(hex "$main")" ] || fail "$run: another window was activated: $(active), not the window $(hex "$main")"
  fi
  stop_owner
  wait_until sh -c "! xwininfo -id $main 2>/dev/null | grep -q IsViewable" || fail "$run: the window stayed"
done
echo "PASS ($name owner): one window of this host activated; several, or another host's, left alone; a stray WINDOWID not followed"
