#!/usr/bin/env bash
# Installs into a scratch folder and builds the Debian package: both programs, their desktop
# entries (started in a terminal) and icons land in the standard places, and the package
# depends on the libraries the programs really link.
# Usage: install_test.sh BUILD-DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
for p in revidudarez mirelon; do
  [ -x "$scratch/usr/bin/$p" ] || fail "bin/$p not installed"
  entry="$scratch/usr/share/applications/$p.desktop"
  [ -f "$entry" ] || fail "$p.desktop not installed"
  grep -qx 'Terminal=true' "$entry" || fail "$p.desktop does not start in a terminal"
  grep -qx "Exec=$p" "$entry" || fail "$p.desktop does not run $p"
  [ -f "$scratch/usr/share/icons/hicolor/scalable/apps/$p.svg" ] || fail "$p icon not installed"
done

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$scratch"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libfltk1.3*) ;; *) fail "package does not depend on FLTK: $depends" ;; esac
case "$depends" in *cairo* | *libsm* | *libice*) fail "package depends on libraries it does not need: $depends" ;; esac
dpkg-deb -c "$deb" >"$scratch/contents"
grep -q './usr/bin/revidudarez$' "$scratch/contents" || fail "package lacks the questionnaire"
echo "PASS: installed files and package ($depends)"
