#!/usr/bin/env bash
# Makes the window icons built into the programs from their desktop icons: desktop/NAME.svg
# becomes desktop/NAME-icon.rgba, RGBA pixels in three sizes, which the build embeds.
# Run it after changing an SVG and commit the result; the build itself needs no converter.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/.."

sizes=(16 32 64)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# make_icon PROGRAM: writes desktop/PROGRAM-icon.rgba, the three sizes one after the other.
make_icon() {
  local program=$1 out=desktop/$1-icon.rgba
  : > "$tmp/all.rgba"
  for s in "${sizes[@]}"; do
    rsvg-convert -w "$s" -h "$s" -f png -o "$tmp/$s.png" "desktop/$program.svg"
    convert "$tmp/$s.png" -depth 8 "rgba:$tmp/$s.rgba"
    [ "$(stat -c %s "$tmp/$s.rgba")" = $((s * s * 4)) ] || { echo "bad size for $program $s" >&2; exit 1; }
    cat "$tmp/$s.rgba" >> "$tmp/all.rgba"
  done
  mv "$tmp/all.rgba" "$out"
  echo "wrote $out"
}

make_icon revidudarez
make_icon mirelon
