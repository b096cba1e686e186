#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kintora and builds it.
#   tools/dev.sh run    install what is missing, build, start Kintora from data/
#   tools/dev.sh test   install what is missing, build, run every test
# Both are safe to repeat: packages already installed and an up-to-date build are
# left alone.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  qt6-base-dev libgl-dev libjpeg-dev fonts-liberation
  libgtest-dev libbenchmark-dev
  xvfb xauth
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  cmake --preset default >/dev/null
  cmake --build --preset default
}

case "${1:-}" in
  run)
    install_missing
    build
    cd data
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      exec ../build/default/app/kintora
    fi
    echo "No display found: starting Kintora on a virtual X server (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ../build/default/app/kintora
    ;;
  test)
    install_missing
    build
    ctest --preset default --timeout 300
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
