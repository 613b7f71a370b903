#!/usr/bin/env bash
# Installs into a scratch folder and builds the Debian package: both programs, their manual
# pages, desktop entries (started in a terminal) and icons land in the standard places, the
# package depends on the libraries the programs really link, and lintian finds nothing wrong.
# Usage: install_test.sh BUILD-DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
doc=usr/share/doc/revidudarez-mirelon

# gzip -9n: no file name and no time stamp in the header, so every build gives the same bytes.
check_gzip() {
  gzip -t "$1" || fail "$1 is not a gzip file"
  [ "$(od -An -tx1 -j3 -N5 "$1" | tr -d ' ')" = 0000000000 ] || fail "$1 keeps a name or time stamp (not gzip -n)"
}

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
for p in revidudarez mirelon; do
  [ -x "$scratch/usr/bin/$p" ] || fail "bin/$p not installed"
  entry="$scratch/usr/share/applications/$p.desktop"
  [ -f "$entry" ] || fail "$p.desktop not installed"
  grep -qx 'Terminal=true' "$entry" || fail "$p.desktop does not start in a terminal"
  grep -qx "Exec=$p" "$entry" || fail "$p.desktop does not run $p"
  grep -qx "StartupWMClass=$p" "$entry" || fail "$p.desktop does not name the window class $p"
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $p.desktop: $report"
  [ -z "$report" ] || fail "desktop-file-validate $p.desktop: $report"
  [ -f "$scratch/usr/share/icons/hicolor/scalable/apps/$p.svg" ] || fail "$p icon not installed"

  page="$scratch/usr/share/man/man1/$p.1.gz"
  [ -f "$page" ] || fail "manual page of $p not installed"
  check_gzip "$page"
  warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "manual page of $p: $warnings"
  whatis=$(lexgrog "$page") || fail "manual page of $p has no name line: $whatis"
  case "$whatis" in *"\"$p - "*) ;; *) fail "manual page of $p names something else: $whatis" ;; esac
done
[ -f "$scratch/$doc/copyright" ] || fail "copyright not installed in $doc"
check_gzip "$scratch/$doc/changelog.gz"
[ -f "$scratch/$doc/examples/test-psy.txt" ] || fail "sample bank not installed in $doc/examples"

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$scratch"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libfltk1.3*) ;; *) fail "package does not depend on FLTK: $depends" ;; esac
case "$depends" in *cairo* | *libsm* | *libice*) fail "package depends on libraries it does not need: $depends" ;; esac
dpkg-deb -c "$deb" >"$scratch/contents"
for f in usr/bin/revidudarez usr/bin/mirelon usr/share/man/man1/revidudarez.1.gz usr/share/man/man1/mirelon.1.gz \
    "$doc/copyright" "$doc/changelog.gz" "$doc/examples/test-psy.txt"; do
  grep -q "\./$f\$" "$scratch/contents" || fail "package lacks $f"
done
# The changelog's latest entry is the version being packaged.
mkdir "$scratch/unpacked"
dpkg-deb -x "$deb" "$scratch/unpacked"
version=$(dpkg-deb -f "$deb" Version)
latest=$(zcat "$scratch/unpacked/$doc/changelog.gz" | head -n 1)
case "$latest" in "revidudarez-mirelon ($version) "*) ;; *) fail "changelog's latest entry is not $version: $latest" ;; esac

# Every tag at warning level or above fails the test; the informational ones are shown.
lintian --fail-on none -I "$deb" >"$scratch/lintian" 2>&1 || { cat "$scratch/lintian"; fail "lintian did not run"; }
grep -v 'running with root privileges' "$scratch/lintian" || true
if grep -q '^[EW]:' "$scratch/lintian"; then fail "lintian reports errors or warnings"; fi
echo "PASS: installed files and package ($depends)"
