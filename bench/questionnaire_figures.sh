#!/usr/bin/env bash
# Figures of a whole questionnaire run on the sample bank with piped answers and redirected
# output: wall time (median of runs), system calls, and instructions, against `cat` reading
# the bank 80 times, and per question turn (whole run less a run that stops at the bank check).
# Usage: questionnaire_figures.sh PROGRAM SAMPLE-BANK [RUNS]
set -euo pipefail
program=$(realpath "$1") bank=$(realpath "$2") runs=${3:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY
cp "$bank" test-psy.txt
for _ in $(seq 80); do printf '2\n1\n'; done > answers
mkdir nobank

median_ms() {  # median wall time of "$@" over $runs runs, in ms
  python3 - "$runs" "$@" <<'PY'
import subprocess, sys, time, statistics
runs = int(sys.argv[1]); cmd = sys.argv[2:]
times = []
for _ in range(runs):
    with open("answers", "rb") as i, open("/dev/null", "wb") as o:
        t = time.perf_counter(); subprocess.run(cmd, stdin=i, stdout=o, check=False); times.append(time.perf_counter() - t)
print("%.2f" % (statistics.median(times) * 1000))
PY
}
# System calls of "$@" run in folder $1 (strace -f -c), answers piped in, output redirected;
# leaves the table in $work/s.txt.
calls_total() {
  local dir=$1; shift
  (cd "$dir" && strace -f -c -o "$work/s.txt" "$@" < "$work/answers" > /dev/null 2>&1) || true
  awk '$NF == "total" {print $4}' "$work/s.txt"
}
calls_of() { awk -v n="$1" '$NF == n {print $4}' "$work/s.txt"; }
# Instructions of "$@" run in folder $1 (callgrind).
instructions() {
  local dir=$1; shift
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" < "$work/answers" > /dev/null 2>"$work/vg.txt") || true
  awk '/Collected/ {gsub(",", "", $NF); print $NF}' "$work/vg.txt"
}

echo "wall time, median of $runs runs:"
echo "  revidudarez, 80 questions:   $(median_ms "$program") ms"
echo "  cat of the bank, 80 times:   $(median_ms bash -c 'for i in $(seq 80); do cat test-psy.txt; done') ms"

whole=$(calls_total "$work" "$program"); reads=$(calls_of read); writes=$(calls_of write)
opens=$(calls_of openat)
check=$(calls_total "$work/nobank" "$program")
# A first run, with no earlier result to keep as resultat-precedent.txt.
mkdir "$work/first" && cp test-psy.txt "$work/first/"
first=$(calls_total "$work/first" "$program")
cats=$(calls_total "$work" bash -c 'for i in $(seq 80); do cat test-psy.txt; done')
echo "system calls (strace -f -c):"
echo "  revidudarez, whole run:      $whole (openat $opens, read $reads, write $writes)"
echo "  run stopping at bank check:  $check"
echo "  per question turn:           $(python3 -c "print(round(($whole - $check) / 80, 2))")"
echo "  first run in its folder:     $first, per turn $(python3 -c "print(round(($first - $check) / 80, 2))") (no earlier result to copy)"
echo "  cat of the bank, 80 times:   $cats"

whole_i=$(instructions "$work" "$program")
check_i=$(instructions "$work/nobank" "$program")
echo "instructions (callgrind):"
echo "  whole run:                   $whole_i"
echo "  run stopping at bank check:  $check_i"
echo "  difference:                  $((whole_i - check_i))"
echo "  per question turn:           $(((whole_i - check_i) / 80))"
bank_bytes=$(stat -c %s test-psy.txt)
echo "  per bank byte scanned:       $(python3 -c "
# each turn reads the bank from its start up to its question: on average half the bank
print(round(($whole_i - $check_i) / (80 * $bank_bytes / 2), 2))") (bank of $bank_bytes bytes, half of it per turn on average)"
