#!/usr/bin/env bash
# The start-up benchmark on both platforms it is judged on:
#   1. offscreen (Qt's virtual screen, 800 x 800, no window manager);
#   2. a virtual X server at 1280 x 1024 with a window manager (openbox), where the
#      backdrop is maximized to the whole screen as on a desktop. Skipped when Xvfb
#      or openbox is not installed.
# Usage: bench/startup.sh [build directory] [bench_startup options...]
#   e.g. bench/startup.sh build/default --pairs 51
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build/default}"
[ $# -gt 0 ] && shift
runner="$build/bench/bench_startup"
[ -x "$runner" ] || { echo "No $runner: build the bench_startup target first." >&2; exit 1; }

work="$(mktemp -d /tmp/kintora-startup-XXXXXX)"
xvfb_pid="" wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
echo "== offscreen =="
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$runner" "$@"

if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
  echo
  echo "== X server with a window manager: skipped (needs Xvfb and openbox) =="
  exit 0
fi

# Xvfb writes the display number it took to the descriptor given with -displayfd.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
  read -r -t 0.1 -u "$display_fd" display && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
done
exec {display_fd}<&-
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

# openbox runs its start-up command once it manages the screen.
openbox --sm-disable --startup "touch $work/wm-ready" >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  [ -e "$work/wm-ready" ] && break
  kill -0 "$wm_pid" 2>/dev/null || { cat "$work/openbox.log" >&2; exit 1; }
  sleep 0.1
done
[ -e "$work/wm-ready" ] || { echo "openbox did not start" >&2; exit 1; }

echo
echo "== X server $DISPLAY at 1280 x 1024 with openbox =="
QT_QPA_PLATFORM=xcb "$runner" "$@"
