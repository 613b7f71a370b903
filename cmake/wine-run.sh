#!/bin/sh
# Runs a Windows program of the cross build under wine, in the wine prefix and home under
# WINE_ROOT (the build folder's), never the user's own: no menu entries, no link to the
# real home, no install prompt of mscoree or mshtml, no debug chatter. DISPLAY is left as
# the caller set it: without one that answers, wine can make no window.
: "${WINE_ROOT:?WINE_ROOT names the folder of the wine prefix}"
mkdir -p "$WINE_ROOT/home"
export WINEPREFIX="$WINE_ROOT/prefix" HOME="$WINE_ROOT/home" WINEDEBUG=-all
export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
exec wine "$@"
