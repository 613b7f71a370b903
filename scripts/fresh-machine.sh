#!/usr/bin/env bash
# Checks the README's quick start on a truly fresh machine: a minimal Debian 12 root made with
# debootstrap, this checkout's HEAD cloned into it, both quick-start commands run there, then
# the Debian package built and installed there and both programs started as the menu does,
# and last the Windows build with its tests under wine (quickstart.sh windows).
# Run as root; CI does not run it. Usage: scripts/fresh-machine.sh [--keep] [--mirror URL]
#   --keep        leave the root in place afterwards (its path is printed)
#   --mirror URL  the Debian mirror to use (default: the one this machine's apt uses)
# Logs go to build/fresh-machine/; a summary of what passed and failed ends the output.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

keep=0 mirror=''
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --mirror) mirror=${2:?--mirror needs a URL}; shift ;;
    *) echo "usage: $0 [--keep] [--mirror URL]" >&2; exit 2 ;;
  esac
  shift
done
[ "$(id -u)" -eq 0 ] || { echo "This needs root (debootstrap, mounts, chroot)." >&2; exit 1; }

# The first mirror of suite bookworm in this machine's apt sources, deb822 or one-line style.
host_mirror() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types ~ / deb( |$)/ && suites ~ / bookworm( |$)/ && enabled != "no" && uris != "") {
          split(uris, u, " "); print u[1]
        }
        types = suites = uris = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      { key = tolower($1); $1 = "" }
      key == "types:" { types = $0 }
      key == "suites:" { suites = $0 }
      key == "uris:" { uris = $0 }
      key == "enabled:" { enabled = tolower($2) }
      END { flush() }' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" { sub(/^deb[ \t]+(\[[^]]*\][ \t]+)?/, ""); if ($2 == "bookworm") print $1 }' "$f"
  done
}
if [ -z "$mirror" ]; then
  mirror=$(host_mirror | head -n 1)
  [ -n "$mirror" ] || { echo "No bookworm mirror in this machine's apt sources: give --mirror URL." >&2; exit 1; }
fi

# debootstrap itself, installed the way the quick start installs what is missing.
if ! dpkg-query -W -f='${Status}' debootstrap 2>/dev/null | grep -q 'install ok installed'; then
  echo "Installing: debootstrap"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap </dev/null
fi

logs=$repo/build/fresh-machine
mkdir -p "$logs"
rm -f "$logs"/*.log
root=$(mktemp -d /var/tmp/fresh-debian12.XXXXXX)
chmod 755 "$root"
mounted=()

# Unmounts everything mounted under the root, then removes the root unless --keep was given
# or something is still mounted there (removing it then would reach into the host's /dev).
cleanup() {
  local rc=$? m
  for m in "${mounted[@]}"; do
    umount -R "$m" 2>/dev/null || umount -R -l "$m" 2>/dev/null || true
  done
  if awk -v r="$root/" 'index($5, r) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
    echo "Still mounted under $root: left in place." >&2
  elif [ "$keep" -eq 1 ]; then
    echo "Root kept: $root"
  else
    rm -rf --one-file-system "$root"
  fi
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

results=() failed=0
pass() { results+=("PASS  $*"); }
fail() { results+=("FAIL  $*"); failed=1; }
summary() {
  echo
  echo "== fresh Debian 12 machine: summary"
  printf '%s\n' "${results[@]}"
  if [ "$failed" -eq 0 ]; then echo "All checks passed."; else echo "Some checks failed; logs in build/fresh-machine/."; fi
}

# Runs a command line in the project's clone inside the root, with a fresh login's environment
# (no DISPLAY).
in_root() {
  chroot "$root" /usr/bin/env -i LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "export HOME=~root && cd /srv/project && $1"
}

echo "== debootstrap --variant=minbase bookworm into $root"
if debootstrap --variant=minbase bookworm "$root" "$mirror" >"$logs/debootstrap.log" 2>&1; then
  pass "minimal Debian 12 root made with debootstrap ($(cat "$root/etc/debian_version"))"
else
  fail "debootstrap (see build/fresh-machine/debootstrap.log)"
  tail -n 20 "$logs/debootstrap.log"
  summary
  exit 1
fi

sha=$(git rev-parse HEAD)
[ -z "$(git status --porcelain)" ] || echo "Note: uncommitted changes are not part of this check."
git clone -q "$repo" "$root/srv/project"
git -C "$root/srv/project" checkout -q --detach "$sha"
pass "project cloned at $(git rev-parse --short HEAD)"

# What a running machine has: processes, devices (with pts and shm), sysfs, name resolution, a
# world-writable /tmp with the sticky bit; and no service started by a package install.
for dir in proc dev sys; do mkdir -p "$root/$dir"; done
mount -t proc proc "$root/proc"
mounted=("$root/proc")
for dir in dev sys; do
  # Recursive binds (so /dev/pts and /dev/shm come along), slaves so that nothing done
  # inside reaches the host's mounts; unmounted in reverse order.
  mount --rbind "/$dir" "$root/$dir"
  mounted=("$root/$dir" "${mounted[@]}")
  mount --make-rslave "$root/$dir"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/tmp" && chmod 1777 "$root/tmp"
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d" && chmod 755 "$root/usr/sbin/policy-rc.d"

echo "== quickstart demo, 160 piped answers, no display (log: build/fresh-machine/demo.log)"
if in_root 'yes 1 | head -n 160 | bash scripts/quickstart.sh demo' >"$logs/demo.log" 2>&1; then
  pass "bash scripts/quickstart.sh demo exited with 0"
else
  fail "bash scripts/quickstart.sh demo exited with $? (see build/fresh-machine/demo.log)"
  tail -n 20 "$logs/demo.log"
fi
result=$root/srv/project/demo/resultat.txt
if [ -f "$result" ]; then
  lines=$(wc -l <"$result")
  last=$(tail -n 1 "$result" | tr -d '\r')
  if [ "$lines" -eq 164 ]; then pass "demo/resultat.txt has 164 lines"; else fail "demo/resultat.txt has $lines lines, not 164"; fi
  # Every kind 1 weighs 2: 160 of 240, 667 per mille.
  if [ "$last" = "vraie intelligence (pourmille du maximum) :  667" ]; then
    pass "demo/resultat.txt ends with the per-mille score 667"
  else
    fail "demo/resultat.txt ends with: $last"
  fi
else
  fail "demo/resultat.txt was not written"
fi
cp "$root/srv/project/build/quickstart.log" "$logs/quickstart-demo.log" 2>/dev/null || true

echo "== quickstart test (log: build/fresh-machine/test.log)"
if in_root 'bash scripts/quickstart.sh test' >"$logs/test.log" 2>&1; then
  pass "bash scripts/quickstart.sh test exited with 0"
else
  fail "bash scripts/quickstart.sh test exited with $? (see build/fresh-machine/test.log)"
  tail -n 40 "$logs/test.log"
fi
# The terminal shows ctest's summary; each test's line is in the quick start's log.
cp "$root/srv/project/build/quickstart.log" "$logs/quickstart-test.log" 2>/dev/null || : >"$logs/quickstart-test.log"
ctest_line=$(grep -E '^[0-9]+% tests passed' "$logs/test.log" | tail -n 1 || true)
case "$ctest_line" in
  *", 0 tests failed "*) pass "ctest: $ctest_line" ;;
  '') fail "ctest printed no summary" ;;
  *) fail "ctest: $ctest_line" ;;
esac
if grep -qE 'Skipped|Not Run' "$logs/quickstart-test.log"; then
  fail "tests skipped or not run: $(grep -E 'Skipped|Not Run' "$logs/quickstart-test.log" | sed 's/^ *//' | tr '\n' ';')"
else
  pass "no test skipped"
fi
for t in window.revidudarez window.mirelon install.package; do
  if grep -qE "Test +#[0-9]+: $t \.+ +Passed" "$logs/quickstart-test.log"; then pass "$t passed"; else fail "$t did not pass"; fi
done

echo "== Debian package built there and installed (log: build/fresh-machine/package.log)"
if in_root 'cd build/ci && rm -f revidudarez-mirelon_*.deb && cpack -G DEB &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./revidudarez-mirelon_*.deb </dev/null' >"$logs/package.log" 2>&1; then
  pass "package built with cpack and installed with apt-get"
else
  fail "package build or install (see build/fresh-machine/package.log)"
  tail -n 20 "$logs/package.log"
fi

# A new user starts each program as the menu does: the desktop entry's Exec line, run in
# the home folder, with no display, so the dialog runs once on the piped console.
chroot "$root" useradd -m -s /bin/sh lea >>"$logs/package.log" 2>&1 || true
lea=$(awk -F: '$1 == "lea" { print $3 ":" $4 }' "$root/etc/passwd")
as_user() {
  chroot --userspec="${lea:-65534:65534}" "$root" /usr/bin/env -i LANG=C.UTF-8 TERM=dumb HOME=/home/lea \
    PATH=/usr/local/bin:/usr/bin:/bin sh -c "cd && $1"
}
entry_exec() { sed -n 's/^Exec=//p' "$root/usr/share/applications/$1.desktop"; }
for p in revidudarez mirelon; do
  case "$(entry_exec $p)" in
    "/usr/bin/$p --menu") pass "$p.desktop runs: $(entry_exec $p)" ;;
    *) fail "$p.desktop runs: $(entry_exec $p)" ;;
  esac
done
work=$root/home/lea/Documents/Revidudarez
echo "== menu start of revidudarez, 160 piped answers (log: build/fresh-machine/menu-revidudarez.log)"
if as_user "yes 1 | head -n 160 | $(entry_exec revidudarez)" >"$logs/menu-revidudarez.log" 2>&1; then
  pass "revidudarez from its menu entry exited with 0"
else
  fail "revidudarez from its menu entry exited with $? (see build/fresh-machine/menu-revidudarez.log)"
  tail -n 20 "$logs/menu-revidudarez.log"
fi
first=$(head -n 1 "$logs/menu-revidudarez.log")
if [ "$first" = "Dossier de travail : /home/lea/Documents/Revidudarez" ]; then pass "menu start showed: $first"; else fail "menu start showed: $first"; fi
if [ -f "$work/resultat.txt" ]; then
  lines=$(wc -l <"$work/resultat.txt")
  if [ "$lines" -eq 164 ]; then pass "/home/lea/Documents/Revidudarez/resultat.txt has 164 lines"; else fail "/home/lea/Documents/Revidudarez/resultat.txt has $lines lines, not 164"; fi
else
  fail "/home/lea/Documents/Revidudarez/resultat.txt was not written"
fi
echo "== menu start of mirelon: resultat, event 9, sub-event 1, 0 (log: build/fresh-machine/menu-mirelon.log)"
if as_user "printf 'resultat\\n9\\n1\\n0\\n' | $(entry_exec mirelon)" >"$logs/menu-mirelon.log" 2>&1; then
  pass "mirelon from its menu entry exited with 0"
else
  fail "mirelon from its menu entry exited with $? (see build/fresh-machine/menu-mirelon.log)"
  tail -n 20 "$logs/menu-mirelon.log"
fi
if grep -aq ' 667 pourmille' "$logs/menu-mirelon.log"; then
  pass "mirelon read the score 667 from /home/lea/Documents/Revidudarez/resultat.txt"
else
  fail "mirelon did not show the score 667"
fi

echo "== quickstart windows (log: build/fresh-machine/windows.log)"
if in_root 'bash scripts/quickstart.sh windows' >"$logs/windows.log" 2>&1; then
  pass "bash scripts/quickstart.sh windows exited with 0"
else
  fail "bash scripts/quickstart.sh windows exited with $? (see build/fresh-machine/windows.log)"
  tail -n 40 "$logs/windows.log"
fi
cp "$root/srv/project/build/quickstart.log" "$logs/quickstart-windows.log" 2>/dev/null || true
windows_line=$(grep -E '^[0-9]+% tests passed' "$logs/windows.log" | tail -n 1 || true)
case "$windows_line" in
  *", 0 tests failed "*) pass "ctest under wine: $windows_line" ;;
  '') fail "ctest under wine printed no summary" ;;
  *) fail "ctest under wine: $windows_line" ;;
esac
# Both programs are 64-bit console programs that need no DLL beyond Windows' own.
if grep -qE "Test +#[0-9]+: programs.imports \.+ +Passed" "$logs/quickstart-windows.log"; then
  pass "programs.imports passed: both .exe files are 64-bit console programs importing Windows' DLLs only"
else
  fail "programs.imports did not pass"
fi

summary
exit "$failed"
