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

# What building and running needs; the tests also drive real windows under a virtual display.
packages=(cmake g++ make libfltk1.3-dev fluid)
if [ "$mode" = test ]; then
  packages+=(libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick clang libclang-rt-14-dev dpkg-dev)
  packages+=(librsvg2-bin)  # scripts/make_icons.sh, to make the built-in window icons again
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
  cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build build/demo -j"$jobs"
  mkdir -p demo
  cp examples/test-psy.txt demo/
  cd demo
  echo "Dans demo/ : le questionnaire ecrit resultat.txt ici."
  exec ../build/demo/questionnaire/revidudarez
fi

cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs"
