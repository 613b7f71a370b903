#!/usr/bin/env bash
# The zip of the Windows programs: one folder with both programs, the sample bank and the
# French text, whose lines all end in CR LF; unpacked anywhere, the questionnaire started in
# that folder finds its bank there and writes its result there, and the advisor reads it.
# Usage: zip_win_test.sh ZIP WINE-RUN WINE-ROOT (wine-run.sh runs a program in the prefix under WINE-ROOT)
set -euo pipefail

zip=$1 wine_run=$2
export WINE_ROOT=$3
fail() { echo "FAIL (zip): $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
cmake -E tar xf "$zip" || fail "the zip cannot be unpacked"
[ "$(cd Revidudarez && ls | sort | tr '\n' ' ')" = "LISEZMOI.txt mirelon.exe revidudarez.exe test-psy.txt " ] ||
  fail "the zip holds: $(find . | sort | tr '\n' ' ')"
text=Revidudarez/LISEZMOI.txt
[ "$(head -c 3 "$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the text is not marked as UTF-8"
[ "$(grep -c $'\r$' "$text")" = "$(grep -c '' "$text")" ] || fail "a line of the text does not end in CR LF"
[ "$(tail -c 2 "$text" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "the text's last line has no CR LF"

cd Revidudarez
for _ in $(seq 80); do printf '1\r\n2\r\n'; done | "$wine_run" revidudarez.exe --console >questionnaire.out 2>&1 ||
  fail "the questionnaire failed in the unpacked folder: $(tail -c 500 questionnaire.out)"
[ "$(grep -c '' resultat.txt)" = 164 ] || fail "no whole resultat.txt in the unpacked folder"
printf 'resultat\r\n5\r\n1\r\n0\r\n' | "$wine_run" mirelon.exe --console >advisor.out 2>&1 ||
  fail "the advisor failed in the unpacked folder: $(tail -c 500 advisor.out)"
LC_ALL=C grep -q 'Param.tres vous influant : groupe : 0 personnes : 20' advisor.out || fail "the advisor did not read the result: $(tail -c 300 advisor.out)"
echo "PASS (zip): contents, CR LF text, both programs run in the unpacked folder"
