#!/usr/bin/env python3
"""Makes the video tests' clips with Debian's ffmpeg command, from footage in
Debian's opencv-doc package (vtest.avi, basketball1.png, basketball2.png).

    make_clips.py FFMPEG FOOTAGE_DIR OUT_DIR

Every frame carries its index, drawn as eight black or white squares of 16 pixels
along the top-left edge (bit 0 first, white for 1), so that a test can read back
which frame it got. The bad copies are made from the good clips: cut short, their
sample entries' sizes or codec changed, a sample table emptied.
"""
import os
import subprocess
import sys

ffmpeg, footage, out = sys.argv[1:4]
os.makedirs(out, exist_ok=True)
vtest = os.path.join(footage, "vtest.avi")
basketball = os.path.join(footage, "basketball1.png")

BITS = 8
SQUARE = 16


def index_squares():
    boxes = [f"drawbox=x=0:y=0:w={BITS * SQUARE}:h={SQUARE}:color=black:t=fill"]
    for bit in range(BITS):
        boxes.append(
            f"drawbox=x={bit * SQUARE}:y=0:w={SQUARE}:h={SQUARE}:color=white:t=fill"
            f":enable='eq(mod(floor(n/{2 ** bit})\\,2)\\,1)'")
    return ",".join(boxes)


def run(*args):
    command = [ffmpeg, "-nostdin", "-v", "error", "-y", *args]
    subprocess.run(command, check=True, stdin=subprocess.DEVNULL, timeout=120)


def path(name):
    return os.path.join(out, name)


moving = ["-r", "30", "-i", vtest]
squares = index_squares()
x264 = ["-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p"]

# H.264 in MP4, 30 frames a second, B-frames, a keyframe every 30 frames.
run(*moving, "-frames:v", "90", "-vf", f"scale=320:240,{squares}", *x264,
    "-g", "30", "-bf", "3", "-movflags", "+faststart", path("h264.mp4"))
# The same with its index at the end (as a camera writes while it records).
run(*moving, "-frames:v", "90", "-vf", f"scale=320:240,{squares}", *x264,
    "-g", "30", path("h264_index_last.mp4"))
# HEVC in MOV, 60 frames a second, open GOPs (leading frames before each CRA).
x265 = "log-level=error:open-gop=1:keyint=24:min-keyint=24:bframes=4:scenecut=0"
run("-r", "60", "-i", vtest, "-frames:v", "90", "-vf", f"scale=320:240,{squares}",
    "-c:v", "libx265", "-preset", "fast", "-crf", "18", "-pix_fmt", "yuv420p",
    "-x265-params", x265, "-tag:v", "hvc1", path("hevc.mov"))
# 10-bit HEVC.
run(*moving, "-frames:v", "45", "-vf", f"scale=320:240,{squares}",
    "-c:v", "libx265", "-preset", "fast", "-crf", "18", "-pix_fmt", "yuv420p10le",
    "-x265-params", x265, "-tag:v", "hvc1", path("hevc10.mov"))
# Variable frame rate: frames 1/30 s apart, give or take up to 1/50 s.
run(*moving, "-frames:v", "60", "-vf",
    f"scale=320:240,{squares},settb=1/30000,setpts='N*1000+mod(N*N\\,7)*150'",
    "-fps_mode", "passthrough", "-enc_time_base", "1/30000", "-video_track_timescale", "30000",
    *x264, "-g", "20",
    path("vfr.mp4"))

# A phone held upright: the picture upright (240 wide, 320 high, its index
# at the top left), stored turned a quarter counter-clockwise with a display matrix
# of -90 degrees, as a phone's sensor writes it; and the upright picture as it is.
still = ["-loop", "1", "-framerate", "30", "-i", basketball, "-frames:v", "30"]
upright = f"crop=360:480:0:0,scale=240:320,{squares}"
# The same held the other way up (+90 degrees) and upside down (180 degrees).
run(*still, "-vf", upright, *x264, "-g", "10", path("upright.mp4"))
for name, stored, rotate in (("portrait.mp4", "transpose=cclock", "270"),
                             ("portrait_other_way.mp4", "transpose=clock", "90"),
                             ("upside_down.mp4", "hflip,vflip", "180")):
    run(*still, "-vf", f"{upright},{stored}", *x264, "-g", "10", path("sensor.mp4"))
    run("-i", path("sensor.mp4"), "-c", "copy", "-metadata:s:v:0", f"rotate={rotate}",
        path(name))
    os.remove(path("sensor.mp4"))

# Bodies on the move, for the analysis of a clip: basketball1.png for a second,
# then basketball2.png (the same two people a moment later) for a second, in a
# black border of 20 by 15 pixels, the picture drifting 40 pixels right and 30
# down in the frame (the man whole on the left, the other person on the right
# whole at first, then cut by the frame's edge).
basketball2 = os.path.join(footage, "basketball2.png")
run("-loop", "1", "-framerate", "30", "-t", "1", "-i", basketball,
    "-loop", "1", "-framerate", "30", "-t", "1", "-i", basketball2,
    "-filter_complex",
    "[0][1]concat=n=2:v=1,pad=680:510:20:15,crop=640:480:x='40-20*t':y='30-15*t',format=yuv420p",
    *x264, "-g", "30", path("moving.mp4"))

# Audio only.
run("-f", "lavfi", "-i", "sine=duration=1", "-c:a", "aac", path("audio_only.m4a"))


def patched(source, name, change):
    with open(path(source), "rb") as f:
        data = bytearray(f.read())
    change(data)
    with open(path(name), "wb") as f:
        f.write(data)


def after_stsd(data, fourcc):
    at = data.find(fourcc, data.find(b"stsd"))
    assert at > 0, fourcc
    return at


def claim_size(width, height):
    def change(data):
        # The visual sample entry: its width and height 24 bytes after its type.
        at = after_stsd(data, b"avc1") + 4 + 24
        data[at:at + 4] = width.to_bytes(2, "big") + height.to_bytes(2, "big")
    return change


def unknown_codec(data):
    at = after_stsd(data, b"avc1")
    data[at:at + 4] = b"zzzz"


def no_samples(data):
    # stsz: version and flags, the common size, then the count of samples.
    at = data.find(b"stsz") + 4 + 4 + 4
    data[at:at + 4] = bytes(4)


patched("h264.mp4", "claims_16k.mp4", claim_size(15360, 8640))
patched("h264.mp4", "claims_huge.mp4", claim_size(65535, 65535))
patched("h264.mp4", "unknown_codec.mp4", unknown_codec)
patched("h264.mp4", "no_frames.mp4", no_samples)
size = os.path.getsize(path("h264.mp4"))
patched("h264.mp4", "cut_short.mp4", lambda data: data.__delitem__(slice(size * 6 // 10, None)))
# Cut a few bytes into a frame: the last frame is there only in part.
patched("h264.mp4", "cut_in_frame.mp4", lambda data: data.__delitem__(slice(size - 300, None)))
# The index at the end, cut away.
patched("h264_index_last.mp4", "cut_before_index.mp4",
        lambda data: data.__delitem__(slice(len(data) // 2, None)))
with open(path("not_a_video.mp4"), "w") as f:
    f.write("These are words, not frames.\n" * 40)
open(path("empty.mov"), "wb").close()
