#!/usr/bin/env bash
# Real-window test of one program under Xvfb, driven with xdotool: the window and its size,
# a failing click and its error box, a second click that runs the dialog with answers fed
# through a pipe, and closing the window. Screenshots go to the given folder.
# Usage: window_test.sh revidudarez|mirelon PROGRAM XCLOSE SAMPLE-BANK SCREENSHOT-DIR
set -euo pipefail

name=$1 program=$2 xclose=$3 bank=$4 shots=$5
mkdir -p "$shots"
work=$(mktemp -d)
xvfb_pid='' app_pid=''
cleanup() {
  exec 3>&- 2>/dev/null || true
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL ($name): $*" >&2; exit 1; }

# Polls a command for up to 10 s.
wait_until() {
  for _ in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# A virtual display; skipped only when Xvfb cannot start here.
if ! command -v Xvfb >/dev/null; then echo "SKIP: Xvfb is not installed"; exit 77; fi
exec 4<> <(:)
Xvfb -displayfd 4 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 number <&4 || { echo "SKIP: Xvfb cannot start: $(cat "$work/xvfb.log")"; exit 77; }
exec 4<&-
export DISPLAY=":$number"

# Exact-title window search (xdotool's name match ignores case).
find_window() {
  local title=$1 id
  for id in $(xdotool search --name "^$title\$" 2>/dev/null); do
    if [ "$(xprop -id "$id" WM_NAME 2>/dev/null)" = "WM_NAME(STRING) = \"$title\"" ] ||
       [ "$(xprop -id "$id" WM_NAME 2>/dev/null)" = "WM_NAME(UTF8_STRING) = \"$title\"" ]; then
      if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then echo "$id"; return 0; fi
    fi
  done
  return 1
}
size_of() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

case "$name" in
  revidudarez) caption=Revidudarez title=revidudarez button="244 132" ;;
  mirelon) caption=Mirelon title=mirelon button="228 128" ;;
  *) fail "unknown program" ;;
esac

cd "$work"
mkfifo answers
exec 3<>answers
"$program" <answers >console.out 2>console.err &
app_pid=$!

wait_until find_window "$caption" >/dev/null || fail "the window \"$caption\" did not appear"
main=$(find_window "$caption")
[ "$(size_of "$main")" = "536x348" ] || fail "window size $(size_of "$main"), not 536x348"
import -window "$main" "$shots/$name-window.png"

# First click: the dialog fails; the error box is titled with the application title.
if [ "$name" = mirelon ]; then printf 'absent\n' >&3; fi
click "$main" $button
wait_until find_window "$title" >/dev/null || fail "no error box titled \"$title\""
box=$(find_window "$title")
import -window "$box" "$shots/$name-error-box.png"
grep -q 'Fichier introuvable' console.err && fail "the failure went to standard error instead of the box"
[ -e resultat.txt ] && [ "$name" = revidudarez ] && fail "a failed bank check touched resultat.txt"
read -r bw bh < <(size_of "$box" | tr x ' ')
click "$box" $((bw / 2)) $((bh - 27))
wait_until sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the error box did not close on OK"

# Second click: a new dialog from scratch, with answers fed through the pipe.
if [ "$name" = revidudarez ]; then
  cp "$bank" test-psy.txt
  for _ in $(seq 80); do printf '1\n2\n' >&3; done
  click "$main" $button
  wait_until sh -c '[ "$(grep -c "" resultat.txt 2>/dev/null)" = 164 ]' || fail "the dialog wrote no whole result file"
  wait_until grep -q 'vraie intelligence (pourmille du maximum) : 1000' console.out || fail "scores not shown"
  [ "$(grep -c 'table pseudo-aleatoire' console.out)" = 2 ] || fail "expected two order tables on the console"
  tail -n 4 resultat.txt | tr -d '\r' | diff - <(printf 'soumission intellectuelle :  100\nintelligence correcte :    0\nvraie justice esp\x82r\x82e :    0\nvraie intelligence (pourmille du maximum) : 1000\n') ||
    fail "wrong score lines"
else
  { for i in $(seq 80); do printf 'Q lc x\r\n3/1\r\n'; done
    printf 'a\r\nb\r\nc\r\nvraie intelligence (pourmille du maximum) :  458\r\n'; } > resultat.txt
  printf 'resultat\n5\n1\n0\n' >&3
  click "$main" $button
  wait_until grep -q 'Autre question' console.out || fail "the advice dialog did not run"
  grep -q $'\xe0 458 pourmille\|\x85 458 pourmille' console.out || fail "score 458 not shown"
  grep -q $'\x85 542 pourmille' console.out || fail "complement 542 not shown"
  grep -q 'groupe : 80 personnes : 0' console.out || fail "wrong counts"
fi
import -window "$main" "$shots/$name-after-dialog.png"

# Closing the window ends the program with status 0.
"$xclose" "$main"
status=0
wait "$app_pid" || status=$?
app_pid=''
[ "$status" = 0 ] || fail "exit status $status after closing the window: $(head -c 3000 console.err)"
[ -s console.err ] && fail "unexpected standard error: $(cat console.err)"
echo "PASS ($name): window, error box, second dialog, close; screenshots in $shots"
