#!/usr/bin/env bash
# Real-window tests of one program in a desktop session, under Xvfb and driven with xdotool:
#   scale    the forms and the error box at 96, 192 and 144 dpi (Xft.dpi set with xrdb), and
#            GDK_SCALE replacing the resolution's factor;
#   typed    a terminal as input (util-linux's script), under a UTF-8 locale that is not
#            installed: what is typed while no dialog runs (during the error box) is not taken
#            by the next dialog, and the terminal shows the accents in UTF-8;
#   info     (questionnaire) an input that ended before the last answer: the information box;
#            answers out of range: their line on standard error alone, no box;
#   console  --console with a display that answers: no window, the dialog once on the console,
#            with the bytes and statuses of a run with no display;
#   lost     the window destroyed by another client, then the server killed while a dialog
#            runs: the dialog ends on the console, then one French line and status 1;
#   openbox  under a window manager, beside a window where the terminal would be: where the
#            window is placed, its hints, and the error box over it.
# Screenshots go to the given folder.
# Usage: desktop_test.sh CASE revidudarez|mirelon PROGRAM XPLACED SAMPLE-BANK SCREENSHOT-DIR
set -euo pipefail

case=$1 name=$2 program=$3 xplaced=$4 bank=$5 shots=$6
# shellcheck source=../support/x_helpers.sh
source "$(dirname "$0")/../support/x_helpers.sh"
begin_session

fail() { echo "FAIL ($name $case): $*" >&2; exit 1; }

# Every display here starts with -noreset: with no reset when the last client leaves, the
# resources set with xrdb stay.
stop_display() {
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=''
}

# Waits for the end of the program started last and checks its status.
ended_with() {
  local status=0
  wait "$app_pid" || status=$?
  app_pid=''
  [ "$status" = "$1" ] || fail "exit status $status, not $1: $(head -c 2000 console.err)"
}
# Starts the program reading the FIFO `answers` (held open on descriptor 3).
start_program() {
  rm -f answers
  mkfifo answers
  exec 3<>answers
  "$program" <answers >console.out 2>console.err &
  app_pid=$!
  wait_until find_window "$caption" >/dev/null ||
    fail "the window \"$caption\" did not appear: $(head -c 2000 console.err)"
  main=$(find_window "$caption")
}
stop_program() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=''
  exec 3>&-
}
# The files a dialog needs: the bank, and for the advisor a result file of score 458.
prepare_files() {
  cp "$bank" test-psy.txt
  advisor_result >"$work/advisor-result.txt"
  [ "$name" = mirelon ] && cp "$work/advisor-result.txt" resultat.txt
  return 0
}
# Answers of one whole dialog.
answers() { answer_dialog '\n'; }
# Number of dialogs ended normally in the console output (started() counts those started).
finished() {
  if [ "$name" = revidudarez ]; then count 'vraie intelligence (pourmille du maximum) : 1000'; else count 'groupe : 80 personnes : 0'; fi
}

case "$name" in
  revidudarez) caption=Revidudarez title=revidudarez button="244 132" label="176 208 143 13" ;;
  mirelon) caption=Mirelon title=mirelon button="228 128" label="152 192 134 13" ;;
  *) fail "unknown program" ;;
esac
lost_line=$'Connexion \x85 l\'affichage perdue.'
cd "$work"

# Height of the label's text in a screenshot of the window, at scale $2.
text_height() {
  read -r lx ly lw lh <<<"$label"
  convert "$1" -crop "$(awk -v f="$2" -v w="$lw" -v h="$lh" -v x="$lx" -v y="$ly" \
    'BEGIN {printf "%dx%d+%d+%d", w * f * 1.3, h * f * 1.5, x * f, y * f}')" +repage -trim -format '%h' info:
}

case "$case" in
scale)
  command -v xrdb >/dev/null || { echo "SKIP: xrdb is not installed"; exit 77; }
  start_display 3840x2160x24 -noreset
  prepare_files
  base_text=''
  # Resolution, GDK_SCALE, factor, the window's client size.
  for run in "96 - 1 536x348" "192 - 2 1072x696" "144 - 1.5 804x522" "144 2 2 1072x696"; do
    read -r dpi gdk factor size <<<"$run"
    printf 'Xft.dpi: %s\n' "$dpi" | xrdb -nocpp -load -
    tag="$name-${dpi}dpi$([ "$gdk" = - ] || echo "-gdk$gdk")"
    if [ "$gdk" = - ]; then unset GDK_SCALE; else export GDK_SCALE=$gdk; fi
    start_program
    [ "$(size_of "$main")" = "$size" ] || fail "$tag: window size $(size_of "$main"), not $size"
    hints=$(xprop -id "$main" WM_NORMAL_HINTS)
    grep -q "minimum size: ${size%x*} by ${size#*x}" <<<"$hints" || fail "$tag: minimum size: $hints"
    read -r mx my _ _ < <(area_of "$main")
    [ "$mx $my" = "192 107" ] || fail "$tag: the window is at $mx,$my: its position is not scaled"
    import -window "$main" "$shots/$tag-window.png"
    # The text grows with the factor (a 22 px font at 2, from 11 px).
    h=$(text_height "$shots/$tag-window.png" "$factor")
    if [ "$dpi" = 96 ]; then
      base_text=$h
    else
      # Glyphs are hinted for each size: within a fifth of the factor, far from an unscaled font.
      awk -v h="$h" -v b="$base_text" -v f="$factor" 'BEGIN {exit !(h >= b * f * 0.85 && h <= b * f * 1.25)}' ||
        fail "$tag: text $h px high, not $factor times $base_text"
    fi
    # The error box: its height is the factor times 104 (one line of text), centred over the window.
    [ "$name" = revidudarez ] && rm test-psy.txt
    [ "$name" = mirelon ] && printf 'absent\n' >&3
    read -r bx by <<<"$button"
    click "$main" "$(awk -v f="$factor" -v x="$bx" 'BEGIN {printf "%d", x * f}')" \
      "$(awk -v f="$factor" -v y="$by" 'BEGIN {printf "%d", y * f}')"
    wait_until find_window "$title" >/dev/null || fail "$tag: no error box"
    box=$(find_window "$title")
    import -window "$box" "$shots/$tag-error-box.png"
    read -r mx my mw mh < <(area_of "$main")
    read -r bx by bw bh < <(area_of "$box")
    want=$(awk -v f="$factor" 'BEGIN {printf "%d", 104 * f + 0.5}')
    [ "$bh" = "$want" ] || fail "$tag: error box ${bw}x$bh, not $want high"
    dx=$(((bx + bw / 2) - (mx + mw / 2))) dy=$(((by + bh / 2) - (my + mh / 2)))
    [ "${dx#-}" -le 3 ] && [ "${dy#-}" -le 3 ] || fail "$tag: the error box is not centred over the window"
    stop_program
    prepare_files
  done
  # On a screen too small for the resolution's factor, the window and its error box are each
  # lowered to a scale at which they fit the screen, never below their 96-dpi size.
  stop_display
  start_display 800x600x24 -noreset
  printf 'Xft.dpi: 480\n' | xrdb -nocpp -load -
  unset GDK_SCALE
  start_program
  read -r _ _ mw mh < <(area_of "$main")
  [ "$mw" -le 800 ] && [ "$mh" -le 600 ] && [ "$mw" -gt 536 ] || fail "480 dpi on 800x600: window ${mw}x$mh"
  [ "$name" = revidudarez ] && rm test-psy.txt
  [ "$name" = mirelon ] && printf 'absent\n' >&3
  read -r bx by <<<"$button"
  click "$main" "$((bx * mw / 536))" "$((by * mw / 536))"
  wait_until find_window "$title" >/dev/null || fail "480 dpi on 800x600: no error box"
  box=$(find_window "$title")
  import -window root "$shots/$name-480dpi-800x600.png"
  read -r bx by bw bh < <(area_of "$box")
  [ "$bw" -le 800 ] && [ "$bh" -le 600 ] && [ "$bh" -gt 104 ] || fail "480 dpi on 800x600: error box ${bw}x$bh"
  [ "$bx" -ge 0 ] && [ "$by" -ge 0 ] && [ $((bx + bw)) -le 800 ] && [ $((by + bh)) -le 600 ] ||
    fail "480 dpi on 800x600: error box at $bx,$by is off the screen"
  stop_program
  echo "PASS ($name $case): sizes, minimum sizes, text and error box at 96, 192 and 144 dpi and GDK_SCALE, and fitted to a small screen; screenshots in $shots"
  ;;

typed)
  command -v script >/dev/null || { echo "SKIP: script is not installed"; exit 77; }
  start_display 1024x768x24 -noreset
  prepare_files
  mkfifo typing
  exec 3<>typing
  # The program's input and output are a terminal that script(1) runs it on, under a UTF-8
  # locale that is not installed here (as a French user's SSH session sends it).
  env -u LC_ALL -u LC_CTYPE LANG=fr_ZZ.UTF-8 script -q -e -c "exec $program" /dev/null <typing >console.out 2>console.err &
  app_pid=$!
  wait_until find_window "$caption" >/dev/null || fail "the window did not appear: $(head -c 2000 console.out)"
  main=$(find_window "$caption")
  watch_pid=$(ps -o pid= --ppid "$app_pid" | tr -d ' ')
  [ -n "$watch_pid" ] || fail "no program under script"
  # A dialog fails on what is typed; more is typed while its error box is up.
  click "$main" $button
  wait_until sh -c "[ \"\$(grep -c '$( [ "$name" = revidudarez ] && echo 'table pseudo-aleatoire' || echo 'Quel est le titre')' console.out)\" = 1 ]" ||
    fail "the first dialog did not start"
  if [ "$name" = revidudarez ]; then printf 'oui\n' >&3; else printf 'absent\n' >&3; fi
  wait_until find_window "$title" >/dev/null || fail "no error box: $(tail -c 500 console.out)"
  box=$(find_window "$title")
  # Typed while no dialog reads: waited for until the terminal echoes it.
  shown=$(stat -c %s console.out)
  if [ "$name" = revidudarez ]; then printf '3\n2\n' >&3; last=2; else printf '1\n' >&3; last=1; fi
  wait_until sh -c "tail -c +$((shown + 1)) console.out | tr -d '\r' | grep -qx $last" || fail "the terminal did not get the typing"
  read -r _ _ bw bh < <(area_of "$box")
  click "$box" $((bw / 2)) $((bh - 27))
  wait_until sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the error box did not close"
  wait_idle
  # The next dialog takes only what is typed once it runs.
  click "$main" $button
  wait_until sh -c "[ \"\$(grep -c '$( [ "$name" = revidudarez ] && echo 'table pseudo-aleatoire' || echo 'Quel est le titre')' console.out)\" = 2 ]" ||
    fail "the second dialog did not start"
  sleep 0.3
  answers >&3
  wait_until sh -c "[ \"\$(grep -c '$( [ "$name" = revidudarez ] && echo 'vraie intelligence (pourmille du maximum) : 1000' || echo 'groupe : 80 personnes : 0')' console.out)\" = 1 ]" ||
    fail "the second dialog did not end as answered: $(tail -c 800 console.out | tr -d '\r')"
  wait_idle
  find_window "$title" >/dev/null && fail "an error box: what was typed ahead was read"
  # The terminal got UTF-8 accents although the locale is not installed.
  if [ "$name" = revidudarez ]; then accented=$'R\xc3\xa9ponse de m\xc3\xa9moire'; else accented=$'l\x27\xc3\xa9v\xc3\xa8nement'; fi
  grep -qF "$accented" console.out || fail "no UTF-8 accents on the terminal: $(grep -a -m1 -E 'ponse de|nement' console.out | od -c | head -3)"
  if [ "$name" = revidudarez ]; then
    [ "$(sed -n 2p resultat.txt | tr -d '\r')" = 1/2 ] || fail "line 2 of the result is $(sed -n 2p resultat.txt)"
    [ "$(grep -c "" resultat.txt)" = 164 ] || fail "the result is not whole"
  fi
  kill "$watch_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=''
  echo "PASS ($name $case): input typed ahead on a terminal is dropped at the next click"
  ;;

info)
  start_display 1024x768x24 -noreset
  prepare_files
  # An input that ends at once (a program started from a file manager): every answer missing.
  "$program" </dev/null >console.out 2>console.err &
  app_pid=$!
  wait_until find_window "$caption" >/dev/null || fail "the window did not appear: $(head -c 2000 console.err)"
  main=$(find_window "$caption")
  for round in 1 2; do
    click "$main" $button
    wait_until find_window "$title" >/dev/null || fail "round $round: no information box"
    box=$(find_window "$title")
    import -window "$box" "$shots/$name-info-box.png"
    [ "$(grep -c "" resultat.txt)" = 164 ] || fail "round $round: the result is not whole"
    [ -s console.err ] && fail "the warning went to standard error: $(cat console.err)"
    read -r mx my mw mh < <(area_of "$main")
    read -r bx by bw bh < <(area_of "$box")
    dx=$(((bx + bw / 2) - (mx + mw / 2))) dy=$(((by + bh / 2) - (my + mh / 2)))
    [ "${dx#-}" -le 3 ] && [ "${dy#-}" -le 3 ] || fail "the information box is not centred over the window"
    # Its icon is blue, not the error box's red.
    icon=$(convert "$shots/$name-info-box.png" -format "%[pixel:p{22,32}]" info:)
    case "$icon" in *rgb\(0,90,200\)*|*srgb\(0,90,200\)*) ;; *) fail "icon colour $icon" ;; esac
    click "$box" $((bw / 2)) $((bh - 27))
    wait_until sh -c "! xwininfo -id $box 2>/dev/null | grep -q IsViewable" || fail "the information box did not close"
    wait_idle
  done
  stop_program
  # A pipe that ends one answer early: the box again, and the file is whole.
  { for _ in $(seq 79); do printf '1\n2\n'; done; printf '1\n'; } >partial
  "$program" <partial >console.out 2>console.err &
  app_pid=$!
  wait_until find_window "$caption" >/dev/null || fail "the window did not appear"
  main=$(find_window "$caption")
  click "$main" $button
  wait_until find_window "$title" >/dev/null || fail "no information box for one missing answer"
  [ "$(sed -n 160p resultat.txt | tr -d '\r')" = 1/0 ] || fail "the missing answer is not recorded as 0"
  stop_program
  # An answer out of range: its line on standard error (code page 850), and no box.
  { printf '7\n2\n'; for _ in $(seq 79); do printf '1\n2\n'; done; } >odd
  "$program" <odd >console.out 2>console.err &
  app_pid=$!
  wait_until find_window "$caption" >/dev/null || fail "the window did not appear"
  main=$(find_window "$caption")
  click "$main" $button
  wait_until grep -q 'Attention' console.err || fail "no line for the answer out of range: $(cat console.err)"
  wait_idle
  find_window "$title" >/dev/null && fail "a box for an answer out of range"
  [ "$(iconv -f CP850 -t UTF-8 console.err)" = "Attention : 1 réponse hors de 1 à 3 (question 1), enregistrée telle quelle." ] ||
    fail "standard error: $(cat console.err)"
  [ "$(sed -n 2p resultat.txt | tr -d '\r')" = 7/2 ] || fail "the answer 7 is not recorded as given"
  stop_program
  echo "PASS ($name $case): information box for an input that ended, none for answers out of range; screenshot in $shots"
  ;;

console)
  start_display 1024x768x24 -noreset
  prepare_files
  answers >piped
  # With a display that answers, --console opens no window: a window would wait for a
  # click, and the bound would end it.
  for input in piped /dev/null; do
    status=0
    timeout 20 "$program" --console <"$input" >console.out 2>console.err || status=$?
    [ "$status" != 124 ] || fail "--console on $input did not end: a window waits"
    [ "$(started)" = 1 ] || fail "--console on $input: $(started) dialogs, not one"
    [ -f resultat.txt ] && cp resultat.txt console-result.txt
    plain_status=0
    env -u DISPLAY "$program" <"$input" >plain.out 2>plain.err || plain_status=$?
    [ "$status" = "$plain_status" ] || fail "--console on $input: status $status, with no display $plain_status"
    cmp -s console.err plain.err || fail "--console on $input: standard error $(cat console.err), not $(cat plain.err)"
    if [ "$name" = mirelon ]; then
      cmp -s console.out plain.out || fail "--console on $input: the transcript differs from a run with no display"
    else
      # The order is drawn from the clock: the same lines once each is sorted.
      cmp -s <(tail -n +11 console.out | sort) <(tail -n +11 plain.out | sort) ||
        fail "--console on $input: the questions differ from a run with no display"
      cmp -s <(sort console-result.txt) <(sort resultat.txt) || fail "--console on $input: the result differs"
    fi
  done
  echo "PASS ($name $case): --console runs on the console with a display, as with none"
  ;;

lost)
  start_display 1024x768x24 -noreset
  prepare_files
  # The window destroyed by another client.
  start_program
  xdotool windowclose "$main"
  ended_with 1
  [ "$(cat console.err)" = "$lost_line" ] || fail "standard error after windowclose: $(cat console.err)"
  exec 3>&-
  # The server killed while a dialog runs: the dialog goes on to its end on the console.
  start_program
  [ "$name" = revidudarez ] && rm -f resultat.txt
  wait_idle
  click "$main" $button
  # The output goes to a file, written out at the dialog's end: the dialog is seen reading.
  wait_until sh -c "grep -q pipe_read /proc/$app_pid/wchan 2>/dev/null" || fail "the dialog did not start"
  split=$([ "$name" = revidudarez ] && echo 41 || echo 2)  # lines answered before the server goes
  answers >all-answers
  head -n "$split" all-answers >&3
  sleep 0.3
  stop_display
  sleep 0.3
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended in its dialog: $(cat console.err)"
  tail -n +$((split + 1)) all-answers >&3
  ended_with 1
  [ "$(cat console.err)" = "$lost_line" ] || fail "standard error after the server went: $(cat console.err)"
  [ "$(finished)" = 1 ] || fail "the dialog did not end: $(tail -c 500 console.out)"
  if [ "$name" = revidudarez ]; then
    [ "$(grep -c "" resultat.txt)" = 164 ] || fail "the result is not whole"
    tail -c 2 resultat.txt | od -c | grep -q '\\r  \\n' || fail "the result does not end with a line end"
  fi
  echo "PASS ($name $case): a destroyed window and a killed server end with the French line and status 1"
  ;;

openbox)
  command -v openbox >/dev/null || { echo "SKIP: openbox is not installed"; exit 77; }
  start_display 1600x1200x24 -noreset
  prepare_files
  export HOME=$work
  # The terminal the menu opened, at 192,107 600x400. It is mapped before the window manager
  # starts, which then takes it over with the windows already there: a map request made while
  # the manager is still starting may be left unanswered on a loaded machine.
  "$xplaced" &
  other_pids+=($!)
  wait_until find_window Terminal >/dev/null || fail "the terminal-like window did not appear"
  terminal=$(find_window Terminal)
  openbox >openbox.log 2>&1 &
  other_pids+=($!)
  wait_until sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"
  # Managed: framed by the window manager, so no longer a child of the root window.
  framed() { ! xwininfo -tree -id "$terminal" | grep -q 'Parent window id: .*(the root window)'; }
  wait_until framed || fail "openbox did not take over the terminal-like window: $(cat openbox.log)"
  wait_until find_window Terminal >/dev/null || fail "the terminal-like window is not shown under openbox"
  start_program
  hints=$(xprop -id "$main" WM_NORMAL_HINTS)
  grep -q 'specified location' <<<"$hints" && fail "the window has a position hint: $hints"
  # Placed where it fits: not over the terminal.
  wait_until sh -c "xwininfo -id $main | grep -q 'Map State: IsViewable'"
  sleep 0.5
  read -r mx my mw mh < <(area_of "$main")
  read -r tx ty tw th < <(area_of "$(find_window Terminal)")
  import -window root "$shots/$name-openbox.png"
  if [ "$mx" -lt $((tx + tw)) ] && [ $((mx + mw)) -gt "$tx" ] && [ "$my" -lt $((ty + th)) ] && [ $((my + mh)) -gt "$ty" ]; then
    fail "the window at $mx,$my ${mw}x$mh covers the terminal at $tx,$ty ${tw}x$th"
  fi
  # The error box stands over the window wherever it was placed.
  [ "$name" = revidudarez ] && rm test-psy.txt
  [ "$name" = mirelon ] && printf 'absent\n' >&3
  click "$main" $button
  wait_until find_window "$title" >/dev/null || fail "no error box"
  box=$(find_window "$title")
  sleep 0.5
  read -r bx by bw bh < <(area_of "$box")
  import -window root "$shots/$name-openbox-error-box.png"
  dx=$(((bx + bw / 2) - (mx + mw / 2))) dy=$(((by + bh / 2) - (my + mh / 2)))
  [ "${dx#-}" -le 3 ] && [ "${dy#-}" -le 3 ] ||
    fail "error box at $bx,$by ${bw}x$bh is not centred over the window at $mx,$my ${mw}x$mh"
  stop_program
  echo "PASS ($name $case): placed at $mx,$my beside the terminal at $tx,$ty under openbox; screenshots in $shots"
  ;;
*) fail "unknown case" ;;
esac
