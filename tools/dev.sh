#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kintora and builds it.
#   tools/dev.sh run      install what building and running the program needs,
#                         build the program alone (preset app), start it from data/
#   tools/dev.sh test     install what the tests need, build everything (preset
#                         default) and run every test
#   tools/dev.sh package  install what building the program and its Debian package
#                         need, and write build/app/kintora_<version>_<arch>.deb
#   tools/dev.sh install-packages PACKAGE...
#                         install those of the Debian packages named that are
#                         missing, as the commands above do (.ci/run uses it)
# All are safe to repeat: packages already installed and an up-to-date build are
# left alone. Without a display, `run` shows the program over VNC (see below).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

# What building the program and running it need.
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev libjpeg-dev libxlsxwriter-dev fonts-liberation)
# The pose module: OpenCV's dnn module, and what fetches and converts its model
# (npm for the model's package; Python's onnx and numpy for the converter). A
# machine whose npm comes with another Node.js keeps it: Debian's npm conflicts
# with such a Node.js.
build_packages+=(libopencv-dnn-dev libopencv-imgproc-dev python3-onnx python3-numpy)
command -v npm >/dev/null || build_packages+=(npm)
# The video module: FFmpeg's demuxing, decoding and conversion libraries.
build_packages+=(pkg-config libavformat-dev libavcodec-dev libswscale-dev libavutil-dev)
# dpkg-shlibdeps, which finds the Debian package's dependencies, and `file`, with
# which CPack picks the files to give it.
package_packages=(dpkg-dev file)
# A virtual screen with a window manager, served over VNC: `run` without a display.
screen_packages=(xvfb xauth openbox x11vnc)
# What the tests need besides: GoogleTest, Google Benchmark, the package test's
# tools (those of the package, lintian, the desktop's validators, the shared MIME
# database's tools with xmllint and gio to check the record type, a virtual X
# server, xdotool and xprop), pdftotext, openpyxl (which reads an exported
# spreadsheet back), the photos of people and of fruit the
# pose tests read (scikit-image's camera.png, OpenCV's basketball1.png and
# fruits.jpg), and the ffmpeg command, with which the video tests make their clips
# from OpenCV's footage (vtest.avi, basketball1.png).
test_packages=(
  libgtest-dev libbenchmark-dev
  "${package_packages[@]}" lintian desktop-file-utils appstream
  shared-mime-info libxml2-utils libglib2.0-bin xvfb xauth xdotool x11-utils
  poppler-utils python3-openpyxl
  python3-skimage opencv-doc ffmpeg
)

# Installs those of the packages named that are missing. apt and dpkg talk even
# when asked to be quiet (dpkg's unpacking, debconf's notes), so their output goes
# to a log: apt's errors and warnings (E: and W: lines) are shown, and the whole
# log if apt fails.
install_missing() {
  local missing=() p log status=0
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  log=$(mktemp)
  {
    $sudo apt-get update -qq &&
      $sudo env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
  } >"$log" 2>&1 </dev/null || status=$?
  if ((status)); then
    cat "$log" >&2
    rm -f "$log"
    echo "Installing the packages failed (apt-get: status $status)." >&2
    exit "$status"
  fi
  grep -E '^(E|W): ' "$log" >&2 || true
  rm -f "$log"
}

build() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1"
}

# Eight letters and digits (VNC passwords keep eight), drawn without bias from
# /dev/urandom; letters that look alike (I l O 0 1) are left out.
one_time_password() {
  local alphabet=ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789 password="" byte
  local limit=$((256 / ${#alphabet} * ${#alphabet}))
  while ((${#password} < 8)); do
    for byte in $(od -An -N16 -tu1 /dev/urandom); do
      if ((byte < limit && ${#password} < 8)); then
        password+=${alphabet:byte % ${#alphabet}:1}
      fi
    done
  done
  echo "$password"
}

# Runs the program $1 from data/ on a virtual screen served over VNC, until the
# program ends or Ctrl+C is pressed; either way everything started here is ended.
# The screen is private (an X authority cookie), the VNC server listens on the
# loopback interface only and asks for a password made for this run, which is shown
# on this terminal and handed to the server in a file it deletes once read.
serve_virtual_screen() {
  local program=$1 display port password status cookie kintora
  # Global: the exit trap reads them.
  work=$(mktemp -d)
  started=()
  # Qt keeps its sockets in the user's runtime folder, which a plain SSH or su
  # session may not have: a private one for this run then, as a login gives.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    mkdir -m 0700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
  fi
  stop() {
    local pid
    trap - EXIT INT TERM HUP
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
  }
  trap stop EXIT
  trap 'echo; echo "Stopping Kintora, the VNC server and the virtual screen."; exit 130' INT TERM HUP

  # Each process gets a session of its own, so that Ctrl+C reaches this script
  # alone, which then ends them in order.
  export XAUTHORITY="$work/Xauthority"
  (umask 077 && : >"$XAUTHORITY")
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  xauth -q add :0 . "$cookie"  # the server reads every cookie in the file
  setsid Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -screen 0 1280x1024x24 \
    3>"$work/display" 2>"$work/xvfb.log" &
  started+=($!)
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    echo "The virtual X server did not start." >&2
    exit 1
  fi
  display=":$(tr -d '\n' <"$work/display")"
  xauth -q add "$display" . "$cookie"
  export DISPLAY=$display

  # The window manager shows the backdrop maximized, as on a desktop.
  setsid openbox >"$work/openbox.log" 2>&1 &
  started+=($!)

  password=$(one_time_password)
  (umask 077 && echo "$password" >"$work/password")
  setsid x11vnc -display "$DISPLAY" -auth "$XAUTHORITY" -localhost -no6 -forever -shared \
    -passwdfile "rm:$work/password" -o "$work/x11vnc.log" >"$work/x11vnc.out" &
  started+=($!)
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^PORT=\([0-9]*\)$/\1/p' "$work/x11vnc.out")
    [ -n "$port" ] && break
    sleep 0.1
  done
  if [ -z "$port" ]; then
    cat "$work/x11vnc.log" >&2
    echo "The VNC server did not start." >&2
    exit 1
  fi

  (cd data && exec setsid "$program") &
  kintora=$!
  started=("$kintora" "${started[@]}")

  cat <<EOF

Kintora is running on a virtual screen, served over VNC to this machine only
(127.0.0.1, port $port). To see it from your own computer:

  1. Open a tunnel:  ssh -L 5900:localhost:$port $(id -un)@${HOSTNAME:-this-machine}
  2. Connect a VNC viewer to localhost:5900, with this password (for this run
     only): $password

Alternatively, log in with \`ssh -X\` and run this command again: Kintora's
windows then open on your own screen.

Press Ctrl+C to stop Kintora, the VNC server and the virtual screen.
EOF
  status=0
  wait "$kintora" || status=$?
  echo "Kintora has ended (code $status); stopping the VNC server and the virtual screen."
  return "$status"
}

case "${1:-}" in
  run)
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      install_missing "${build_packages[@]}"
      build app
      cd data
      exec ../build/app/app/kintora
    fi
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are not set): Kintora will be"
    echo "shown on a virtual screen over VNC."
    install_missing "${build_packages[@]}" "${screen_packages[@]}"
    build app
    serve_virtual_screen "$here/build/app/app/kintora"
    ;;
  test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build default
    ctest --preset default --timeout 300
    ;;
  package)
    install_missing "${build_packages[@]}" "${package_packages[@]}"
    cmake --workflow --preset package
    ;;
  install-packages)
    shift
    install_missing "$@"
    ;;
  *)
    echo "usage: $0 run|test|package|install-packages PACKAGE..." >&2
    exit 2
    ;;
esac
