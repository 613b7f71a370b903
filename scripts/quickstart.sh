#!/usr/bin/env bash
# Sets up a Debian 12 machine for this project and builds it, then either starts the
# questionnaire in demo/ on the sample bank (`demo`), runs the whole test suite (`test`), or
# cross-builds both programs for 64-bit Windows and runs their tests under wine (`windows`).
# One line per stage on the terminal; the tools' whole output goes to build/quickstart.log.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-demo}
case "$mode" in
  demo | test | windows) ;;
  *) echo "usage: $0 demo|test|windows" >&2; exit 2 ;;
esac

# What building and running needs, and what building the Debian package needs (dpkg-dev,
# and file for the scan of the linked libraries). The tests also drive real windows under a
# virtual display (a menu start in xterm among them), fuzz with clang, and check the package,
# its manual pages and desktop entries.
packages=(cmake g++ make libfltk1.3-dev dpkg-dev file)
# The Windows build: the mingw-w64 cross compiler (posix threads), wine to run its programs
# and tests, nsis for the installer, GoogleTest's sources for both sides; a virtual display
# and its tools for the window tests under wine.
if [ "$mode" = windows ]; then
  packages=(cmake g++ make g++-mingw-w64-x86-64-posix wine64 wine nsis libgtest-dev xvfb xdotool x11-utils imagemagick)
fi
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev
    lintian desktop-file-utils man-db valgrind strace time x11-xserver-utils openbox xterm procps
    libreoffice-calc-nogui python3)
fi

log=build/quickstart.log
mkdir -p build
: >"$log"

# Shows the log's last lines after a failed stage and ends with a failure.
stage_failed() {
  echo "Échec de l'étape « $1 » ; fin du journal $log :" >&2
  tail -n 40 "$log" >&2
  exit 1
}

# Runs a stage: one line on the terminal, the output of its commands in the log.
stage() {
  local title=$1
  shift
  echo "$title"
  printf '\n== %s\n' "$title" >>"$log"
  "$@" >>"$log" 2>&1 </dev/null || stage_failed "$title"
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# Stage bodies chain their commands with && (set -e does not apply inside a tested call).
install_packages() {
  as_root apt-get update -qq &&
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    echo "Installing packages needs root: run this as root or install sudo." >&2
    exit 1
  fi
  stage "Installation des paquets (${missing[*]})…" install_packages "${missing[@]}"
fi

jobs=$(nproc)
build() {
  cmake --preset "$1" "${@:2}" && cmake --build --preset "$1" -j"$jobs"
}
prepare_demo() {
  mkdir -p demo && cp examples/test-psy.txt demo/
}
if [ "$mode" = demo ]; then
  stage "Compilation…" build release -DBUILD_TESTING=OFF
  stage "Préparation de demo/ (banque d'exemple)…" prepare_demo
  cd demo
  echo "Dans demo/ : le questionnaire écrit resultat.txt ici."
  exec ../build/release/questionnaire/revidudarez
fi

# The tests' whole output goes to the log; the terminal gets each failure and ctest's
# closing summary (CI reads its last line).
run_tests() {
  local preset=$1 title=$2
  echo "$title"
  printf '\n== %s\n' "$title" >>"$log"
  ctest --preset "$preset" -j"$jobs" 2>&1 </dev/null | tee -a "$log" |
    awk '/% tests passed/ { summary = 1 }
         summary || /\*\*\*|Not Run|\(Skipped\)|\(Failed\)|Timeout/ { print; fflush() }' ||
    stage_failed "$title"
}
if [ "$mode" = windows ]; then
  stage "Compilation pour Windows…" build windows
  run_tests windows "Tests sous wine…"
  if [ -d build/windows/packages ]; then
    echo "Paquets Windows dans build/windows/packages/ : $(cd build/windows/packages && ls | tr '\n' ' ')"
  fi
  exit 0
fi

stage "Compilation…" build ci
run_tests ci "Tests…"
