# Shared by the real-window test scripts of both builds, which source it: a virtual display,
# window searches, clicks, waits and whole dialogs. The script defines fail() and name (the
# program's); begin_session, or the script, sets work, xvfb_pid, app_pid (watch_pid) and
# other_pids.

# Starts a script's session: the screenshot folder $shots, a scratch folder $work, and
# end_session when the script exits.
begin_session() {
  mkdir -p "$shots"
  work=$(mktemp -d)
  xvfb_pid='' app_pid='' other_pids=()
  trap end_session EXIT
}

# Ends what a script started (trap end_session EXIT): the program, the other processes
# (other_pids), the display and the scratch folder.
end_session() {
  exec 3>&- 2>/dev/null || true
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  for pid in "${other_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}

# Polls a command for up to 10 s.
wait_until() {
  for _ in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Starts a virtual display of the given size, with any further Xvfb arguments (skipped only
# when Xvfb cannot start here); DISPLAY then names it.
start_display() {
  if ! command -v Xvfb >/dev/null; then echo "SKIP: Xvfb is not installed"; exit 77; fi
  local size=$1 number
  shift
  exec 4<> <(:)
  Xvfb -displayfd 4 -screen 0 "$size" -nolisten tcp "$@" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  read -r -t 10 number <&4 || { echo "SKIP: Xvfb cannot start: $(cat "$work/xvfb.log")"; exit 77; }
  exec 4<&-
  export DISPLAY=":$number"
}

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
# Absolute position and size of a window: "x y width height".
area_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# The colour of one pixel of a screenshot, as ImageMagick names it.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
count() { grep -c -- "$1" console.out || true; }
# A complete result file of per-mille score 458 for the advisor, every question answered 3 of kind 1.
advisor_result() {
  for _ in $(seq 80); do printf 'Q lc x\r\n3/1\r\n'; done
  printf 'soumission intellectuelle :    0\r\nintelligence correcte :    0\r\n'
  printf 'vraie justice esp\202r\202e :  100\r\nvraie intelligence (pourmille du maximum) :  458\r\n'
}

# Waits until the program (pid $app_pid, or $watch_pid when set) is back in its event loop,
# waiting for window events (in poll or select) rather than for console input: clicks and keys
# sent before that would come during the dialog, and are dropped by design. Checked twice, as
# the drain after a dialog polls too.
wait_idle() {
  local i pid=${watch_pid:-$app_pid}
  for i in 1 2; do
    wait_until sh -c "grep -qE 'poll|select' /proc/$pid/wchan 2>/dev/null" || fail "the program did not go back to its window"
    sleep 0.2
  done
}

# The answers of one whole dialog of the program, on standard output, each line ended by $1
# ('\n', or '\r\n' for a Windows console): every question 1 of kind 2, or the advice of
# event 5, sub-event 1 on resultat.txt.
answer_dialog() {
  local end=$1
  if [ "$name" = revidudarez ]; then
    for _ in $(seq 80); do printf "1${end}2${end}"; done
  else
    printf "resultat${end}5${end}1${end}0${end}"
  fi
}
# Waits for the end of dialog number $1 of answer_dialog (failed dialogs not counted) in
# console.out; the questionnaire's has written a whole resultat.txt.
wait_dialog_end() {
  if [ "$name" = revidudarez ]; then
    wait_until sh -c "[ \"\$(grep -c 'vraie intelligence (pourmille du maximum) : 1000' console.out)\" = $1 ]" ||
      fail "dialog $1 did not end: $(count 'vraie intelligence') score lines"
    wait_until sh -c '[ "$(grep -c "" resultat.txt 2>/dev/null)" = 164 ]' || fail "the dialog wrote no whole result file"
  else
    wait_until sh -c "[ \"\$(grep -c 'groupe : 80 personnes : 0' console.out)\" = $1 ]" ||
      fail "advice dialog $1 did not end: $(count 'groupe : 80 personnes : 0') scans"
  fi
}
# Every dialog, failed or not, starts with one order table or one file name question.
started() {
  if [ "$name" = revidudarez ]; then count 'table pseudo-aleatoire'; else count 'Quel est le titre'; fi
}
