#!/usr/bin/env bash
# What writing out the console's output before each wait for input costs, side by side for two
# builds of the questionnaire: system calls of a whole run and per question turn (strace -f -c)
# and a whole run's instructions (callgrind), with the answers all there (a file) and with
# answers that come one line at a time (a feeder pausing between lines, so every read waits).
# Each run is the first in a folder of its own holding the bank; output goes to /dev/null.
# Needs strace and valgrind.
# Usage: console_flush_figures.sh BASE NEW SAMPLE-BANK [PAUSE-SECONDS]
set -euo pipefail
base=$(realpath "$1") new=$(realpath "$2") bank=$(realpath "$3") pause=${4:-0.002}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 80); do printf '2\n1\n'; done > "$work/answers"

# The answers on standard output, one line per pause.
feed() { while IFS= read -r line; do printf '%s\n' "$line"; sleep "$pause"; done < "$work/answers"; }

# Runs PROGRAM with the answers ("file" or "waiting") under the tool's command words, in a
# new folder, so that no earlier result is kept or copied.
run_with() {
  local how=$1 program=$2 dir
  shift 2
  dir=$(mktemp -d "$work/run.XXXXXX")
  cp "$bank" "$dir/test-psy.txt"
  if [ "$how" = file ]; then
    (cd "$dir" && env -u DISPLAY "$@" "$program" --console < "$work/answers" > /dev/null 2>&1) || true
  else
    feed | (cd "$dir" && env -u DISPLAY "$@" "$program" --console > /dev/null 2>&1) || true
  fi
}

# "total read write" system calls of a run.
calls() {
  run_with "$1" "$2" strace -f -c -o "$work/s.txt"
  awk '$NF == "total" {t = $4} $NF == "read" {r = $4} $NF == "write" {w = $4}
       END {print t, r, w}' "$work/s.txt"
}

instructions() {
  run_with "$1" "$2" valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file="$work/vg.txt"
  awk '/Collected/ {gsub(",", "", $NF); print $NF}' "$work/vg.txt"
}

printf '%-26s %14s %14s\n' "" "base" "new"
for how in file waiting; do
  read -r bt br bw <<<"$(calls "$how" "$base")"
  read -r nt nr nw <<<"$(calls "$how" "$new")"
  echo "answers: $how"
  printf '  %-24s %14s %14s\n' "system calls, whole run" "$bt" "$nt"
  printf '  %-24s %14s %14s\n' "  of them read" "$br" "$nr"
  printf '  %-24s %14s %14s\n' "  of them write" "$bw" "$nw"
  printf '  %-24s %14.2f %14.2f\n' "system calls a turn" "$(awk -v n="$bt" 'BEGIN {print n / 80}')" \
    "$(awk -v n="$nt" 'BEGIN {print n / 80}')"
  printf '  %-24s %14s %14s\n' "instructions, whole run" "$(instructions "$how" "$base")" "$(instructions "$how" "$new")"
done
