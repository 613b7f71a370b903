#!/bin/sh
# Checks that each program given is a 64-bit Windows console program (PE32+, console
# subsystem) that imports no DLL beyond Windows' own, and not the common controls, which are
# loaded when the window is made (their load at the start costs every run a desktop under
# wine). Usage: exe_imports.sh OBJDUMP EXE...
objdump=$1
shift
status=0
for exe in "$@"; do
  head=$("$objdump" -p "$exe") || { echo "$exe: unreadable"; status=1; continue; }
  dlls=$(printf '%s\n' "$head" | awk '/DLL Name:/ { print $3 }' | sort -u | tr '\n' ' ')
  others=$(printf '%s\n' $dlls |
    grep -viE '^(kernel32|msvcrt|advapi32|user32|gdi32|shell32|comdlg32|ole32|shcore|uxtheme|dwmapi)\.dll$')
  if ! printf '%s\n' "$head" | grep -q '^Magic.*(PE32+)'; then
    echo "$exe: not a 64-bit program"; status=1
  elif ! printf '%s\n' "$head" | grep -q '^Subsystem.*(Windows CUI)'; then
    echo "$exe: not a console program"; status=1
  elif [ -n "$others" ]; then
    echo "$exe: imports $others"; status=1
  else
    echo "$exe: 64-bit console program importing $dlls"
  fi
done
exit $status
