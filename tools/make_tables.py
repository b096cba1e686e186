#!/usr/bin/env python3
"""Writes the three table files shipped in data/ (CRLF line ends, one cell a line).

The values are the published RULA tables (McAtamney and Corlett, 1993). Table C is
15 x 15: cell [c][d] holds the published value at row min(c, 8), column min(d, 7).
Usage: tools/make_tables.py [output directory, default data/]
"""
import pathlib
import sys

# Table A: upper arm 1-6, lower arm 1-3; each row: wrist 1-4, each with twist 1 and 2.
TABLE_A = [
    ["1 2 2 2 2 3 3 3", "2 2 2 2 3 3 3 3", "2 3 3 3 3 3 4 4"],
    ["2 3 3 3 3 4 4 4", "3 3 3 3 3 4 4 4", "3 4 4 4 4 4 5 5"],
    ["3 3 4 4 4 4 5 5", "3 4 4 4 4 4 5 5", "4 4 4 4 4 5 5 5"],
    ["4 4 4 4 4 5 5 5", "4 4 4 4 4 5 5 5", "4 4 4 5 5 5 6 6"],
    ["5 5 5 5 5 6 6 7", "5 6 6 6 6 7 7 7", "6 6 6 7 7 7 7 8"],
    ["7 7 7 7 7 8 8 9", "8 8 8 8 8 9 9 9", "9 9 9 9 9 9 9 9"],
]
# Table B: neck 1-6; each row: trunk 1-6, each with legs 1 and 2. Neck row 6 is
# optional in the file format (a file may end after row 5); it is shipped.
TABLE_B = [
    "1 3 2 3 3 4 5 5 6 6 7 7",
    "2 3 2 3 4 5 5 5 6 7 7 7",
    "3 3 3 4 4 5 5 6 6 7 7 7",
    "5 5 5 6 6 7 7 7 7 7 8 8",
    "7 7 7 7 7 8 8 8 8 8 8 8",
    "8 8 8 8 8 8 8 9 9 9 9 9",
]
# Table C: score C 1-8, score D 1-7.
TABLE_C = [
    "1 2 3 3 4 5 5",
    "2 2 3 4 4 5 5",
    "3 3 3 4 4 5 6",
    "3 3 3 4 5 6 6",
    "4 4 4 5 6 7 7",
    "4 4 5 6 6 7 7",
    "5 5 6 6 7 7 7",
    "5 5 6 7 7 7 7",
]


def cells_a():
    return [v for rows in TABLE_A for row in rows for v in row.split()]


def cells_b():
    return [v for row in TABLE_B for v in row.split()]


def cells_c():
    grid = [row.split() for row in TABLE_C]
    return [grid[min(c, 8) - 1][min(d, 7) - 1] for c in range(1, 16) for d in range(1, 16)]


def write(path, cells):
    path.write_bytes("".join(v + "\r\n" for v in cells).encode("ascii"))


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "data")
    out.mkdir(parents=True, exist_ok=True)
    a, b, c = cells_a(), cells_b(), cells_c()
    assert (len(a), len(b), len(c)) == (144, 72, 225)
    write(out / "area_a.dat", a)
    write(out / "area_b.dat", b)
    write(out / "area_c.dat", c)


if __name__ == "__main__":
    main()
