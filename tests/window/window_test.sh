#!/usr/bin/env bash
# Real-window test of one program under Xvfb (no window manager), driven with xdotool: the
# window, its size, place, hints, class and icon; a failing click and its error box, centred over the
# window; a double click that runs one dialog only, with answers fed through a pipe; Enter,
# keypad Enter and Escape on the focused button; resizing; a later click; another failure's
# box closed with Enter, after which Enter on the button works again; closing the window. Screenshots go to the given folder.
# Usage: window_test.sh revidudarez|mirelon PROGRAM XCLOSE SAMPLE-BANK SCREENSHOT-DIR
set -euo pipefail

name=$1 program=$2 xclose=$3 bank=$4 shots=$5
# shellcheck source=../support/x_helpers.sh
source "$(dirname "$0")/../support/x_helpers.sh"
begin_session

fail() { echo "FAIL ($name): $*" >&2; exit 1; }

start_display 1024x768x24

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

wait_until find_window "$caption" >/dev/null ||
  fail "the window \"$caption\" did not appear; $(kill -0 "$app_pid" 2>/dev/null && echo running || echo ended): $(head -c 2000 console.err)"
main=$(find_window "$caption")
[ "$(size_of "$main")" = "536x348" ] || fail "window size $(size_of "$main"), not 536x348"
import -window "$main" "$shots/$name-window.png"

# Desktop identity: the class names the program in both parts; the icon is set; the window
# can grow (no maximum size) but not shrink below its first size.
[ "$(xprop -id "$main" WM_CLASS)" = "WM_CLASS(STRING) = \"$name\", \"$name\"" ] ||
  fail "window class: $(xprop -id "$main" WM_CLASS)"
icon=$(xprop -id "$main" _NET_WM_ICON)
grep -q 'Icon (64 x 64)' <<<"$icon" || fail "no 64-pixel window icon: $(head -c 200 <<<"$icon")"
hints=$(xprop -id "$main" WM_NORMAL_HINTS)
grep -q 'minimum size: 536 by 348' <<<"$hints" || fail "minimum size: $hints"
grep -q 'maximum size' <<<"$hints" && fail "the window has a maximum size: $hints"
# No position hint (a window manager places the window where it fits); without a window
# manager the server maps it at the form's position.
grep -q 'specified location' <<<"$hints" && fail "the window has a position hint: $hints"
read -r mx my _ _ < <(area_of "$main")
[ "$mx $my" = "192 107" ] || fail "the window is at $mx,$my, not at the form's 192,107"

# Answers of one whole dialog, written to the program's input after the click that starts it.
answer() { answer_dialog '\n' >&3; }
# Waits for the end of dialog number $1 (failed dialogs not counted) and checks its output.
dialog_done() {
  wait_dialog_end "$1"
  if [ "$name" = revidudarez ]; then
    tail -n 4 resultat.txt | tr -d '\r' | diff - <(printf 'soumission intellectuelle :  100\nintelligence correcte :    0\nvraie justice esp\x82r\x82e :    0\nvraie intelligence (pourmille du maximum) : 1000\n') ||
      fail "wrong score lines"
  else
    grep -q $'\xe0 458 pourmille\|\x85 458 pourmille' console.out || fail "score 458 not shown"
    grep -q $'\x85 542 pourmille' console.out || fail "complement 542 not shown"
  fi
  wait_idle
}

if [ "$name" = revidudarez ]; then missing=test-psy.txt; else missing=absent.txt; fi
named="$missing : lecture impossible (Fichier introuvable)"
boxes=0
# Waits for the error box, checks that it stands centred over the window and is named like
# it, then closes it: with OK (`ok`) or with Enter (`enter`).
error_box() {
  wait_until find_window "$title" >/dev/null || fail "no error box titled \"$title\""
  local box
  box=$(find_window "$title")
  # The terminal names the file while the box is up.
  boxes=$((boxes + 1))
  [ "$(grep -cx "$named" console.err)" = "$boxes" ] || fail "the file is not named on standard error while box $boxes is up: $(cat console.err)"
  import -window "$box" "$shots/$name-error-box.png"
  # Standard error names the file only; the message itself is the box's.
  grep -qx 'Fichier introuvable.' console.err && fail "the failure went to standard error instead of the box"
  read -r mx my mw mh < <(area_of "$main")
  read -r bx by bw bh < <(area_of "$box")
  local dx=$(((bx + bw / 2) - (mx + mw / 2))) dy=$(((by + bh / 2) - (my + mh / 2)))
  [ "${dx#-}" -le 3 ] && [ "${dy#-}" -le 3 ] ||
    fail "error box at $bx,$by ${bw}x$bh is not centred over the window at $mx,$my ${mw}x$mh"
  [ "$(xprop -id "$box" WM_CLASS)" = "WM_CLASS(STRING) = \"$name\", \"$name\"" ] ||
    fail "error box class: $(xprop -id "$box" WM_CLASS)"
  if [ "$1" = ok ]; then
    click "$box" $((bw / 2)) $((bh - 27))
  else
    xdotool mousemove --window "$box" $((bw / 2)) 10 key Return
  fi
  wait_until sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the error box did not close with $1"
  wait_idle
}

# First click: the dialog fails; the error box is titled with the application title.
if [ "$name" = mirelon ]; then printf 'absent\n' >&3; fi
click "$main" $button
error_box ok
[ -e resultat.txt ] && [ "$name" = revidudarez ] && fail "a failed bank check touched resultat.txt"

# A double click: the second click comes while the dialog waits for its answers, and is
# dropped; the dialog's result stays whole.
if [ "$name" = revidudarez ]; then
  cp "$bank" test-psy.txt
else
  advisor_result >resultat.txt
fi
xdotool mousemove --window "$main" $button click --repeat 2 --delay 150 1
answer
dialog_done 1
import -window "$main" "$shots/$name-after-dialog.png"

# Resizing: the controls keep their place and size, the new area has the window's colour.
# The repaint also shows that the window handles events again after the dialog.
xdotool windowsize "$main" 800 560
wait_until sh -c "[ \"\$(xwininfo -id $main | awk '/Width:/ {w=\$2} /Height:/ {h=\$2} END {print w \"x\" h}')\" = 800x560 ]" ||
  fail "the window was not resized: $(size_of "$main")"
face=$(pixel "$shots/$name-after-dialog.png" 2 2)
resized() {
  import -window "$main" "$shots/$name-resized.png" &&
    [ "$(pixel "$shots/$name-resized.png" 790 550)" = "$face" ] && [ "$(pixel "$shots/$name-resized.png" 600 20)" = "$face" ] &&
    [ "$(pixel "$shots/$name-resized.png" 20 500)" = "$face" ]
}
wait_until resized || fail "the new area is not the window's colour ($face)"
convert "$shots/$name-resized.png" -crop 536x348+0+0 +repage "$work/resized-part.png"
[ "$(compare -metric AE "$shots/$name-after-dialog.png" "$work/resized-part.png" null: 2>&1)" = 0 ] ||
  fail "the label or button moved when the window was resized"
[ "$(started)" = 2 ] || fail "the double click ran $(($(started) - 1)) dialogs"

# Keys on the focused button: Enter and keypad Enter press it; Escape does not close the window.
xdotool mousemove --window "$main" $button key Return
answer
dialog_done 2
xdotool key KP_Enter
answer
dialog_done 3
xdotool key Escape
# A later click still runs a dialog, in the window that Escape left open.
click "$main" $button
answer
dialog_done 4
[ "$(started)" = 5 ] || fail "$(started) dialogs started, not 5"
find_window "$caption" >/dev/null || fail "the window closed"

# Another failure: its box is closed with Enter.
if [ "$name" = revidudarez ]; then rm test-psy.txt; else printf 'absent\n' >&3; fi
click "$main" $button
error_box enter
[ "$name" = revidudarez ] && [ "$(grep -c "" resultat.txt)" != 164 ] && fail "a failed bank check touched resultat.txt"
# The button has the focus again once the box is closed: Enter runs a dialog.
[ "$name" = revidudarez ] && cp "$bank" test-psy.txt
xdotool mousemove --window "$main" $button key Return
answer
dialog_done 5
[ "$(started)" = 7 ] || fail "$(started) dialogs started, not 7"

# Closing the window ends the program with status 0.
"$xclose" "$main"
status=0
wait "$app_pid" || status=$?
app_pid=''
[ "$status" = 0 ] || fail "exit status $status after closing the window: $(head -c 3000 console.err)"
# Standard error holds only the lines naming the missing file, one per failed dialog.
grep -qvx "$named" console.err && fail "unexpected standard error: $(cat console.err)"
[ "$(grep -cx "$named" console.err)" = 2 ] || fail "standard error does not name the missing file twice: $(cat console.err)"
echo "PASS ($name): window, identity, error boxes, double click, keys, resizing, close; screenshots in $shots"
