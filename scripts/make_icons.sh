#!/usr/bin/env bash
# Makes the window icons built into the programs from their desktop icons: desktop/NAME.svg
# becomes desktop/NAME-icon.rgba, RGBA pixels in three sizes, which the build embeds, and
# desktop/NAME.ico (16, 32, 48 and 64 pixels), the Windows programs' icon resource.
# Run it after changing an SVG and commit the result; the build itself needs no converter.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert; `--ico` makes the .ico files
# alone from the .rgba files, with convert only.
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

# make_ico PROGRAM: writes desktop/PROGRAM.ico from desktop/PROGRAM-icon.rgba, 48 pixels
# made from the 64-pixel image.
make_ico() {
  local program=$1 pixels=desktop/$1-icon.rgba offset=0
  for s in "${sizes[@]}"; do
    tail -c +$((offset + 1)) "$pixels" | head -c $((s * s * 4)) >"$tmp/$s.rgba"
    convert -size "${s}x$s" -depth 8 "rgba:$tmp/$s.rgba" "$tmp/$s.png"
    offset=$((offset + s * s * 4))
  done
  convert "$tmp/64.png" -resize 48x48 "$tmp/48.png"
  convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" "$tmp/64.png" "desktop/$program.ico"
  echo "wrote desktop/$program.ico"
}

for program in revidudarez mirelon; do
  [ "${1:-}" = --ico ] || make_icon "$program"
  make_ico "$program"
done
