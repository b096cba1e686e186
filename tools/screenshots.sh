#!/usr/bin/env bash
# Takes the README's screenshots of the real program: Kintora runs from data/ on a
# virtual X server with a small window manager, and xdotool answers the questions
# as a person would, by clicking, fills in who and what was assessed, then saves
# the assessment's report. Writes
# docs/checklist.png, docs/results.png and docs/report.png (the report's page);
# then opens a photo of a worker in the photo window, places the joints with the
# keyboard, blurs the face and takes docs/photo_window.png, saves the report again
# for its second page, the photo's (docs/report_photo.png), and saves the record.
# Then the left side on the photo mirrored: the joints proposed by the pose model
# under a view the body contradicts (docs/photo_proposal.png), the view changed,
# some points confirmed and the answers from the photo accepted, the record saved
# as a second one and its report's photo page (docs/report_unchecked.png); a few
# more records made from the first in the same folder, the overview of that
# folder (docs/overview.png) and the cover of a job's report (docs/job_report.png).
# Then starts Kintora again with an English desktop for docs/checklist_en.png,
# opens the first record for docs/photo_window_en.png and the second, with its
# joints proposed again, for docs/photo_proposal_en.png.
# The photo is scikit-image's "camera" (CC0), read from Debian's python3-skimage,
# never copied into the sources; its mirrored copy is made in a temporary folder.
# Needs a build (tools/dev.sh run or test) and installs its own tools if missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tools=(xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick poppler-utils fonts-liberation
       python3-skimage)
bash tools/dev.sh install-packages "${tools[@]}"
photo=/usr/lib/python3/dist-packages/skimage/data/camera.png
[ -r "$photo" ] || { echo "no $photo (python3-skimage)" >&2; exit 1; }
cmake --build --preset default --target kintora >/dev/null

# xdotool reads the text it types as UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8
# Each start has user folders of its own, removed at the end: no settings, recent
# records or recovery copies of earlier runs, and none left behind.
xdg=$(mktemp -d)
own_folders() {
  local d="$xdg/$1"
  mkdir -p "$d/config" "$d/data" "$d/state" "$d/cache"
  export XDG_CONFIG_HOME="$d/config" XDG_DATA_HOME="$d/data" XDG_STATE_HOME="$d/state" XDG_CACHE_HOME="$d/cache"
}
own_folders es
# A display no one else uses (Xvfb picks a free number and says which).
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$xdg/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$xdg"' EXIT
for _ in $(seq 50); do [ -s "$xdg/display" ] && break; sleep 0.2; done
DISPLAY=":$(head -n1 "$xdg/display")"
export DISPLAY
openbox >/dev/null 2>&1 &
sleep 1
# Every accented letter typed below gets a key of its own on keys that have no
# symbol. Without one, xdotool maps a spare key to the letter for that one key
# press and maps it back at once; a program slow to read the new map (a loaded
# machine) then reads the key as the old, empty one, and the letter is lost.
mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 && $2 > 8 {print $2}')
letters=("aacute Aacute" "eacute Eacute" "iacute Iacute" "oacute Oacute" "uacute Uacute"
         "ntilde Ntilde" "udiaeresis Udiaeresis")
((${#spare[@]} >= ${#letters[@]})) || { echo "not enough spare keys for accented letters" >&2; exit 1; }
for i in "${!letters[@]}"; do xmodmap -e "keycode ${spare[$i]} = ${letters[$i]}"; done
# The Spanish program, whatever the caller's desktop language, in a UTF-8 locale
# (this machine generates no Spanish one): in a locale of plain ASCII the
# program could not give its windows their accented captions.
(cd data && exec env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=es ../build/default/app/kintora) &
app=$!
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$xdg"' EXIT

# The visible window whose caption is exactly $1; gives up after ten seconds.
# shellcheck source=tools/screen_steps.sh
source tools/screen_steps.sh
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
# Types path $2 into the file dialog whose caption is $1 and accepts it. The keys
# go to the focused window, the dialog (which Qt may have made anew by then).
# Waits until file $1 exists and is not empty.
written() {
  for _ in $(seq 50); do [ -s "$1" ] && return 0; sleep 0.2; done
  echo "$1 was not written" >&2
  return 1
}
# Key $2 pressed $1 times.
repeat() {
  (($1 > 0)) || return 0
  local keys
  mapfile -t keys < <(yes "$2" | head -n "$1")
  xdotool key --delay 8 "${keys[@]}"
}
# Places the joint the photo window asks for at the photo's pixel ($1, $2) as an
# evaluator can with the mouse and the keyboard: a click on the photo places it
# (in the middle of the photo window's picture, inside the photo at any size the
# window has), the arrow keys move it a pixel at a time (with Shift ten) and stop
# at the photo's edge, from which the point is counted out.
place() {
  local w h
  w=$(xwininfo -id "$photo_win" | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$photo_win" | awk '/Height:/ {print $2}')
  click "$photo_win" $((w / 3)) $((h / 2)) 0 0
  repeat 60 shift+Left; repeat 60 shift+Up
  repeat $(($1 / 10)) shift+Right; repeat $(($1 % 10)) Right
  repeat $(($2 / 10)) shift+Down; repeat $(($2 % 10)) Down
  sleep 0.2
}
# The worker's right side on camera.png, the joints as marked by hand for the
# pose tests (tests/pose/hand_marked.csv); the knee, the hips and the far
# shoulder are out of the frame or hidden by the coat, and placed where the coat's
# outline puts them. In the order the window asks for them: shoulder, elbow,
# wrist, knuckles, hip, knee, ear, other shoulder, other hip.
joints=("142,138" "66,301" "205,238" "222,222" "40,390" "110,505" "188,140" "150,134" "48,388")
# Opens the photo window from the checklist $1 (Ctrl+F).
photo_window() {
  xdotool windowactivate --sync "$1"
  xdotool key ctrl+f
  photo_win=$(window "$2")
  xdotool windowactivate --sync "$photo_win"
  sleep 1
}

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
# The folder of the records and reports, as the overview shows it.
work=$xdg/evaluaciones
mkdir "$work"
report=$work/informe.pdf
xdotool key --window "$graf" alt+g
file_dialog "Guardar informe" "$report"
written "$report"
pdftoppm -r 90 -png -singlefile "$report" docs/report
leave "$graf"

# The photo window: the photo opened through "Abrir foto...", every joint placed
# with the keyboard, the view chosen, the face blurred.
photo_window "$ppal" "Foto de la postura"
xdotool key alt+a
file_dialog "Abrir foto" "$photo"
# The photo is read in the background: keys sent before it is shown would be
# taken by the window without it. A 512 x 512 PNG is read in milliseconds.
sleep 1.5
xdotool windowactivate --sync "$photo_win"
for j in "${joints[@]}"; do place "${j%,*}" "${j#*,}"; done
xdotool key alt+v Home   # "Lateral derecho": the worker's right side, facing the photo's right
xdotool key alt+c        # "Difuminar la cara"
sleep 0.5
# The ellipse the points suggest lies over the head, ahead of the ear: kept as it
# is.
sleep 1
import -window "$photo_win" docs/photo_window.png
# The report's second page, the photo's: the report saved again from the
# results window.
xdotool windowactivate --sync "$ppal"
open 52 328
graf=$(window "PUNTUACIÓN FINAL DE LOS FACTORES DE RIESGO.")
xdotool key --window "$graf" alt+g
file_dialog "Guardar informe" "$work/informe-foto.pdf"
written "$work/informe-foto.pdf"
pdftoppm -r 90 -png -singlefile -f 2 -l 2 "$work/informe-foto.pdf" docs/report_photo
leave "$graf"
# The record, with its photo, for the English program below.
record=$work/camara.rula
xdotool windowactivate --sync "$ppal"
xdotool key ctrl+s
file_dialog "Guardar evaluación" "$record"
written "$record"

# The left side on the photo mirrored (made here, never kept): the side chosen in
# the identification, the photo opened, the view left at "Lateral derecho" and
# the joints proposed by the pose model, which sees the worker facing left and
# says so; the proposed points unchecked (docs/photo_proposal.png).
mirrored=$work/camara-espejo.png
convert "$photo" -flop "$mirrored"
xdotool windowactivate --sync "$ppal"
click "$ppal" 8 2 60 $((menu - 4)); xdotool key d
w=$(window "Datos de la evaluación")
sleep 0.5
xdotool key alt+l Home Down   # "Izquierdo"
click "$w" 254 288 75 25
photo_window "$ppal" "Foto de la postura"
xdotool key alt+a
file_dialog "Abrir foto" "$mirrored"
sleep 1.5
xdotool windowactivate --sync "$photo_win"
xdotool key alt+v Home   # "Lateral derecho", which the body contradicts
xdotool key alt+r        # "Proponer puntos": the model loaded, then two passes
sleep 10   # the model loaded and its passes run, with room for a loaded machine
xdotool key alt+c        # "Difuminar la cara", on the ellipse the proposed points suggest
sleep 1
import -window "$photo_win" docs/photo_proposal.png
# The view the window offers taken, every point confirmed but the hip and the
# knee (chosen in the points' list, in the order the window asks for them), and
# the answers the photo proposes accepted.
xdotool key alt+b   # "Cambiar a «Lateral izquierdo»"
sleep 0.5
for row in 0 1 2 3 6 7 8; do
  xdotool key alt+u Home; repeat "$row" Down; xdotool key alt+o
  sleep 0.2
done
xdotool key alt+p   # "Proponer respuestas"
w=$(window "Proponer respuestas")
sleep 0.5
xdotool key --window "$w" alt+m alt+a
sleep 0.5
import -window "$photo_win" /tmp/kintora-screenshot-unchecked.png   # to look at, not kept
# The record saved as a second one ("Guardar como..."), then its report: the
# photo's page lists the unchecked points and draws them apart
# (docs/report_unchecked.png).
xdotool windowactivate --sync "$ppal"
xdotool key ctrl+shift+s
file_dialog "Guardar evaluación" "$work/camara-izquierdo.rula"
written "$work/camara-izquierdo.rula"
xdotool windowactivate --sync "$ppal"
open 52 328
graf=$(window "PUNTUACIÓN FINAL DE LOS FACTORES DE RIESGO.")
xdotool key --window "$graf" alt+g
file_dialog "Guardar informe" "$work/informe-izquierdo.pdf"
written "$work/informe-izquierdo.pdf"
pdftoppm -r 90 -png -singlefile -f 2 -l 2 "$work/informe-izquierdo.pdf" docs/report_unchecked
cp "$work/informe-izquierdo.pdf" /tmp/kintora-screenshot-unchecked.pdf   # to look at, not kept
leave "$graf"

# A folder of records: the two saved above and others made from the first, as
# other workers' and tasks' (the program scores each afresh from its answers).
python3 - "$work" <<'PY'
import json, sys, pathlib
work = pathlib.Path(sys.argv[1])
base = json.loads((work / "camara.rula").read_text(encoding="utf-8"))
others = [
    ("Línea de envasado 2", "Etiquetado de latas", "Lucía Ortega", "2026-12-02", "right",
     {"upperArm": 2, "lowerArm": 1, "wrist": 1, "neck": 1, "trunk": 1, "force": 1}),
    ("Línea de envasado 2", "Etiquetado de latas", "Lucía Ortega", "2026-12-02", "left",
     {"upperArm": 3, "lowerArm": 2, "wrist": 3, "neck": 1, "trunk": 1, "force": 1}),
    ("Línea de envasado 2", "Encajado de latas", "Andrés Peña", "2026-12-09", "right",
     {"upperArm": 3, "lowerArm": 2, "wrist": 2, "neck": 2, "trunk": 2, "force": 2}),
    ("Almacén", "Carga de camiones", "Íñigo Martínez", "2026-11-20", "right",
     {"upperArm": 4, "lowerArm": 2, "wrist": 3, "neck": 3, "trunk": 4, "force": 6}),
]
for i, (station, task, worker, date, side, answers) in enumerate(others, 1):
    record = json.loads(json.dumps(base))
    record["identification"].update(workstation=station, task=task, worker=worker, date=date,
                                     observations="")
    record["side"] = side
    record["answers"].update(answers)
    # Without the photo: the first version of the format, as the program writes it.
    record.pop("photo", None)
    record.pop("fromPhoto", None)
    record.pop("scores", None)
    record["version"] = 1
    (work / f"puesto-{i}.rula").write_text(json.dumps(record, ensure_ascii=False, indent=4),
                                           encoding="utf-8")
PY
# Each must read as the program reads it.
(cd data && ../build/default/records_tool/kintora-records "$work") >/dev/null

# The overview of that folder, chosen through "Elegir carpeta..." (docs/overview.png).
xdotool windowactivate --sync "$ppal"
click "$ppal" 8 2 60 $((menu - 4)); xdotool key t   # "Evaluaciones de una carpeta..."
ov=$(window "Evaluaciones de una carpeta")
xdotool windowsize --sync "$ov" 1000 420
xdotool windowmove --sync "$ov" 10 40
xdotool windowactivate --sync "$ov"
xdotool key alt+e
file_dialog "Carpeta de las evaluaciones" "$work"
sleep 2
import -window "$ov" docs/overview.png
xdotool key --window "$ov" alt+r   # "Cerrar"
sleep 0.5

# The report of the job: the two sides of the packing task and the labelling
# task's, chosen together in the file dialog; its cover (docs/job_report.png).
xdotool windowactivate --sync "$ppal"
click "$ppal" 8 2 60 $((menu - 4)); xdotool key p   # "Informe de un puesto..."
window "Elegir evaluaciones" >/dev/null
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/"
xdotool key Return
sleep 0.5
file_dialog "Elegir evaluaciones" '"camara.rula" "camara-izquierdo.rula" "puesto-1.rula" "puesto-2.rula" "puesto-3.rula"'
file_dialog "Guardar informe" "$work/puesto.pdf"
written "$work/puesto.pdf"
pdftoppm -r 90 -png -singlefile -f 1 -l 1 "$work/puesto.pdf" docs/job_report

# The English program: the same checklist on a desktop whose language is English,
# then the record saved above in its photo window.
kill $app 2>/dev/null || true
wait $app 2>/dev/null || true
own_folders en
(cd data && exec env -u LC_ALL -u LC_MESSAGES LANG=en_GB.UTF-8 LANGUAGE=en_GB:en ../build/default/app/kintora) &
app=$!
ppal=$(window "KINTORA ")
sleep 1
import -window root docs/checklist_en.png
xdotool windowactivate --sync "$ppal"
xdotool key ctrl+o
file_dialog "Open assessment" "$record"
sleep 1
photo_window "$ppal" "Photo of the posture"
import -window "$photo_win" docs/photo_window_en.png
# The left side's record, whose photo is the mirrored one: the view set against
# the body and the joints proposed again, for the view's warning in English.
xdotool windowactivate --sync "$ppal"
xdotool key ctrl+o
file_dialog "Open assessment" "$work/camara-izquierdo.rula"
sleep 1
photo_window "$ppal" "Photo of the posture"
xdotool key alt+v Home   # "Right lateral"
xdotool key alt+r        # "Propose points"
sleep 10   # the model loaded and its passes run, with room for a loaded machine
import -window "$photo_win" docs/photo_proposal_en.png
echo "docs/checklist.png, docs/results.png, docs/report.png, docs/photo_window.png," \
     "docs/report_photo.png, docs/photo_proposal.png, docs/report_unchecked.png," \
     "docs/overview.png, docs/job_report.png, docs/checklist_en.png," \
     "docs/photo_window_en.png and docs/photo_proposal_en.png written"
