#!/usr/bin/env bash
# Instructions the bank check costs per byte of the bank ("revidudarez --check", counted with
# callgrind inside the check only), on the sample bank and on a bank of 100 KB display lines.
# Needs valgrind (Debian: apt-get install valgrind).
# Usage: check_cost.sh QUESTIONNAIRE [QUESTIONNAIRE-BEFORE]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
progs=("$(realpath "$1")")
[ $# -ge 2 ] && progs+=("$(realpath "$2")")
command -v valgrind >/dev/null || { echo "check_cost.sh: valgrind is needed (apt-get install valgrind)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/sample" "$work/lines-100KB"
cp "$here/../examples/test-psy.txt" "$work/sample/test-psy.txt"
python3 "$here/sized_bank.py" 100000 "$work/lines-100KB/test-psy.txt"

# Instructions of PROGRAM's check of the bank in FOLDER.
count() {
  (cd "$1" && env -u DISPLAY valgrind --tool=callgrind --callgrind-out-file=/dev/null \
     "--toggle-collect=bank_check::check_bank(*" "$2" --check 2>&1 >/dev/null || true) |
    awk '/Collected/ {gsub(",", "", $NF); print $NF}'
}

echo "instructions of the bank check (callgrind, inside bank_check::check_bank)"
printf '%-12s %10s' bank bytes
for name in after before; do [ "$name" = before ] && [ ${#progs[@]} -lt 2 ] && break; printf ' | %13s %7s' "$name" /byte; done
echo
for bank in sample lines-100KB; do
  bytes=$(stat -c %s "$work/$bank/test-psy.txt")
  printf '%-12s %10d' "$bank" "$bytes"
  for prog in "${progs[@]}"; do
    n=$(count "$work/$bank" "$prog")
    printf ' | %13d %7.2f' "$n" "$(awk -v n="$n" -v b="$bytes" 'BEGIN {print n / b}')"
  done
  echo
done
