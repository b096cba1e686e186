#!/usr/bin/env bash
# Measures the real program against hostile data folders: for each case, how long
# from its start until its message box is up, its peak memory, and how it ends.
# Kintora runs on a virtual X server with a small window manager; xdotool answers
# the box as a person would (Enter), then clicks the checklist's exit button. A copy of
# data/ with one entry replaced is the working folder of each run.
# Needs a build (tools/dev.sh run or test) and installs its own tools if missing.
#   tools/measure_hostile.sh            every case
#   tools/measure_hostile.sh NAME...    the cases named
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
export root

tools=(xvfb openbox xdotool x11-utils time python3)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake --build --preset default --target kintora >/dev/null
bin="$root/build/default/app/kintora"

export DISPLAY=:78
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
openbox >/dev/null 2>&1 &
# Until the window manager has taken over the screen.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
sleep 0.5

now() { date +%s%N; }
# The visible windows whose caption is exactly $1.
windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
# Waits until `windows "$1"` lists at least $2 windows, at most $3 seconds.
await() {
  local deadline=$(( $(now) + $3 * 1000000000 ))
  while (( $(now) < deadline )); do
    (( $(windows "$1" | wc -l) >= $2 )) && return 0
    sleep 0.01
  done
  return 1
}

# Clicks the checklist's exit button (client position 197, 360, size 75 x 25; the
# menu bar sits above the client area of 469 x 401).
click_exit() {
  local info x y h
  info=$(xwininfo -id "$1" 2>/dev/null) || return 0
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  xdotool mousemove $((x + 197 + 37)) $((y + h - 401 + 360 + 12)) click 1 2>/dev/null || true
}

# Each case: name, the file it replaces, and how to make the replacement at $1.
declare -A file make
add() { file[$1]=$2; make[$1]=$3; order+=("$1"); }
order=()
sock='python3 -c "import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])"'
add shipped-tables     area_a.dat   'cp "$root/data/area_a.dat" "$1"'
add pipe-a             area_a.dat   'mkfifo "$1"'
add link-to-pipe-b     area_b.dat   'mkfifo "$1.pipe" && ln -s "$1.pipe" "$1"'
add link-to-dev-zero-a area_a.dat   'ln -s /dev/zero "$1"'
add socket-c           area_c.dat   "$sock \"\$1\""
add directory-c        area_c.dat   'mkdir "$1"'
add line-100mb-digits  area_a.dat   'head -c 100000000 /dev/zero | tr "\0" 7 > "$1"'
add line-100mb-sparse  area_a.dat   'truncate -s 100000000 "$1"'
add lf-only-2mb        area_a.dat   'yes 7 | head -c 2000000 > "$1"'
add pipe-clip          vond_peq.avi 'mkfifo "$1"'
add link-to-dev-zero-clip vond_peq.avi 'ln -s /dev/zero "$1"'
add directory-clip     vond_peq.avi 'mkdir "$1"'
add zeros-200mb-clip   vond_peq.avi 'truncate -s 200000000 "$1"'
add riff-header-200mb-clip vond_peq.avi \
  'python3 -c "import struct,sys; open(sys.argv[1],\"wb\").write(b\"RIFF\"+struct.pack(\"<I\",200000000)+b\"AVI \")" "$1" && truncate -s 200000008 "$1"'
add riff-16mb-of-zeros-clip vond_peq.avi \
  'python3 -c "import struct,sys; open(sys.argv[1],\"wb\").write(b\"RIFF\"+struct.pack(\"<I\",16777208)+b\"AVI \")" "$1" && truncate -s 16777216 "$1"'
add frames-36mb-clip   vond_peq.avi 'python3 "$root/tools/measure_hostile_clip.py" "$1" 9'
add frames-30mb-clip-plays vond_peq.avi 'python3 "$root/tools/measure_hostile_clip.py" "$1" 30 512'

run_case() {
  local name=$1 dir="$work/$1"
  mkdir -p "$dir"
  cp "$root"/data/* "$dir"/
  rm -f "$dir/${file[$name]}"
  bash -c "${make[$name]}" _ "$dir/${file[$name]}"
  local clip=0; [[ ${file[$name]} == *.avi ]] && clip=1
  [[ $name == shipped-tables || $name == *-plays ]] && clip=2

  local start=$(now)
  (cd "$dir" && exec /usr/bin/time -v -o "$dir/time.txt" "$bin" >/dev/null 2>&1) &
  local app=$! shown="none" ms backdrop="-"
  # From the start to the box (or the checklist); for the tables also from the
  # backdrop's showing, when the checklist opens and loads them, to the box.
  case $clip in
    0) await "Kintora" 1 10 && backdrop=$(( ($(now) - start) / 1000000 ))
       await "Kintora" 2 10 && shown="box" ;;
    1) await "Application Error" 1 10 && shown="box" ;;
    2) await "Kintora" 1 10 && backdrop=$(( ($(now) - start) / 1000000 ))
       await "KINTORA " 1 10 && shown="checklist" ;;
  esac
  ms=$(( ($(now) - start) / 1000000 ))
  [[ $backdrop != - ]] && backdrop=$(( ms - backdrop ))
  local after=""
  if [[ $shown != none ]]; then
    sleep 0.3
    if [[ $clip != 2 ]]; then
      local box
      box=$(windows "$([[ $clip == 1 ]] && echo 'Application Error' || echo Kintora)" | tail -n 1)
      timeout 5 xdotool windowactivate --sync "$box" key Return 2>/dev/null || true
    fi
    if [[ $clip != 1 ]]; then
      # The checklist goes on: it is up and leaves by its exit button's mnemonic.
      if await "KINTORA " 1 5; then
        after="checklist up"
        for _ in 1 2 3 4 5; do
          sleep 0.5
          kill -0 $app 2>/dev/null || break
          click_exit "$(windows 'KINTORA ' | head -n 1)"
        done
      else
        after="no checklist"
      fi
    fi
  fi
  # Ends whatever is left after ten seconds.
  local waited=0
  while kill -0 $app 2>/dev/null && (( waited < 100 )); do sleep 0.1; waited=$((waited + 1)); done
  if kill -0 $app 2>/dev/null; then
    kill $(pgrep -P "$app") 2>/dev/null || true
    after="$after, killed"
  fi
  wait $app 2>/dev/null || true
  local rss code
  rss=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$dir/time.txt" 2>/dev/null)
  code=$(awk -F': ' '/Exit status/ {print $2}' "$dir/time.txt" 2>/dev/null)
  printf '%-26s %-12s %-10s %9s %12s %8s  %s\n' "$name" "${file[$name]}" "$shown" "$ms" "$backdrop" \
    "${rss:-?}" "exit ${code:-?}${after:+; $after}"
  rm -rf "$dir"
}

printf '%-26s %-12s %-10s %9s %12s %8s  %s\n' case file shown ms-from-start ms-from-backdrop peak-MB end
cases=("$@")
((${#cases[@]})) || cases=("${order[@]}")
for c in "${cases[@]}"; do run_case "$c"; done
