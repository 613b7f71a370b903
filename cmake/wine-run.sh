#!/bin/sh
# Runs a Windows program of the cross build under wine, in the prefix and home under WINE_ROOT
# (the build folder's): no menu entries, no link to the real home, no mscoree or mshtml
# prompt, no debug chatter; DISPLAY as the caller set it (with none, wine makes no window).
: "${WINE_ROOT:?WINE_ROOT names the folder of the wine prefix}"
mkdir -p "$WINE_ROOT/home"
export WINEPREFIX="$WINE_ROOT/prefix" HOME="$WINE_ROOT/home" WINEDEBUG=-all
export WINEDLLOVERRIDES='winemenubuilder.exe=d;mscoree,mshtml='
exec wine "$@"
