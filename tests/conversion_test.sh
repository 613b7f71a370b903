#!/usr/bin/env bash
# The bank conversion commands of the README and of the manual page, run as printed on a
# bank written in a Linux editor (UTF-8, LF, with an "œ"): the bank they make reads as
# written, the "œ" in its plain form, the source unchanged and the bank it replaces kept.
# Usage: conversion_test.sh README MANUAL-PAGE REVIDUDAREZ SAMPLE-BANK
set -euo pipefail
readme=$1 page=$2 program=$3 bank=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The README's command: the code block after the sentence that introduces it.
from_readme=$(awk '/^and make `test-psy.txt` from it after each edit/ {found = 1} found && /^```sh$/ {inside = 1; next}
                   inside && /^```$/ {exit} inside {print}' "$readme")
# The manual page's, as the page shows it (in ASCII, where its \- are hyphens).
from_page=$(groff -man -Tascii "$page" 2>/dev/null | sed 's/.\x08//g' | sed -n 's/^ *\(revidudarez --convertir [a-z-]*\.txt\)$/\1/p')
for source in readme page; do
  if [ "$source" = readme ]; then command=$from_readme input=my-bank.txt; else command=$from_page input=ma-banque.txt; fi
  [ -n "$command" ] || fail "no conversion command found in the $source"
  [ "$command" = "revidudarez --convertir $input" ] || fail "the $source's command is not the converter's: $command"
  dir=$scratch/$source
  mkdir "$dir"
  # The sample bank as an editor writes it, with an "œ" in question 1's statement.
  iconv -f CP850 -t UTF-8 "$bank" | tr -d '\r' | sed '2s/portefeuille/portefeuille en c\xc5\x93ur/' >"$dir/$input"
  grep -q 'œ' "$dir/$input" || fail "the test bank has no œ"
  cp "$dir/$input" "$scratch/written"
  printf 'old bank\r\n' >"$dir/test-psy.txt"
  # The command as printed, the program's name standing for the one under test.
  (cd "$dir" && "$program" ${command#revidudarez } >convert.out) || fail "the $source's command failed: $command"
  status=0
  (cd "$dir" && "$program" --check test-psy.txt >check.out) || status=$?
  [ "$status" = 0 ] || fail "the $source's converted bank has findings: $(cat "$dir/check.out")"
  want=$(sed '2s/portefeuille/portefeuille en coeur/' "$bank" | od -An -c)
  [ "$(od -An -c "$dir/test-psy.txt")" = "$want" ] || fail "the $source's converted bank is not the sample bank with oe"
  cmp -s "$dir/$input" "$scratch/written" || fail "the $source's command changed the source"
  [ "$(cat "$dir/test-psy-original.txt")" = "$(printf 'old bank\r')" ] || fail "the $source's command did not keep the old bank"
done
echo "PASS: the README's and the manual page's conversion commands"
