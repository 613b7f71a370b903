#!/usr/bin/env bash
# Real-window test of one Windows program under wine on Xvfb (no window manager), driven with
# xdotool, in a wine prefix and home of its own: the window at the screen's resolution (96 or
# 192 dpi), a failing click's error box titled with the application title, centred over the
# window, with the keyboard (Enter and Space close it with the pointer elsewhere) and giving
# it back to the window's button, or to the console window the click brought forward; a double click that runs one dialog only; Space and Enter on the
# focused button; Alt+F4, which ends the program with status 0; a logoff during a dialog, with
# the window or on the console alone, which leaves whole lines; the information box at the questionnaire's early end of input; with no
# display at all, one dialog on the console; and at 192 dpi, on a screen too small for twice the
# form, a window scaled down to fit inside it. Screenshots go to the given folder.
# Usage: window_win_test.sh 96|192 revidudarez|mirelon PROGRAM.exe SAMPLE-BANK SCREENSHOT-DIR WINE-ROOT END-SESSION.exe
#        FOREGROUND.exe
set -euo pipefail

dpi=$1 name=$2 program=$3 bank=$4 shots=$5 wine_root=$6 end_session=$7 foreground=$8
mkdir -p "$shots" "$wine_root/home" "$wine_root/prefix"
work=$(mktemp -d)
xvfb_pid='' app_pid=''
export WINEPREFIX="$wine_root/prefix" HOME="$wine_root/home" WINEDEBUG=-all
export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
cleanup() {
  exec 3>&- 2>/dev/null || true
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL ($name, $dpi dpi): $*" >&2; exit 1; }
command -v wine >/dev/null || { echo "SKIP: wine is not installed"; exit 77; }

# shellcheck source=../support/x_helpers.sh
source "$(dirname "$0")/../support/x_helpers.sh"
if [ "$dpi" = 192 ]; then start_display 2048x1536x24; else start_display 1024x768x24; fi

# The prefix is made, its server kept up for the run, and the resolution set before the start.
# A making that stops part-way (seen once, on a loaded machine) leaves a prefix that never
# starts again: it is removed and made once more.
make_prefix() { wineserver -p && wine cmd /c exit </dev/null >/dev/null 2>&1; }
if ! make_prefix; then
  wineserver -k 2>/dev/null || true
  rm -rf "$wine_root/prefix" && mkdir -p "$wine_root/prefix"
  make_prefix || fail "the wine prefix could not be made"
fi
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1 ||
  fail "the resolution could not be set"

scale=$((dpi / 96))
case "$name" in
  revidudarez) caption=Revidudarez button="$((244 * scale)) $((132 * scale))" ;;
  mirelon) caption=Mirelon button="$((228 * scale)) $((128 * scale))" ;;
  *) fail "unknown program" ;;
esac
title=$name  # the application title: the .exe's name, cut at its full stop

cd "$work"
mkfifo answers
exec 3<>answers
wine "$program" <answers >console.out 2>console.err &
app_pid=$!

wait_until find_window "$caption" >/dev/null ||
  fail "the window \"$caption\" did not appear; $(kill -0 "$app_pid" 2>/dev/null && echo running || echo ended): $(head -c 2000 console.err)"
main=$(find_window "$caption")
# Without a window manager the X window is the client area: the form's 544 × 375 outer size
# less the frame, at the screen's scale.
want="$((536 * scale))x$((348 * scale))"
[ "$(size_of "$main")" = "$want" ] || fail "window size $(size_of "$main"), not $want"
sleep 0.5  # the first paint
import -window root -crop "$(size_of "$main")+$(area_of "$main" | awk '{print $1 "+" $2}')" \
  "$shots/$name-win-$dpi-window.png"

# The program is back at its message loop a moment after a dialog's last output.
settle() { sleep 0.5; }
# Answers of one whole dialog, written to the program's input after the click that starts it.
answer() { answer_dialog '\r\n' >&3; }
dialog_done() {
  wait_dialog_end "$1"
  settle
}

# A failing click: the box is titled with the application title, stands centred over the
# window, and Enter closes it.
if [ "$name" = mirelon ]; then printf 'absent\r\n' >&3; fi
click "$main" $button
wait_until find_window "$title" >/dev/null || fail "no error box titled \"$title\": $(head -c 2000 console.err)"
box=$(find_window "$title")
sleep 0.5
read -r mx my mw mh < <(area_of "$main")
read -r bx by bw bh < <(area_of "$box")
import -window root -crop "$((mw + 40))x$((mh + 40))+$((mx - 20))+$((my - 20))" "$shots/$name-win-$dpi-error-box.png"
dx=$(((bx + bw / 2) - (mx + mw / 2))) dy=$(((by + bh / 2) - (my + mh / 2)))
# The box's frame, which wine leaves to a window manager, is not in its X window: its centre
# is up to a frame's height from the centre of the box as the system places it.
[ "${dx#-}" -le $((4 * scale)) ] && [ "${dy#-}" -le $((16 * scale)) ] ||
  fail "error box at $bx,$by ${bw}x$bh is not centred over the window at $mx,$my ${mw}x$mh"
# The box has the keyboard: Enter closes it with the pointer left where the click was, and the
# keyboard is back on the window's button, where Enter fails the dialog again; Space closes
# that second box.
xdotool key Return
wait_until sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the error box did not close with Enter"
settle
if [ "$name" = mirelon ]; then printf 'absent\r\n' >&3; fi
xdotool key Return
wait_until find_window "$title" >/dev/null || fail "Enter after the box did not press the button: $(head -c 2000 console.err)"
box=$(find_window "$title")
sleep 0.5
xdotool key space
wait_until sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the error box did not close with Space"
settle
[ "$name" = revidudarez ] && [ -e resultat.txt ] && fail "a failed bank check touched resultat.txt"

# A double click: the second click comes while the dialog waits for its answers and is dropped.
if [ "$name" = revidudarez ]; then
  cp "$bank" test-psy.txt
else
  { for _ in $(seq 80); do printf 'Q lc x\r\n3/1\r\n'; done
    printf 'a\r\nb\r\nc\r\nvraie intelligence (pourmille du maximum) :  458\r\n'; } >resultat.txt
fi
xdotool mousemove --window "$main" $button click --repeat 2 --delay 150 1
answer
dialog_done 1
[ "$(started)" = 3 ] || fail "the double click ran $(($(started) - 2)) dialogs"

# Space and Enter press the focused button; a click and a key made while the dialog waits for
# its first answer are dropped (the dialog's output reaches the pipe once it has read it).
xdotool mousemove --window "$main" $button key space
sleep 0.5
xdotool click 1 key space
answer
dialog_done 2
xdotool mousemove --window "$main" $button key Return
answer
dialog_done 3
[ "$(started)" = 5 ] || fail "$(started) dialogs started, not 5"

# Alt+F4 closes the window and ends the program with status 0.
xdotool mousemove --window "$main" $button key alt+F4
status=0
wait "$app_pid" || status=$?
app_pid=''
[ "$status" = 0 ] || fail "exit status $status after closing the window: $(head -c 3000 console.err)"
if [ "$name" = revidudarez ]; then missing=test-psy.txt; else missing=absent.txt; fi
[ "$(grep -c "$missing : lecture impossible" console.err)" = 2 ] ||
  fail "standard error does not name the missing file once for each failure: $(cat console.err)"

# A logoff while a dialog waits for an answer: the program ends as at Ctrl+C (STATUS_CONTROL_C_EXIT,
# whose low byte wine gives as the status) and its files hold whole lines only.
[ "$name" = revidudarez ] && rm resultat.txt
wine "$program" <answers >console.out 2>console.err &
app_pid=$!
wait_until find_window "$caption" >/dev/null || fail "the window did not appear again"
main=$(find_window "$caption")
click "$main" $button
if [ "$name" = revidudarez ]; then printf '1\r\n2\r\n1\r\n2\r\n1' >&3; else printf 'resultat\r\n5\r\n' >&3; fi
sleep 1
wine "$end_session" TSessionEnd </dev/null >/dev/null 2>&1 || fail "no window of the program answers for the session's end"
status=0
wait "$app_pid" || status=$?
app_pid=''
[ "$status" = $((0x3A)) ] || fail "status $status after a logoff during a dialog, not Ctrl+C's"
if [ "$name" = revidudarez ]; then
  [ -s resultat.txt ] && [ "$(tail -c 2 resultat.txt | od -An -tx1 | tr -d ' ')" = 0d0a ] ||
    fail "the logoff left a result that does not end with a whole line: $(tail -c 100 resultat.txt | od -c | tail -3)"
fi

# The same logoff during a console run (--console): no window is shown, and the session's end
# is still answered.
if [ "$name" = revidudarez ]; then
  rm resultat.txt
  wine "$program" --console <answers >console.out 2>console.err &
  app_pid=$!
  printf '1\r\n2\r\n1' >&3
  sleep 1.5  # the run waits for its second answer (its output reaches the pipe at its end)
  wine "$end_session" TSessionEnd </dev/null >/dev/null 2>&1 || fail "no window answers for a console run's session end"
  status=0
  wait "$app_pid" || status=$?
  app_pid=''
  [ "$status" = $((0x3A)) ] || fail "status $status after a logoff during a console run"
  [ "$(tail -c 2 resultat.txt | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "the console run's result ends in a cut line"
fi

# The questionnaire's input ends before its last answer: the information box tells so, titled
# and placed as the error box, and Enter closes it.
if [ "$name" = revidudarez ]; then
  printf '1\r\n2\r\n' >few-answers.txt
  wine "$program" <few-answers.txt >console.out 2>console.err &
  app_pid=$!
  wait_until find_window "$caption" >/dev/null || fail "the window did not appear for the short input"
  main=$(find_window "$caption")
  click "$main" $button
  wait_until find_window "$title" >/dev/null || fail "no information box at the input's end: $(head -c 2000 console.err)"
  box=$(find_window "$title")
  sleep 0.5
  read -r mx my mw mh < <(area_of "$main")
  import -window root -crop "$((mw + 40))x$((mh + 40))+$((mx - 20))+$((my - 20))" "$shots/$name-win-$dpi-information-box.png"
  xdotool key Return  # the pointer left over the window
  wait_until sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the information box did not close with Enter"
  settle
  xdotool mousemove --window "$main" $button key alt+F4
  status=0
  wait "$app_pid" || status=$?
  app_pid=''
  [ "$status" = 0 ] || fail "exit status $status after the information box"
fi

# Started in a console window of its own (wineconsole), the questionnaire with no bank: the
# click brings the console to the front; the error box takes the keyboard, Enter closes it with
# the pointer left where the click was, and the keyboard goes back to the console.
if [ "$name" = revidudarez ]; then
  keyboard_at() { wine "$foreground" </dev/null 2>/dev/null | tr -d '\r'; }
  mkdir no-bank
  cd no-bank
  wine wineconsole "$program" </dev/null >/dev/null 2>&1 &
  app_pid=$!
  wait_until find_window "$caption" >/dev/null || fail "the window did not appear from a console"
  main=$(find_window "$caption")
  # The console window may open over the form: the form is raised over it for the click.
  wait_until sh -c "xdotool search --name 'revidudarez\.exe\$' >/dev/null 2>&1" || fail "no console window"
  sleep 0.5
  xdotool windowraise "$main"
  sleep 0.5
  click "$main" $button
  wait_until find_window "$title" >/dev/null || fail "no error box from a console"
  box=$(find_window "$title")
  sleep 0.5
  import -window root "$shots/$name-win-$dpi-console-error-box.png"
  [ "$(keyboard_at)" = '#32770' ] || fail "the error box over a console does not have the keyboard: $(keyboard_at) has it"
  xdotool key Return
  wait_until sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the error box over a console did not close with Enter"
  wait_until sh -c "[ \"\$(wine '$foreground' </dev/null 2>/dev/null | tr -d '\r')\" = WineConsoleClass ]" ||
    fail "after the box the keyboard is on $(keyboard_at), not back on the console"
  xdotool mousemove --window "$main" 10 10 click 1
  sleep 0.5
  xdotool key alt+F4
  status=0
  wait "$app_pid" || status=$?
  app_pid=''
  [ "$status" = 0 ] || fail "exit status $status from a console"
  cd "$work"
fi

# No display: no window can be made, and the dialog runs once on the console.
exec 3>&-
answers_file=$work/answers.txt
if [ "$name" = revidudarez ]; then
  for _ in $(seq 80); do printf '1\r\n2\r\n'; done >"$answers_file"
else
  printf 'resultat\r\n5\r\n1\r\n0\r\n' >"$answers_file"
fi
status=0
env -u DISPLAY wine "$program" <"$answers_file" >console-only.out 2>&1 || status=$?
[ "$status" = 0 ] || fail "with no display: status $status: $(head -c 2000 console-only.out)"
grep -q -- "$( [ "$name" = revidudarez ] && echo 'vraie intelligence (pourmille du maximum) : 1000' || echo 'groupe : 80 personnes : 0')" \
  console-only.out || fail "with no display the dialog did not run on the console"
# At 192 dpi on a screen of 1024 × 768, twice the form would not fit: it is scaled less, and
# stands inside the screen.
if [ "$dpi" = 192 ]; then
  # A new server for the new display: wine's desktop keeps the screen it started on.
  wineserver -k
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  start_display 1024x768x24
  wineserver -p
  wine "$program" </dev/null >console.out 2>console.err &
  app_pid=$!
  wait_until find_window "$caption" >/dev/null || fail "the window did not appear on the small screen"
  main=$(find_window "$caption")
  sleep 0.5
  read -r mx my mw mh < <(area_of "$main")
  import -window root "$shots/$name-win-$dpi-small-screen.png"
  [ "$mw" -gt 536 ] && [ "$mw" -lt $((2 * 536)) ] || fail "on the small screen the window is $mw wide"
  [ "$mx" -ge 0 ] && [ "$my" -ge 0 ] && [ $((mx + mw)) -le 1024 ] && [ $((my + mh)) -le 768 ] ||
    fail "on the small screen the window at $mx,$my ${mw}x$mh sticks out"
  xdotool mousemove --window "$main" 10 10 key alt+F4
  status=0
  wait "$app_pid" || status=$?
  app_pid=''
  [ "$status" = 0 ] || fail "exit status $status on the small screen"
fi
echo "PASS ($name, $dpi dpi): window, error box, double click, Space, Enter, Alt+F4, logoff, information box, a console's box, no display, small screen; screenshots in $shots"
