#!/usr/bin/env bash
# Sets up a Debian 12 machine for this project and builds it, then either starts the
# questionnaire in demo/ on the sample bank (`demo`) or runs the whole test suite (`test`).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-demo}
case "$mode" in
  demo | test) ;;
  *) echo "usage: $0 demo|test" >&2; exit 2 ;;
esac

# What building and running needs, and what building the Debian package needs (dpkg-dev,
# and file for the scan of the linked libraries). The tests also drive real windows under a
# virtual display, fuzz with clang, and check the package, its manual pages and desktop entries.
packages=(cmake g++ make libfltk1.3-dev dpkg-dev file)
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev
    lintian desktop-file-utils man-db valgrind strace time x11-xserver-utils openbox)
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "Installing packages needs root: run this as root or install sudo." >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

jobs=$(nproc)
if [ "$mode" = demo ]; then
  cmake --preset release -DBUILD_TESTING=OFF >/dev/null
  cmake --build --preset release -j"$jobs"
  mkdir -p demo
  cp examples/test-psy.txt demo/
  cd demo
  echo "Dans demo/ : le questionnaire écrit resultat.txt ici."
  exec ../build/release/questionnaire/revidudarez
fi

cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"
