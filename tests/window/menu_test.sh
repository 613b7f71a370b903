#!/usr/bin/env bash
# A start from the desktop menu as a person makes it, under openbox at 192 dpi, in a real
# xterm running PROGRAM --menu: the terminal titled with the program's name; at the click, the
# terminal in front with the keyboard focus, so that the answers typed reach the dialog (with
# WINDOWID set, case windowid, or removed, case ancestor), after a single, double or triple
# click; the error box with the keyboard, closed by Enter or Space, and the keyboard back on the
# terminal; the window closed during the dialog, the client's code asked for the kept result,
# after which the end stays readable until Enter. Screenshots go to the given folder.
# Usage: menu_test.sh windowid|ancestor revidudarez|mirelon PROGRAM XCLOSE SAMPLE-BANK SCREENSHOT-DIR
set -euo pipefail

case=$1 name=$2 program=$3 xclose=$4 bank=$5 shots=$6
# shellcheck source=../support/x_helpers.sh
source "$(dirname "$0")/../support/x_helpers.sh"
begin_session

fail() { echo "FAIL ($name $case): $*" >&2; [ -f "$work/xterm.log" ] && tail -c 600 "$work/xterm.log" >&2; exit 1; }

for tool in openbox xterm xrdb; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

case "$name" in
  revidudarez) caption=Revidudarez button="244 132" ;;
  mirelon) caption=Mirelon button="228 128" ;;
  *) fail "unknown program" ;;
esac
case "$case" in
  windowid) run=("$program" --menu) ;;
  ancestor) run=(env -u WINDOWID "$program" --menu) ;;
  *) fail "unknown case" ;;
esac

# Managed windows of a class, as the window manager lists them.
of_class() { xdotool search --onlyvisible --class "^$1\$" 2>/dev/null | head -n 1; }
active() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'; }
hex() { printf '0x%x' "$1"; }

start_display 2560x1600x24 -noreset
printf 'Xft.dpi: 192\n' | xrdb -nocpp -load -
openbox >"$work/openbox.log" 2>&1 &
other_pids+=($!)
wait_until sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"

# The working folder as an earlier menu start left it: the bank, and for the advisor a result.
folder=$work/Documents/Revidudarez
mkdir -p "$folder"
cp "$bank" "$folder/test-psy.txt"
[ "$name" = mirelon ] && advisor_result >"$folder/resultat.txt"
cd "$work"
HOME=$work LANG=C.UTF-8 xterm -l -lf "$work/xterm.log" -fa Monospace -fs 9 -geometry 80x30 -e "${run[@]}" &
term_pid=$!
other_pids+=($term_pid)
wait_until sh -c "[ -n \"\$(xdotool search --onlyvisible --class '^$name\$' 2>/dev/null)\" ]" ||
  fail "the window did not appear"
main=$(of_class "$name")
terminal=$(of_class XTerm)
[ -n "$terminal" ] || fail "no xterm window"
app_pid=$(pgrep -P "$term_pid" | head -n 1)
[ -n "$app_pid" ] || fail "no program under xterm"

# The terminal is titled with the program's name.
wait_until sh -c "xprop -id $terminal WM_NAME | grep -q '= \"$caption\"'" || fail "terminal title: $(xprop -id "$terminal" WM_NAME)"
wait_idle
# The window has the focus, as the newest window; the click moves it to the terminal.
wait_until sh -c "[ \"\$(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# //p')\" = $(hex "$main") ]" || fail "the window never had the focus"
read -r bx by <<<"$button"
is_active() { [ "$(active)" = "$(hex "$1")" ]; }
title=$name  # the boxes' title: the application title, the program file's name
box_shots=0 codes=0

# One click of `clicks` presses, `delay` ms apart, as a person makes a double or triple click.
# Once the clicks are over the terminal has the keyboard, and the answers typed reach the
# dialog, up to one that fails it; the error box then has the keyboard, the key `close`
# (Return or space) closes it, and the keyboard is back on the terminal.
failing_click() {
  local clicks=$1 delay=$2 close=$3 box
  wait_idle
  xdotool mousemove --window "$main" $((bx * 2)) $((by * 2)) click --repeat "$clicks" --delay "$delay" 1
  wait_until is_active "$terminal" ||
    fail "$clicks clicks $delay ms apart: the terminal did not get the focus: active $(active), terminal $(hex "$terminal")"
  sleep 1  # longer than a double click takes: a later press would have given the window the focus back
  is_active "$terminal" || fail "$clicks clicks $delay ms apart: the focus went from the terminal to $(active)"
  if [ "$name" = revidudarez ]; then
    # The answer before the letter is kept, and its client's code asked: none is given.
    xdotool type --delay 2 $'1\n2\nx\n'
    codes=$((codes + 1))
    wait_until sh -c "[ \"\$(grep -ac 'Code du client pour ce r' '$work/xterm.log')\" = $codes ]" ||
      fail "$clicks clicks $delay ms apart: the typing did not reach the dialog: no client's code asked"
    xdotool key Return
  else
    xdotool type --delay 2 $'absent\n'
  fi
  wait_until find_window "$title" >/dev/null || fail "$clicks clicks $delay ms apart: no error box: the typing did not reach the dialog"
  box=$(find_window "$title")
  if [ "$name" = revidudarez ]; then
    [ "$(tr -d '\r' <"$folder/resultat.txt" | sed -n 2p)" = 1/2 ] || fail "$clicks clicks: the result holds $(head -c 200 "$folder/resultat.txt")"
  fi
  wait_until is_active "$box" || fail "$clicks clicks: the error box did not get the focus: active $(active), box $(hex "$box")"
  if [ $((box_shots++)) = 0 ]; then sleep 0.5; import -window root "$shots/$name-menu-$case-error-box.png"; fi
  xdotool key "$close"
  wait_until sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "$clicks clicks: $close did not close the error box"
  wait_until is_active "$terminal" || fail "$clicks clicks: after the box the focus is on $(active), not on the terminal"
}

failing_click 1 0 Return
for delay in 80 150 250; do failing_click 2 "$delay" Return; done
failing_click 3 150 space

wait_idle
click "$main" $((bx * 2)) $((by * 2))
wait_until is_active "$terminal" ||
  fail "the terminal did not get the focus at the click: active $(active), terminal $(hex "$terminal")"
sleep 0.5
import -window root "$shots/$name-menu-$case-after-click.png"

# Typed with no window named: the keys go where the focus is. The window is closed before
# the last answer, during the dialog.
if [ "$name" = revidudarez ]; then
  for _ in $(seq 79); do xdotool type --delay 2 $'1\n2\n'; done
  xdotool type --delay 2 $'1\n'
  "$xclose" "$main"
  xdotool type --delay 2 $'2\n'
  wait_until sh -c "[ \"\$(grep -c '' '$folder/resultat.txt' 2>/dev/null)\" = 164 ]" || fail "the typed answers did not reach the dialog"
  [ "$(sed -n 2p "$folder/resultat.txt" | tr -d '\r')" = 1/2 ] || fail "line 2 of the result is $(sed -n 2p "$folder/resultat.txt")"
  # The client's code is asked for the kept result: a bad one is asked again, a good one names it.
  wait_until sh -c "grep -aq 'Code du client pour ce r' '$work/xterm.log'" || fail "the client's code was not asked"
  xdotool type --delay 2 $'a+b\n'
  wait_until sh -c "grep -aq 'Un code de client a de 1' '$work/xterm.log'" || fail "a bad code was not refused"
  xdotool type --delay 2 $'DUP_01\n'
  wait_until sh -c "ls '$folder/resultats' | grep -q '^DUP_01-20.*[0-9]\\.txt\$'" || fail "the kept result does not carry the code: $(ls "$folder/resultats")"
else
  xdotool type --delay 2 $'resultat\n5\n1\n'
  "$xclose" "$main"
  xdotool type --delay 2 $'0\n'
fi
# The dialog ended, the window closed: the program waits for Enter on its terminal.
wait_until sh -c "! xwininfo -id $main 2>/dev/null | grep -q IsViewable" || fail "the window did not close after the dialog"
wait_until sh -c "grep -aq 'Appuyez sur Entr' '$work/xterm.log'" || fail "no wait for Enter at the end"
sleep 0.5
kill -0 "$term_pid" 2>/dev/null || fail "the terminal closed at the program's end"
xwininfo -id "$terminal" | grep -q IsViewable || fail "the terminal is not shown at the end"
import -window root "$shots/$name-menu-$case-end.png"
log=$(tr -d '\r' <"$work/xterm.log")
if [ "$name" = revidudarez ]; then
  grep -q 'vraie intelligence (pourmille du maximum) : 1000' <<<"$log" || fail "the scores are not on the terminal"
  grep -qx "Résultat écrit dans $folder/resultat.txt" <<<"$log" || fail "the end does not say where the result is"
else
  grep -q 'groupe : 80 personnes : 0' <<<"$log" || fail "the advice is not on the terminal"
fi
# Enter ends the program, and the terminal with it.
xdotool key Return
wait_until sh -c "! kill -0 $term_pid 2>/dev/null" || fail "Enter did not end the program"
app_pid=''
echo "PASS ($name $case): terminal titled $caption, focused after single, double and triple clicks, answers typed reached the dialog, error boxes closed by Enter and Space, end kept until Enter; screenshots in $shots"
