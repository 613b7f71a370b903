#!/usr/bin/env bash
# Installs into a scratch folder and builds the Debian package: both programs, their manual
# pages, desktop entries (started in a terminal with --menu, which runs in a fake home here),
# icons and the sample bank land in the standard places, the package depends on the libraries
# the programs really link and recommends a terminal, and lintian finds nothing wrong.
# Usage: install_test.sh BUILD-DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
doc=usr/share/doc/revidudarez-mirelon
data=usr/share/revidudarez-mirelon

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
  grep -qx "Exec=$scratch/usr/bin/$p --menu" "$entry" || fail "$p.desktop does not run $p --menu: $(grep '^Exec=' "$entry")"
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

# A menu start as the menu runs it, in a fake home with no display: it makes the working
# folder, copies the installed bank there once, both programs share the result file in it,
# and each end waits for Enter.
home=$scratch/home
mkdir "$home"
menu() { (cd "$home" && env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$scratch/usr/bin/$1" --menu); }
work=$home/Documents/Revidudarez
answers=$(printf '1\n%.0s' $(seq 160))
out=$(echo "$answers" | menu revidudarez 2>"$scratch/err") || fail "menu start: questionnaire exited with $?"
case "$out" in "Dossier de travail : $work"*) ;; *) fail "menu start does not show its folder first: $(echo "$out" | head -n 1)" ;; esac
cmp -s "$work/test-psy.txt" "$scratch/$data/test-psy.txt" || fail "menu start did not copy the sample bank into $work"
grep -qx "Banque d'exemple copiée : test-psy.txt" <<<"$out" || fail "menu start does not say it copied the bank"
[ "$(wc -l <"$work/resultat.txt")" -eq 164 ] || fail "menu start: the questionnaire's result in $work is not whole"
[ "$(tail -n 1 <<<"$out")" = "Résultat écrit dans $work/resultat.txt" ] || fail "menu start does not say where the result is: $(tail -n 1 <<<"$out")"
grep -qx "Appuyez sur Entrée pour fermer cette fenêtre." "$scratch/err" || fail "menu start does not wait for Enter at its end: $(cat "$scratch/err")"
ls -A "$work" | grep -q '^\.test-psy' && fail "menu start left its temporary copy: $(ls -A "$work")"
out=$(printf 'resultat\n9\n1\n0\n' | menu mirelon 2>/dev/null) || fail "menu start: advisor exited with $?"
case "$out" in *" 667 pourmille"*) ;; *) fail "menu start: the advisor did not read the score in $work" ;; esac
grep -q "Résultat écrit" <<<"$out" && fail "the advisor's menu start tells of a result it did not write"
printf 'own bank\r\n' >"$work/test-psy.txt"
menu revidudarez </dev/null >/dev/null 2>&1 || true
[ "$(cat "$work/test-psy.txt")" = "$(printf 'own bank\r')" ] || fail "menu start replaced the user's own bank"
# A documents folder named by the desktop's user folders, when the command that reads them is here.
if command -v xdg-user-dir >/dev/null; then
  mkdir -p "$home/.config"
  echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumente"' >"$home/.config/user-dirs.dirs"
  out=$(menu mirelon </dev/null 2>&1) || true
  case "$out" in "Dossier de travail : $home/Dokumente/Revidudarez"*) ;; *) fail "menu start ignores the documents folder: $out" ;; esac
  rm "$home/.config/user-dirs.dirs"
fi
# What stops a start is said in French, and the start waits for Enter before it ends.
rm -rf "$home/Documents" && touch "$home/Documents"
for p in revidudarez mirelon; do
  status=0
  err=$(menu "$p" </dev/null 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 1 ] || fail "$p --menu with no folder possible exited with $status"
  case "$err" in "Impossible de créer le dossier de travail $work."*"Appuyez sur Entrée"*) ;;
    *) fail "$p --menu does not say which folder it could not make, or does not wait for Enter: $err" ;; esac
done
rm "$home/Documents"
err=$(cd "$home" && env -i PATH=/usr/bin:/bin LANG=C.UTF-8 "$scratch/usr/bin/mirelon" --menu </dev/null 2>&1 >/dev/null) || true
case "$err" in "Le dossier personnel est inconnu (HOME n'est pas défini)."*) ;; *) fail "--menu with no HOME: $err" ;; esac
mv "$scratch/$data/test-psy.txt" "$scratch/bank"
err=$(menu revidudarez </dev/null 2>&1 >/dev/null) || true
case "$err" in "La banque d'exemple $scratch/$data/test-psy.txt est absente : copiez une banque test-psy.txt dans $work."*) ;;
  *) fail "--menu with no installed bank: $err" ;; esac
# Two starts at once in a new folder (both programs, or a second click on the menu): the
# bank one of them copies there while the other copies it too is used, not taken for a
# failure. The installed bank is a fifo here, so that its writer knows when the start is
# copying it, past its look for a bank in the folder, and puts one there before it is fed.
rm -rf "$home/Documents"
mkfifo "$scratch/$data/test-psy.txt"
{
  exec 3>"$scratch/$data/test-psy.txt"
  printf 'other start\r\n' >"$work/test-psy.txt"
  cat "$scratch/bank" >&3
} &
writer=$!
status=0
out=$(menu mirelon </dev/null 2>"$scratch/err") || status=$?
: <>"$scratch/$data/test-psy.txt"  # a start that never read the bank leaves no writer waiting
wait $writer || true
grep -q 'Impossible de copier' "$scratch/err" && fail "a bank copied meanwhile stopped the start: $(cat "$scratch/err")"
grep -q 'Quel est le titre de votre fichier de reference ?' <<<"$out" || fail "the start did not go on with the bank copied meanwhile (status $status): $out"
[ "$(cat "$work/test-psy.txt")" = "$(printf 'other start\r')" ] || fail "the bank copied meanwhile was replaced"
ls -A "$work" | grep -q '^\.test-psy' && fail "the start left its temporary copy: $(ls -A "$work")"
rm "$scratch/$data/test-psy.txt"
mv "$scratch/bank" "$scratch/$data/test-psy.txt"
# A bank whose lines end in LF alone is shown, and converted or used only when the user says so.
tr -d '\r' <"$scratch/$data/test-psy.txt" >"$work/test-psy.txt"
cp "$work/test-psy.txt" "$scratch/lf-bank"
out=$(printf 'n\n\n' | menu revidudarez 2>/dev/null) && fail "a refused bank started the questionnaire"
grep -q '^test-psy.txt:1: 400 lignes finissent par LF seul' <<<"$out" || fail "the bank's findings are not shown: $out"
grep -qx 'revidudarez --check donne le détail.' <<<"$out" || fail "the menu does not point to the whole report: $out"
grep -qx 'Convertir cette banque ? (O/n)' <<<"$out" || fail "no offer to convert a bank the converter mends: $out"
grep -qx 'Utiliser quand même cette banque ? (o/N)' <<<"$out" || fail "no question before a bad bank: $out"
grep -q 'table pseudo-aleatoire' <<<"$out" && fail "the questionnaire ran on a refused bank"
cmp -s "$work/test-psy.txt" "$scratch/lf-bank" || fail "a bank the user did not let convert was changed"
out=$(menu revidudarez </dev/null 2>/dev/null) && fail "the end of input converted or used a bad bank"
cmp -s "$work/test-psy.txt" "$scratch/lf-bank" || fail "the end of input converted the bank"
out=$(printf 'n\no\n' | menu revidudarez 2>/dev/null) || true
grep -q 'table pseudo-aleatoire' <<<"$out" || fail "the questionnaire did not run on a bank the user accepted: $out"
# Enter converts it: the bank kept as test-psy-original.txt, the questionnaire run on the new one.
out=$( (printf '\n'; echo "$answers") | menu revidudarez 2>/dev/null) || fail "a converted bank did not start: $out"
cmp -s "$work/test-psy.txt" "$scratch/$data/test-psy.txt" || fail "the converted bank is not the sample bank"
cmp -s "$work/test-psy-original.txt" "$scratch/lf-bank" || fail "the converted bank was not kept as test-psy-original.txt"
grep -q 'Utiliser quand' <<<"$out" && fail "a bank the converter mended was questioned again: $out"
grep -q 'table pseudo-aleatoire' <<<"$out" || fail "the questionnaire did not run on the converted bank: $out"
rm "$work/test-psy-original.txt"
# A Windows-1252 bank and a bank with a blank line after each question are offered the
# conversion, each with its one finding; a bank with one line out of place is asked about for
# that question alone, with no offer.
iconv -f CP850 -t CP1252 "$scratch/$data/test-psy.txt" >"$work/test-psy.txt"
out=$(menu revidudarez </dev/null 2>/dev/null) && fail "a Windows-1252 bank started at the end of input"
grep -q '^test-psy.txt:4: texte en Windows-1252' <<<"$out" || fail "the Windows-1252 bank is not named: $out"
grep -qx 'Convertir cette banque ? (O/n)' <<<"$out" || fail "no offer to convert a Windows-1252 bank: $out"
awk '{print} NR % 5 == 0 {printf "\r\n"}' "$scratch/$data/test-psy.txt" >"$work/test-psy.txt"
out=$(menu revidudarez </dev/null 2>/dev/null) && fail "a bank of blank lines between questions started"
[ "$(grep -c '^test-psy.txt:' <<<"$out")" = 1 ] || fail "the blank lines between questions are not one finding: $out"
grep -q 'une ligne vide après chaque question' <<<"$out" || fail "the blank lines are not named: $out"
grep -q 'écrire' <<<"$out" && fail "the menu tells to write into a blank line: $out"
grep -qx 'Convertir cette banque ? (O/n)' <<<"$out" || fail "no offer to convert a bank of blank lines: $out"
awk 'NR == 79 {print "Q99 lA #99\r"; next} {print}' "$scratch/$data/test-psy.txt" >"$work/test-psy.txt"
out=$(menu revidudarez </dev/null 2>/dev/null) && fail "a bank with a line out of place started"
grep -q '^test-psy.txt:79: question 16, à la place de la réponse 2' <<<"$out" || fail "the odd line is not its question's: $out"
grep -q 'décalés' <<<"$out" && fail "one odd line is called shifted blocks: $out"
grep -q 'Convertir cette' <<<"$out" && fail "a conversion is offered for what it does not mend: $out"
# A bank with display-width notes alone starts at once.
sed '2s/ Que fait-il ?/ Que fait-il, tout seul, sans personne autour de lui, un jour de pluie ?/' "$scratch/$data/test-psy.txt" >"$work/test-psy.txt"
status=0
"$scratch/usr/bin/revidudarez" --check "$work/test-psy.txt" >/dev/null || status=$?
[ "$status" = 4 ] || fail "the long display line is not a finding (status $status)"
out=$(echo "$answers" | menu revidudarez 2>/dev/null) || fail "a bank with a long line did not start: $out"
grep -q 'Utiliser quand' <<<"$out" && fail "a bank with a long display line was questioned"

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$scratch"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in *libfltk1.3*) ;; *) fail "package does not depend on FLTK: $depends" ;; esac
case "$depends" in *cairo* | *libsm* | *libice*) fail "package depends on libraries it does not need: $depends" ;; esac
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = "xterm | x-terminal-emulator" ] || fail "package does not recommend a terminal: $recommends"
dpkg-deb -c "$deb" >"$scratch/contents"
for f in usr/bin/revidudarez usr/bin/mirelon usr/share/man/man1/revidudarez.1.gz usr/share/man/man1/mirelon.1.gz \
    "$doc/copyright" "$doc/changelog.gz" "$doc/examples/test-psy.txt" "$data/test-psy.txt"; do
  grep -q "\./$f\$" "$scratch/contents" || fail "package lacks $f"
done
# The changelog's latest entry is the version being packaged.
mkdir "$scratch/unpacked"
dpkg-deb -x "$deb" "$scratch/unpacked"
version=$(dpkg-deb -f "$deb" Version)
# The package's entries name the programs under /usr, where the package puts them.
for p in revidudarez mirelon; do
  grep -qx "Exec=/usr/bin/$p --menu" "$scratch/unpacked/usr/share/applications/$p.desktop" ||
    fail "packaged $p.desktop does not run /usr/bin/$p --menu"
done
latest=$(zcat "$scratch/unpacked/$doc/changelog.gz" | head -n 1)
case "$latest" in "revidudarez-mirelon ($version) "*) ;; *) fail "changelog's latest entry is not $version: $latest" ;; esac

# Every tag at warning level or above fails the test; the informational ones are shown.
lintian --fail-on none -I "$deb" >"$scratch/lintian" 2>&1 || { cat "$scratch/lintian"; fail "lintian did not run"; }
grep -v 'running with root privileges' "$scratch/lintian" || true
if grep -q '^[EW]:' "$scratch/lintian"; then fail "lintian reports errors or warnings"; fi
echo "PASS: installed files and package ($depends)"
