#!/usr/bin/env bash
# Runs the shell blocks of the README's "From a script" section as written, under set -euo
# pipefail against the built programs; each "# prints: TEXT" must be a line printed, in order.
# Usage: readme_script_test.sh README REVIDUDAREZ MIRELON SAMPLE-BANK
set -euo pipefail

readme=$1 questionnaire=$2 advisor=$3 bank=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The section runs from its bold title to the next paragraph that starts with a bold title.
awk '/^\*\*From a script\.\*\*/ { inside = 1; next }
     inside && /^\*\*/ { exit }
     inside && /^```sh$/ { block = 1; next }
     inside && block && /^```$/ { block = 0; next }
     inside && block { print }' "$readme" >"$work/section.sh"
[ "$(grep -c . "$work/section.sh")" -ge 10 ] || fail "the section's shell blocks were not found: $(cat "$work/section.sh")"
sed -n 's/.*# prints: //p' "$work/section.sh" >"$work/expected"
[ -s "$work/expected" ] || fail "no command of the section says what it prints"

# The programs as the README calls them, installed on the PATH.
mkdir "$work/bin" "$work/run"
ln -s "$questionnaire" "$work/bin/revidudarez"
ln -s "$advisor" "$work/bin/mirelon"
cp "$bank" "$work/run/test-psy.txt"

cd "$work/run"
status=0
PATH="$work/bin:$PATH" bash -euo pipefail "$work/section.sh" >"$work/printed" </dev/null || status=$?
[ "$status" = 0 ] || fail "the section's commands ended with status $status; they printed: $(cat "$work/printed")"
diff -u "$work/expected" "$work/printed" || fail "the commands did not print what the README says"
# What the first block left: a whole transcript and a result of all answers 1.
[ "$(grep -c '^1/1'$'\r''$' resultat.txt)" = 80 ] || fail "resultat.txt does not hold the 80 answers 1/1"
grep -q 'Autre question' advice.txt || fail "the advisor's transcript is not there"
echo "README script commands: $(wc -l <"$work/expected") results as written"
