#!/usr/bin/env bash
# Takes the README's screenshot of a clip in the photo window, docs/photo_video.png:
# Kintora runs from data/ on a virtual X server with a small window manager; it
# opens a record whose answers for what a camera cannot see are given (written
# here), the photo window opens a clip made here with Debian's ffmpeg from
# opencv-doc's footage (the video tests' "moving.mp4": two people, a man whole on
# the left) and analyses it five frames a second: the timeline of each side under
# the frame, the worst posture and the one held longest marked on it, and what
# the clip comes to beside it.
# No clip is kept: it is made in a temporary folder and removed.
# Needs a build (tools/dev.sh run or test) and installs its own tools if missing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

tools=(xvfb openbox xdotool x11-utils imagemagick fonts-liberation ffmpeg opencv-doc)
bash tools/dev.sh install-packages "${tools[@]}"
cmake --build --preset default --target kintora kintora_video kintora_pose >/dev/null

export LC_ALL=C.UTF-8
work=$(mktemp -d)
d="$work/xdg"
mkdir -p "$d/config" "$d/data" "$d/state" "$d/cache"
export XDG_CONFIG_HOME="$d/config" XDG_DATA_HOME="$d/data" XDG_STATE_HOME="$d/state" XDG_CACHE_HOME="$d/cache"
python3 tests/video/make_clips.py "$(command -v ffmpeg)" /usr/share/doc/opencv-doc/examples/data "$work/clips" >/dev/null
clip="$work/clips/moving.mp4"
record="$work/ciclo.rula"
cat > "$record" <<'JSON'
{
    "format": "kintora-rula",
    "version": 1,
    "identification": {
        "company": "",
        "workstation": "Cancha",
        "task": "Lanzar a canasta",
        "worker": "",
        "evaluator": "",
        "date": "2027-01-05",
        "observations": ""
    },
    "side": "right",
    "answers": {
        "upperArm": 0,
        "upperArmRotated": false,
        "upperArmAbducted": false,
        "armSupported": false,
        "lowerArm": 0,
        "lowerArmAcrossOrOut": false,
        "wrist": 0,
        "wristDeviated": false,
        "wristTwist": 1,
        "neck": 0,
        "neckSideBent": false,
        "neckTwisted": false,
        "trunk": 0,
        "trunkTwisted": false,
        "trunkSideBent": false,
        "legs": 1,
        "muscleUse": 2,
        "force": 1
    }
}
JSON

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.2; done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
openbox >/dev/null 2>&1 &
sleep 1
(cd data && exec env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=es ../build/default/app/kintora) &
app=$!
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

# shellcheck source=tools/screen_steps.sh
source tools/screen_steps.sh

ppal=$(window "KINTORA ")
sleep 1
xdotool windowactivate --sync "$ppal"
xdotool key ctrl+o
file_dialog "Abrir evaluación" "$record"
sleep 1
xdotool windowactivate --sync "$ppal"
xdotool key ctrl+f
photo=$(window "Foto de la postura")
xdotool windowactivate --sync "$photo"
xdotool windowsize --sync "$photo" 1200 820
sleep 1
xdotool key alt+i
file_dialog "Abrir vídeo" "$clip"
sleep 3
xdotool key alt+z   # "Analizar el vídeo", five frames a second
sleep 20            # the modules and the model loaded, with room for a loaded machine
import -window "$photo" docs/photo_video.png
echo "wrote docs/photo_video.png"
