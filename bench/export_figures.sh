#!/usr/bin/env bash
# Figures of the advisor's export and table: `mirelon --csv` over a folder of COUNT results
# (default 1000; real results of the questionnaire on the sample bank, copied under kept
# results' names of their own) and `mirelon --tableau` of one result; wall time, CPU time and
# peak memory, the median of RUNS runs (default 7); then, where valgrind and strace are
# installed, the instructions and the system calls of the export, per file. The files are in
# the page cache.
# Usage: export_figures.sh QUESTIONNAIRE ADVISOR SAMPLE-BANK [COUNT] [RUNS]
set -euo pipefail
questionnaire=$(realpath "$1") advisor=$(realpath "$2") bank=$(realpath "$3") count=${4:-1000} runs=${5:-7}
work=$(mktemp -d "${TMPDIR:-/tmp}/export-figures.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$bank" test-psy.txt

# Five results with different answers, kept by the questionnaire, then copied COUNT times.
for shift in 1 2 3 4 5; do
  for i in $(seq 80); do printf '%d\n%d\n' $(((i * shift) % 3 + 1)) $(((i + shift) % 3)); done |
    "$questionnaire" --console >/dev/null
done
mkdir many
kept=(resultats/resultat-*.txt)
for n in $(seq "$count"); do
  cp "${kept[$((n % ${#kept[@]}))]}" "$(printf 'many/resultat-2027-01-%02d-120000-%d.txt' $((n / 9999 + 1)) $((n % 9999 + 1)))"
done

# The median of `runs` runs of a command: wall seconds, CPU seconds and peak KiB.
median_of() {
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %U %S %M' -o time.txt "$@" >/dev/null
    cat time.txt
  done | sort -n | awk -v n="$runs" '{ w[NR] = $1; c[NR] = $2 + $3; m[NR] = $4 }
    END { i = int((n + 1) / 2); printf "wall %.3f s, cpu %.3f s, peak %d KiB\n", w[i], c[i], m[i] }'
}
echo "mirelon --csv on $count results: $(median_of "$advisor" --csv many)"
echo "rows written: $("$advisor" --csv many | wc -l) (a header and one per result)"
echo "mirelon --tableau on one result: $(median_of "$advisor" --tableau "${kept[0]}")"

# Instructions and system calls: the export of COUNT files less that of none, per file.
per_file() { awk -v a="$1" -v b="$2" -v n="$count" 'BEGIN { printf "%.0f", (a - b) / n }'; }
mkdir none
if command -v valgrind >/dev/null; then
  instructions() {
    valgrind --tool=callgrind --callgrind-out-file=cg.out "$advisor" --csv "$1" >/dev/null 2>cg.txt
    sed -n 's/.*Collected : //p' cg.txt
  }
  echo "instructions a file (callgrind): $(per_file "$(instructions many)" "$(instructions none)")"
fi
if command -v strace >/dev/null; then
  calls() { strace -f -c -o calls.txt "$advisor" --csv "$1" >/dev/null; awk '$NF == "total" { print $(NF - 2) }' calls.txt; }
  echo "system calls a file (strace -c): $(per_file "$(calls many)" "$(calls none)")"
fi
