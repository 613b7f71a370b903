#!/usr/bin/env bash
# Instructions per question turn of the questionnaire against the plain C reference program
# (bench/turn_reference.c), on the sample bank and on generated banks whose display lines are
# 1 KB, 10 KB and 100 KB long. A turn's cost is the instructions of a whole 80-question run less
# those of a baseline run, divided by 80; per byte, it is divided by the bytes a turn consumes on
# average (the bank up to the end of its question's last line). The baseline run has the same
# bank, and a folder named resultat.txt where the result file should go: it stops when it comes
# to the result file, right after the bank check and its warning, so that what a run does once
# (start, order table, bank check) cancels out and only the 80 turns are left.
# Counted with callgrind: needs valgrind (Debian: apt-get install valgrind).
# Usage: turn_cost.sh QUESTIONNAIRE C-REFERENCE [QUESTIONNAIRE-BEFORE]
# With a third program, its figures are printed beside the first's, for a before/after table.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
program=$(realpath "$1") reference=$(realpath "$2") before=${3:+$(realpath "$3")}
sample=$here/../examples/test-psy.txt
command -v valgrind >/dev/null || { echo "turn_cost.sh: valgrind is needed (apt-get install valgrind)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 80); do printf '2\n1\n'; done > "$work/answers"

# A bank of 80 questions whose display lines are $1 bytes long (bench/sized_bank.py).
make_bank() { python3 "$here/sized_bank.py" "$1" "$2"; }

# Mean bytes a turn consumes: the bank up to the end of line 5q, over q = 1 to 80.
turn_bytes() {
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
ends, at = [], 0
while len(ends) < 400:
    cr = data.find(b"\r", at)
    if cr < 0:
        ends.append(len(data)); at = len(data); continue
    at = cr + 1 + (data[cr + 1:cr + 2] == b"\n")
    ends.append(at)
print(sum(ends[5 * q - 1] for q in range(1, 81)) / 80)
PY
}

# Instructions of PROGRAM run in FOLDER with the answers piped in, into file OUT.
count() {
  local dir=$1 prog=$2 out=$3
  (cd "$dir" && env -u DISPLAY valgrind --tool=callgrind --callgrind-out-file=/dev/null "$prog" \
     < "$work/answers" > /dev/null 2> "$out.log") || true
  awk '/Collected/ {gsub(",", "", $NF); print $NF}' "$out.log" > "$out"
}

# Per-turn instructions of each program on bank $1 (name $2): all runs at once, in folders of
# their own so that the result files do not meet.
measure() {
  local bank=$1 name=$2 progs=("$program" "$reference") i=0
  [ -n "$before" ] && progs+=("$before")
  for prog in "${progs[@]}"; do
    for kind in whole check; do
      local dir=$work/$name-$i-$kind
      mkdir -p "$dir"
      ln -s "$bank" "$dir/test-psy.txt"
      [ "$kind" = check ] && mkdir "$dir/resultat.txt"
      count "$dir" "$prog" "$work/$name-$i-$kind.n" &
    done
    i=$((i + 1))
  done
  wait
  local per=()
  for ((i = 0; i < ${#progs[@]}; i++)); do
    per+=($(( ($(cat "$work/$name-$i-whole.n") - $(cat "$work/$name-$i-check.n")) / 80 )))
  done
  echo "$name $(turn_bytes "$bank") ${per[*]}" >> "$work/table"
}

: > "$work/table"
cp "$sample" "$work/sample.txt"
for size in 1000 10000 100000; do make_bank "$size" "$work/bank-$size.txt"; done
measure "$work/sample.txt" sample
for size in 1000 10000 100000; do measure "$work/bank-$size.txt" "lines-$((size / 1000))KB"; done

python3 - "$work/table" ${before:+before} <<'PY'
import sys
with_before = len(sys.argv) > 2
cols = ["after"] + (["before"] if with_before else [])
print("instructions per question turn (callgrind); ratio = questionnaire / C reference")
head = "%-12s %11s" % ("bank", "bytes/turn")
for c in cols:
    head += " | %11s %6s %6s" % (c + "/turn", "/byte", "ratio")
head += " | %11s %6s" % ("C ref/turn", "/byte")
print(head)
for line in open(sys.argv[1]):
    name, scanned, *n = line.split()
    scanned = float(scanned)
    after, ref = int(n[0]), int(n[1])
    row = "%-12s %11.0f" % (name, scanned)
    for v in [after] + ([int(n[2])] if with_before else []):
        row += " | %11d %6.3f %6.2f" % (v, v / scanned, v / ref)
    row += " | %11d %6.3f" % (ref, ref / scanned)
    print(row)
PY
