#!/usr/bin/env bash
# Drives the questionnaire through pipes as a script would: each question must arrive before
# its answer is written. Then a run whose input stops at question 40 is ended by timeout's
# SIGTERM: its transcript must hold questions 1 to 40 and the prompts before, in whole lines.
# Usage: pipe_driver_test.sh REVIDUDAREZ SAMPLE-BANK [SECONDS-TO-WAIT]
set -euo pipefail
export LC_ALL=C
unset DISPLAY

program=$(realpath "$1") bank=$2 wait=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$bank" "$work/test-psy.txt"
cd "$work"

# The bank's lines without their CR, and the prompt's three lines after each answer.
mapfile -t bank_lines < <(tr -d '\r' < test-psy.txt)
prompts=(" " $'R\x82ponse de m\x82moire(0), instinct(1),' "           autre(intelligence,etc...)(2)")

# The question numbers of the order table (lines 3 to 10 of the transcript), one a word.
order_of() { printf '%s\n' "${@:3:8}" | tr -d ' ' | tr -s '/\n' '  '; }

# Checks turn $1 (from 1) of the transcript lines in the array named by $2 against the bank:
# its four lines, then, when $3 says so, the prompt.
check_turn() {
  local turn=$1 with_prompt=$3
  local -n lines=$2
  local q=${order[turn - 1]} at=$((10 + 7 * (turn - 1))) n
  for n in 0 1 2 3; do
    [ "${lines[at + n]}" = "${bank_lines[5 * q - 4 + n]}" ] ||
      fail "turn $turn: line $((n + 1)) of question $q is '${lines[at + n]}'"
  done
  [ "$with_prompt" = no ] && return
  for n in 0 1 2; do
    [ "${lines[at + 4 + n]}" = "${prompts[n]}" ] || fail "turn $turn: prompt line $((n + 1)) is '${lines[at + 4 + n]}'"
  done
}

# 1. Question by question through a pair of pipes: a line that does not come within the wait
# was held back while the program waited for its answer.
coproc RUN { exec "$program" --console 2>err.txt; }
pid=$RUN_PID out=${RUN[0]} in=${RUN[1]}
seen=()
take() {  # reads $1 lines of the transcript, each within the wait, or fails saying what: $2
  local n line
  for ((n = 0; n < $1; n++)); do
    IFS= read -r -t "$wait" -u "$out" line || fail "$2 did not arrive before its answer was written"
    seen+=("${line%$'\r'}")
  done
}
take 10 "the order table"
read -r -a order <<<"$(order_of "${seen[@]:0:10}")"
[ "${#order[@]}" = 80 ] || fail "the order table holds ${#order[@]} numbers"
for ((turn = 1; turn <= 80; turn++)); do
  take 4 "question $turn"
  printf '1\n' >&"$in"
  take 3 "the prompt of question $turn"
  printf '2\n' >&"$in"
done
take 4 "the scores"
exec {in}>&-
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "the driven run ended with status $status: $(cat err.txt)"
for ((turn = 1; turn <= 80; turn++)); do check_turn "$turn" seen yes; done
[ "${seen[-1]}" = "vraie intelligence (pourmille du maximum) : 1000" ] || fail "last line: '${seen[-1]}'"

# 2. The input stops at question 40 and timeout ends the run with SIGTERM.
mkfifo answers
timeout -s TERM "$wait" "$program" --console <answers >transcript.txt 2>err.txt &
run=$!
exec {feed}>answers
for ((turn = 1; turn < 40; turn++)); do printf '1\n2\n' >&"$feed"; done
status=0
wait "$run" || status=$?
exec {feed}>&-
[ "$status" = 124 ] || fail "the run stopped at question 40 ended with status $status, not timeout's: $(cat err.txt)"
[ "$(tail -c 2 transcript.txt | od -An -c | tr -d ' ')" = '\r\n' ] || fail "the transcript does not end a line"
mapfile -t kept < <(tr -d '\r' < transcript.txt)
[ "${#kept[@]}" = $((10 + 39 * 7 + 4)) ] || fail "the transcript holds ${#kept[@]} lines, not questions 1 to 40"
read -r -a order <<<"$(order_of "${kept[@]:0:10}")"
for ((turn = 1; turn < 40; turn++)); do check_turn "$turn" kept yes; done
check_turn 40 kept no
echo "pipe driver: 80 questions read before their answers; a run ended at question 40 kept ${#kept[@]} lines"
