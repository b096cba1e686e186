# What the screenshot scripts share to drive the program on their virtual X
# server with xdotool, sourced by them (tools/screenshots.sh,
# tools/video_screenshot.sh).

# The id of the visible window captioned exactly "$1", waiting up to 10 s for it;
# without one, a picture of the screen in /tmp/kintora-screenshot-failure.png.
window() {
  local ids
  for _ in $(seq 50); do
    ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
    if [ -n "$ids" ]; then echo "${ids%%$'\n'*}"; return 0; fi
    sleep 0.2
  done
  import -window root /tmp/kintora-screenshot-failure.png
  echo "no window \"$1\" (see /tmp/kintora-screenshot-failure.png)" >&2
  return 1
}

# Answers the file dialog captioned "$1" with the file name "$2".
file_dialog() {
  window "$1" >/dev/null
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  sleep 0.3
  xdotool key Return
  # A first Return may only take the completion the file name field offers.
  for _ in $(seq 10); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  xdotool key Return
}
