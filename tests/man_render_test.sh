#!/usr/bin/env bash
# Renders each manual page as man shows it at 80 columns, with and without hyphenation, and
# fails on a line holding 26 letters or more in a row: words joined by a misused font macro.
# Usage: man_render_test.sh PAGE...
set -euo pipefail
export LC_ALL=C.UTF-8 MANWIDTH=80
status=0
for page in "$@"; do
  # Hyphenation may cut a joined run at a line's end: the page is read both ways.
  for hyphens in "" --nh; do
    rendered=$(man ${hyphens:+"$hyphens"} -l "$page")
    [ -n "$rendered" ] || { echo "FAIL: $page rendered as nothing" >&2; status=1; continue; }
    if joined=$(grep -nP '\p{L}{26,}' <<<"$rendered"); then
      echo "FAIL: $page (${hyphens:-hyphenated}) joins words:" >&2
      echo "$joined" >&2
      status=1
    fi
  done
done
[ "$status" = 0 ] && echo "manual pages: $# rendered without joined words"
exit "$status"
