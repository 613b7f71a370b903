#!/usr/bin/env bash
# Installs into a scratch folder and builds the Debian package: both programs, their manual
# pages, desktop entries (started in a terminal through the launcher, which runs in a fake
# home here), icons and the sample bank land in the standard places, the package depends on
# the libraries the programs really link, and lintian finds nothing wrong.
# Usage: install_test.sh BUILD-DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
doc=usr/share/doc/revidudarez-mirelon
data=usr/share/revidudarez-mirelon
launcher=usr/libexec/revidudarez-mirelon/launch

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
  grep -qx "Exec=$scratch/$launcher $p" "$entry" || fail "$p.desktop does not run $p through the launcher: $(grep '^Exec=' "$entry")"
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
cmp -s "$scratch/$data/test-psy.txt" "$(dirname "$0")/../examples/test-psy.txt" || fail "sample bank not installed as data in $data"
[ -x "$scratch/$launcher" ] || fail "launcher not installed as $launcher"
grep -qx "bindir='$scratch/usr/bin'" "$scratch/$launcher" || fail "launcher does not name the installed programs"

# The launcher as the menu runs it, in a fake home with no display: it makes the working
# folder, copies the bank there once, and both programs share the result file in it.
home=$scratch/home
mkdir "$home"
launch() { (cd "$home" && env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$scratch/$launcher" "$@"); }
work=$home/Documents/Revidudarez
answers=$(printf '1\n%.0s' $(seq 160))
out=$(echo "$answers" | launch revidudarez) || fail "launcher: questionnaire exited with $?"
case "$out" in "Dossier de travail : $work"*) ;; *) fail "launcher does not show its folder first: $(echo "$out" | head -n 1)" ;; esac
cmp -s "$work/test-psy.txt" "$scratch/$data/test-psy.txt" || fail "launcher did not copy the sample bank into $work"
[ "$(wc -l <"$work/resultat.txt")" -eq 164 ] || fail "launcher: the questionnaire's result in $work is not whole"
out=$(printf 'resultat\n9\n1\n0\n' | launch mirelon) || fail "launcher: advisor exited with $?"
case "$out" in *" 667 pourmille"*) ;; *) fail "launcher: the advisor did not read the score in $work" ;; esac
printf 'own bank\r\n' >"$work/test-psy.txt"
launch revidudarez </dev/null >/dev/null 2>&1 || true
[ "$(cat "$work/test-psy.txt")" = "$(printf 'own bank\r')" ] || fail "launcher replaced the user's own bank"
# A documents folder named by the desktop's user folders, when the command that reads them is here.
if command -v xdg-user-dir >/dev/null; then
  mkdir -p "$home/.config"
  echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumente"' >"$home/.config/user-dirs.dirs"
  out=$(launch mirelon </dev/null 2>&1) || true
  case "$out" in "Dossier de travail : $home/Dokumente/Revidudarez"*) ;; *) fail "launcher ignores the documents folder: $out" ;; esac
  rm "$home/.config/user-dirs.dirs"
fi
# What stops a start is said in French, and the launcher waits for Enter before it ends.
rm -rf "$home/Documents" && touch "$home/Documents"
for p in revidudarez mirelon nothing; do
  status=0
  err=$(launch "$p" </dev/null 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 1 ] || fail "launcher $p with no folder possible exited with $status"
  case "$err" in *"Appuyez sur Entrée"*) ;; *) fail "launcher $p does not wait for Enter: $err" ;; esac
done
case "$err" in Usage*) ;; *) fail "launcher with an unknown program: $err" ;; esac
err=$(launch revidudarez </dev/null 2>&1 >/dev/null) || true
case "$err" in "Impossible de créer le dossier de travail $work."*) ;; *) fail "launcher does not say which folder it could not make: $err" ;; esac

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$scratch"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libfltk1.3*) ;; *) fail "package does not depend on FLTK: $depends" ;; esac
case "$depends" in *cairo* | *libsm* | *libice*) fail "package depends on libraries it does not need: $depends" ;; esac
dpkg-deb -c "$deb" >"$scratch/contents"
for f in usr/bin/revidudarez usr/bin/mirelon usr/share/man/man1/revidudarez.1.gz usr/share/man/man1/mirelon.1.gz \
    "$doc/copyright" "$doc/changelog.gz" "$doc/examples/test-psy.txt" "$data/test-psy.txt" "$launcher"; do
  grep -q "\./$f\$" "$scratch/contents" || fail "package lacks $f"
done
# The changelog's latest entry is the version being packaged.
mkdir "$scratch/unpacked"
dpkg-deb -x "$deb" "$scratch/unpacked"
version=$(dpkg-deb -f "$deb" Version)
# The package's entries and launcher name the paths under /usr, where the package puts them.
for p in revidudarez mirelon; do
  grep -qx "Exec=/$launcher $p" "$scratch/unpacked/usr/share/applications/$p.desktop" ||
    fail "packaged $p.desktop does not run /$launcher $p"
done
grep -qx "bindir='/usr/bin'" "$scratch/unpacked/$launcher" || fail "packaged launcher does not name /usr/bin"
grep -qx "bank='/$data/test-psy.txt'" "$scratch/unpacked/$launcher" || fail "packaged launcher does not name /$data"
latest=$(zcat "$scratch/unpacked/$doc/changelog.gz" | head -n 1)
case "$latest" in "revidudarez-mirelon ($version) "*) ;; *) fail "changelog's latest entry is not $version: $latest" ;; esac

# Every tag at warning level or above fails the test; the informational ones are shown.
lintian --fail-on none -I "$deb" >"$scratch/lintian" 2>&1 || { cat "$scratch/lintian"; fail "lintian did not run"; }
grep -v 'running with root privileges' "$scratch/lintian" || true
if grep -q '^[EW]:' "$scratch/lintian"; then fail "lintian reports errors or warnings"; fi
echo "PASS: installed files and package ($depends)"
