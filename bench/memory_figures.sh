#!/usr/bin/env bash
# Peak resident memory of both programs on inputs no line of which may be held whole: the
# questionnaire on a bank with one 200 MB display line (its console output and result file are
# checked byte for byte against what the bank and the answers call for) and its --check of that
# bank (its report is shown), the advisor on a 1 GB
# reference file (sparse: one line of zero bytes), and the advisor reading an endless name from
# /dev/zero, stopped after 5 s. Programs run on the console (no DISPLAY).
# Needs GNU time as /usr/bin/time (Debian: apt-get install time).
# Usage: memory_figures.sh QUESTIONNAIRE ADVISOR [QUESTIONNAIRE-BEFORE ADVISOR-BEFORE]
# With the two "before" programs their figures are printed too; the /dev/zero run of those is
# held to 4 GB of address space, as a program keeping the whole line would take all memory.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
[ -x /usr/bin/time ] || { echo "memory_figures.sh: GNU time is needed (apt-get install time)" >&2; exit 2; }
progs=("$(realpath "$1")" "$(realpath "$2")")
[ $# -ge 4 ] && progs+=("$(realpath "$3")" "$(realpath "$4")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq 80); do printf '2\n1\n'; done > "$work/answers"

# The sample bank with question 1's first display line made 200 MB long.
python3 - "$here/../examples/test-psy.txt" "$work/bank.txt" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
piece = b"Une tr\x82s longue ligne de question. "
size = 200 * 1000 * 1000
lines[1] = (piece * (size // len(piece) + 1))[:size]
open(sys.argv[2], "wb").write(b"\r\n".join(lines))
PY
truncate -s 1G "$work/ref.txt"

peak_kb() { awk -F': ' '/Maximum resident/ {print $2}' "$1"; }

# Checks a questionnaire run: the order it shows, then per question its four display lines and
# the prompt; the result file holds each code line and "2/1"; both end with the same score lines.
check_run() {
  python3 - "$work/bank.txt" "$1/console.txt" "$1/resultat.txt" <<'PY'
import sys
bank, console, result = (open(p, "rb").read() for p in sys.argv[1:4])
lines = bank.split(b"\r\n")
out = console.split(b"\r\n")
order = [int(x) for row in out[2:10] for x in row.split(b"/")[:-1]]
assert sorted(order) == list(range(1, 81)), "order"
want = b" \r\ntable pseudo-aleatoire\r\n" + b"".join(
    b"".join(b"%d/" % q for q in order[10 * r:10 * r + 10]) + b" \r\n" for r in range(8))
want_result = b""
for q in order:
    block = lines[5 * q - 5:5 * q]
    want += b"".join(l + b"\r\n" for l in block[1:]) + \
        b" \r\nR\x82ponse de m\x82moire(0), instinct(1),\r\n           autre(intelligence,etc...)(2)\r\n"
    want_result += block[0] + b"\r\n2/1\r\n"
scores = console[len(want):]
ok = console.startswith(want) and scores.count(b"\r\n") == 4 and result == want_result + scores
print("bytes as expected" if ok else "BYTES DIFFER")
PY
}

run_questionnaire() {  # PROGRAM NAME
  local dir=$work/q-$2
  mkdir "$dir" && ln -s "$work/bank.txt" "$dir/test-psy.txt"
  (cd "$dir" && env -u DISPLAY /usr/bin/time -v -o "$dir/time.txt" "$1" < "$work/answers" > "$dir/console.txt") || true
  echo "  questionnaire, 200 MB line ($2): $(peak_kb "$dir/time.txt") KB peak, $(check_run "$dir")"
  rm -f "$dir/console.txt" "$dir/resultat.txt"
}

run_check() {  # PROGRAM NAME
  local dir=$work/c-$2
  mkdir "$dir" && ln -s "$work/bank.txt" "$dir/test-psy.txt"
  (cd "$dir" && env -u DISPLAY /usr/bin/time -v -o "$dir/time.txt" "$1" --check > "$dir/report.txt") || true
  echo "  questionnaire --check, 200 MB line ($2): $(peak_kb "$dir/time.txt") KB peak, report: $(tail -n 1 "$dir/report.txt")"
}

run_advisor() {  # PROGRAM NAME
  local dir=$work/a-$2
  mkdir "$dir" && ln -s "$work/ref.txt" "$dir/ref.txt"
  (cd "$dir" && printf 'ref\n9\n1\n0\n' | env -u DISPLAY /usr/bin/time -v -o "$dir/time.txt" "$1" > "$dir/out.txt") || true
  echo "  advisor, 1 GB reference file ($2): $(peak_kb "$dir/time.txt") KB peak, $(wc -c < "$dir/out.txt") bytes of output"
  (cd "$dir" && if [ "$2" = before ]; then ulimit -v 4194304; fi
   env -u DISPLAY /usr/bin/time -v -o "$dir/zero.txt" timeout 5 "$1" < /dev/zero > /dev/null 2>&1) || true
  echo "  advisor, name from /dev/zero for 5 s ($2): $(peak_kb "$dir/zero.txt") KB peak"
}

echo "peak resident memory (GNU time, maximum resident set size):"
run_questionnaire "${progs[0]}" after
run_check "${progs[0]}" after
run_advisor "${progs[1]}" after
if [ ${#progs[@]} -eq 4 ]; then
  run_questionnaire "${progs[2]}" before
  run_check "${progs[2]}" before
  run_advisor "${progs[3]}" before
  if cmp -s "$work/a-after/out.txt" "$work/a-before/out.txt"; then
    echo "  advisor output on the 1 GB file: the same bytes before and after"
  else
    echo "  advisor output on the 1 GB file: DIFFERS before and after"
  fi
fi
