#!/bin/sh
# Checks that each program given is a 64-bit Windows console program (PE32+, console
# subsystem) that loads at its start no DLL beyond the system's kernel, C library and
# advapi32: the window, shell and common controls libraries are loaded when first used (a
# window made, a menu start), since each one loaded at the start costs every run its load,
# under wine a desktop process. Usage: exe_imports.sh OBJDUMP EXE...
objdump=$1
shift
status=0
for exe in "$@"; do
  head=$("$objdump" -p "$exe") || { echo "$exe: unreadable"; status=1; continue; }
  dlls=$(printf '%s\n' "$head" | awk '/DLL Name:/ { print $3 }' | sort -u | tr '\n' ' ')
  others=$(printf '%s\n' $dlls |
    grep -viE '^(kernel32|msvcrt|advapi32)\.dll$')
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
