#!/usr/bin/env bash
# Takes the README's screenshots of the real program: Kintora runs from data/ on a
# virtual X server with a small window manager, and xdotool answers the questions
# as a person would, by clicking, fills in who and what was assessed, then saves
# the assessment's report. Writes
# docs/checklist.png, docs/results.png and docs/report.png (the report's page);
# then starts Kintora again with an English desktop for docs/checklist_en.png.
# Needs a build (tools/dev.sh run or test) and installs its own tools if missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tools=(xvfb openbox xdotool x11-utils imagemagick poppler-utils fonts-liberation)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake --build --preset default --target kintora >/dev/null

export DISPLAY=:77
# Each start has user folders of its own, removed at the end: no settings, recent
# records or recovery copies of earlier runs, and none left behind.
xdg=$(mktemp -d)
own_folders() {
  local d="$xdg/$1"
  mkdir -p "$d/config" "$d/data" "$d/state" "$d/cache"
  export XDG_CONFIG_HOME="$d/config" XDG_DATA_HOME="$d/data" XDG_STATE_HOME="$d/state" XDG_CACHE_HOME="$d/cache"
}
own_folders es
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$xdg"' EXIT
sleep 1
openbox >/dev/null 2>&1 &
sleep 1
(cd data && exec ../build/default/app/kintora) &
app=$!
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$xdg"' EXIT

# The visible window whose caption is exactly $1; gives up after ten seconds.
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
# Where window $1's client area starts on the screen, as X and Y.
origin() {
  X=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  Y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
}
# Clicks the middle of a control laid out at client position ($2, $3), size ($4, $5)
# in window $1.
click() {
  origin "$1"
  xdotool mousemove $((X + $2 + $4 / 2)) $((Y + $3 + $5 / 2)) click 1
  sleep 0.3
}
# Ticks an option or box: clicks its indicator at the left of the row.
tick() {
  origin "$1"
  xdotool mousemove $((X + $2 + 7)) $((Y + $3 + 8)) click 1
  sleep 0.2
}
leave() { xdotool key --window "$1" alt+s; sleep 0.4; }

ppal=$(window "KINTORA ")
sleep 1
# The checklist's menu bar sits above its laid-out client area of 469 x 401.
menu=$(( $(xwininfo -id "$ppal" | awk '/Height:/ {print $2}') - 401 ))
open() { click "$ppal" "$1" $(($2 + menu)) 25 23; }
import -window root docs/checklist.png

open 92 68; w=$(window "ÁREA A");  tick "$w" 48 120; tick "$w" 48 232; leave "$w"
open 92 92; w=$(window "ÁREA A");  tick "$w" 42 88; leave "$w"
open 92 116; w=$(window "ÁREA A"); tick "$w" 62 80; tick "$w" 62 324; leave "$w"
open 92 172; w=$(window "ÁREA B"); tick "$w" 58 100; leave "$w"
open 92 196; w=$(window "ÁREA B"); tick "$w" 58 100; tick "$w" 56 280; leave "$w"
open 92 220; w=$(window "ÁREA B"); tick "$w" 58 72; leave "$w"
open 52 260; w=$(window "CONTRACCIÓN ESTÁTICA DEL MÚSCULO."); tick "$w" 48 40; leave "$w"
open 52 292; w=$(window "RIESGO POR FUERZAS."); tick "$w" 48 72; leave "$w"
# Who and what was assessed, and the side, in "Datos de la evaluación..." (the
# date stays today's).
click "$ppal" 8 2 60 $((menu - 4)); xdotool key d   # the "Evaluación" menu
w=$(window "Datos de la evaluación")
sleep 0.5
click "$w" 132 12 277 21   # the first field, "Empresa"
for field in "Conservas del Cantábrico, S.A." "Línea de envasado 2" \
             "Paletizado manual de cajas de 12 kg" "María Núñez" "Javier Ibáñez"; do
  xdotool type --delay 20 "$field"; xdotool key Tab
done
xdotool key alt+l Home alt+o   # the side, "Derecho"; then the observations
xdotool type --delay 20 "Gira el tronco al dejar cada caja en el palé."
xdotool key Return
xdotool type --delay 20 "Propuesta: elevar el palé y rotar la tarea cada hora."
click "$w" 254 288 75 25   # "Aceptar"

open 52 328
graf=$(window "PUNTUACIÓN FINAL DE LOS FACTORES DE RIESGO.")
sleep 1
import -window root docs/results.png

# Saves the report through the file dialog, typing where it goes.
report=$(mktemp -d)/informe.pdf
xdotool key --window "$graf" alt+g
dialog=$(window "Guardar informe")
sleep 0.5
xdotool key --window "$dialog" ctrl+a
xdotool type --delay 20 "$report"
xdotool key --window "$dialog" Return
for _ in $(seq 50); do [ -s "$report" ] && break; sleep 0.2; done
pdftoppm -r 90 -png -singlefile "$report" docs/report
rm -rf "$(dirname "$report")"

# The English program: the same checklist on a desktop whose language is English.
kill $app 2>/dev/null || true
wait $app 2>/dev/null || true
own_folders en
(cd data && exec env -u LC_ALL -u LC_MESSAGES LANG=en_GB.UTF-8 LANGUAGE=en_GB:en ../build/default/app/kintora) &
app=$!
window "KINTORA " >/dev/null
sleep 1
import -window root docs/checklist_en.png
echo "docs/checklist.png, docs/results.png, docs/report.png and docs/checklist_en.png written"
