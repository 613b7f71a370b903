#!/bin/sh
# Starts (start) or stops (stop) the wine server of the build folder's wine prefix (WINE_ROOT),
# so that the programs of a test run find it up instead of each starting one of their own.
: "${WINE_ROOT:?WINE_ROOT names the folder of the wine prefix}"
mkdir -p "$WINE_ROOT/home" "$WINE_ROOT/prefix"  # the server needs its prefix folder, made or not
export WINEPREFIX="$WINE_ROOT/prefix" HOME="$WINE_ROOT/home" WINEDEBUG=-all
export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
case "$1" in
  start)
    # One left by an earlier run or by the build's listing of the tests goes first; the new
    # one stays until stopped. Its output is not the test's: the test ends at once.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -p </dev/null >/dev/null 2>&1 || exit 1
    # The prefix is made (or brought up to date) before the tests start.
    exec "$(dirname "$0")/wine-run.sh" cmd /c exit </dev/null >/dev/null 2>&1 ;;
  stop)
    wineserver -k >/dev/null 2>&1 || true ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2 ;;
esac
