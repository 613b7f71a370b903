#!/usr/bin/env bash
# What a user pays for a whole questionnaire run, side by side for two builds: the instructions
# of a whole 80-question run less those of a run in a folder with no bank (which stops at the
# bank's open, so that start-up and order table cancel out), on the sample bank, a bank padded
# with dots to 100 KB display lines, a text bank of 100 KB lines (bench/sized_bank.py) and a bank
# of 100 KB display lines that hold no "l" or "g" before a category letter (a plain answer
# repeated); then
# the bank check alone, at a run's start and as --check, per byte of the bank.
# Counted with callgrind: needs valgrind (Debian: apt-get install valgrind).
# Usage: run_cost.sh BASE NEW, each a revidudarez program or a build folder holding one
# (questionnaire/revidudarez); a build without the bank check shows "-" in its rows.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
program() { if [ -d "$1" ]; then realpath "$1/questionnaire/revidudarez"; else realpath "$1"; fi; }
progs=("$(program "$1")" "$(program "$2")")
command -v valgrind >/dev/null || { echo "run_cost.sh: valgrind is needed (apt-get install valgrind)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 80); do printf '2\n1\n'; done > "$work/answers"

cp "$here/../examples/test-psy.txt" "$work/sample.txt"
python3 "$here/sized_bank.py" 100000 "$work/text.txt"
# Each question's code line, then its statement and three numbered answers padded with dots.
python3 - "$work/dots.txt" <<'PY'
import sys
with open(sys.argv[1], "wb") as o:
    for q in range(1, 81):
        o.write(b"%02dl%c#\r\n" % (q, b"abcdefghiABCDEFGHI"[q % 18]))
        texts = ["Question %d : que ferait-il \u00e0 votre place ?" % q] + \
                ["%d : r\u00e9ponse %d.%d" % (a, q, a) for a in (1, 2, 3)]
        for t in texts:
            o.write(t.encode("cp850") + b"." * (100000 - len(t)) + b"\r\n")
PY
# Each question's code line, then four display lines of one plain answer repeated to 100 KB:
# words that hold no marker-like pair for the shape read to find.
python3 - "$work/plain.txt" <<'PY'
import sys
line = "Il passe son chemin. "
with open(sys.argv[1], "wb") as o:
    for q in range(1, 81):
        o.write(b"%02dl%c#\r\n" % (q, b"abcdefghiABCDEFGHI"[q % 18]))
        for _ in range(4):
            o.write((line * (100000 // len(line)))[:100000].encode("cp850") + b"\r\n")
PY

# Instructions counted by callgrind for PROGRAM run in FOLDER with ARGS..., written to OUT;
# TOGGLE, when not empty, counts only inside the functions it names. "-" when none ran there.
count() {
  local out=$1 dir=$2 toggle=$3 prog=$4
  shift 4
  local opt=()
  [ -n "$toggle" ] && opt=("--toggle-collect=$toggle")
  (cd "$dir" && env -u DISPLAY valgrind --tool=callgrind --callgrind-out-file=/dev/null "${opt[@]}" \
     "$prog" "$@" < "$work/answers" > /dev/null 2> "$out.log") || true
  local n
  n=$(awk '/Collected/ {gsub(",", "", $NF); print $NF}' "$out.log")
  [ -n "$toggle" ] && [ "${n:-0}" = 0 ] && n=-
  echo "${n:--}" > "$out"
}

# All runs at once, each in a folder of its own so that result files do not meet.
jobs=0
run() {
  local out=$1 bank=$2
  shift 2
  mkdir -p "$work/$out"
  # A copy, not a link: a link would add its walk to every turn's open, which a user's plain
  # bank does not pay.
  [ -n "$bank" ] && cp "$work/$bank.txt" "$work/$out/test-psy.txt"
  count "$work/$out.n" "$work/$out" "$@" &
  jobs=$((jobs + 1))
  if [ "$jobs" -ge 6 ]; then wait; jobs=0; fi
}
for i in 0 1; do
  p=${progs[$i]}
  run "nobank-$i" "" "" "$p"
  for bank in sample dots text plain; do
    run "whole-$bank-$i" "$bank" "" "$p"
    run "start-$bank-$i" "$bank" "*warn_about_bank*" "$p"
    run "check-$bank-$i" "$bank" "*check_bank(*" "$p" --check
  done
done
wait

python3 - "$work" "$1" "$2" <<'PY'
import os, sys
work, names = sys.argv[1], sys.argv[2:]
def n(key):
    v = open(os.path.join(work, key + ".n")).read().strip()
    return None if v == "-" else int(v)
size = {b: os.path.getsize(os.path.join(work, b + ".txt")) for b in ("sample", "dots", "text", "plain")}
def mega(v): return "-" if v is None else ("%.2f M" % (v / 1e6) if v < 1e7 else "%.0f M" % (v / 1e6))
def per(v, b): return "" if v is None else " (%.2f/B)" % (v / size[b])
print("instructions (callgrind); a run = whole 80-question run minus a run with no bank")
print("base: %s\nnew:  %s" % tuple(names))
print("%-28s | %20s | %20s | %6s" % ("", "base", "new", "ratio"))
for b in ("sample", "dots", "text", "plain"):
    runs = [n("whole-%s-%d" % (b, i)) - n("nobank-%d" % i) for i in (0, 1)]
    print("%-28s | %20s | %20s | %5.3fx" % ("run, %s bank" % b, mega(runs[0]), mega(runs[1]), runs[1] / runs[0]))
for kind, label in (("start", "check at a run's start"), ("check", "--check")):
    for b in ("sample", "dots", "text", "plain"):
        v = [n("%s-%s-%d" % (kind, b, i)) for i in (0, 1)]
        print("%-28s | %20s | %20s |" % ("%s, %s" % (label, b), mega(v[0]) + per(v[0], b), mega(v[1]) + per(v[1], b)))
print("bank bytes: " + ", ".join("%s %d" % (b, size[b]) for b in size))
PY
