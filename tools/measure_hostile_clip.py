"""Writes a well-formed RLE8 clip of SIZE x SIZE pixels (1024 unless given) whose
frames are each a bare end of bitmap: a few hundred bytes that decode to SIZE x
SIZE x 4 bytes a frame.
    python3 measure_hostile_clip.py PATH FRAMES [SIZE]
Used by measure_hostile.sh."""
import struct
import sys


def chunk(tag, data):
    return tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def riff_list(kind, data):
    return chunk(b"LIST", kind + data)


def clip(frames, width=1024, height=1024):
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    avih = struct.pack("<14I", 66667, 0, 0, 0x10, frames, 0, 1, 0, width, height, 0, 0, 0, 0)
    strh = b"vids" + b"mrle" + struct.pack("<IHHIIIIIIIIhhhh", 0, 0, 0, 0, 1, 15, 0, frames,
                                           0, 0xFFFFFFFF, 0, 0, 0, width, height)
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, 0, 0, 0, 2, 0) + palette
    hdrl = riff_list(b"hdrl", chunk(b"avih", avih) +
                     riff_list(b"strl", chunk(b"strh", strh) + chunk(b"strf", strf)))
    movi = riff_list(b"movi", b"".join(chunk(b"00dc", b"\x00\x01") for _ in range(frames)))
    return chunk(b"RIFF", b"AVI " + hdrl + movi)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        size = int(sys.argv[3]) if len(sys.argv) > 3 else 1024
        out.write(clip(int(sys.argv[2]), size, size))
