#!/usr/bin/env python3
"""Reads a CSV of records with Python's csv module and compares every row with
the record file it names: the identification, the side, each answer, each score
(the record file's own "scores", which the program wrote when it saved it) and
whether it has a photo. The rows' paths must be exactly the paths given.

usage: csv_check.py CSV_FILE RECORD...
Prints each difference and exits 1 when there is any."""

import csv
import io
import json
import sys

TEXTS = ["company", "workstation", "task", "worker", "evaluator", "date", "observations"]
POSTURE = ["postureA", "postureB", "scoreC", "scoreD", "grand", "actionLevel"]


def main():
    csv_file, expected = sys.argv[1], sys.argv[2:]
    problems = []
    with open(csv_file, encoding="utf-8", newline="") as f:
        raw = f.read()
    if raw.startswith("\ufeff"):
        problems.append("the file starts with a byte-order mark")
    reader = csv.DictReader(io.StringIO(raw, newline=""), strict=True)
    header = reader.fieldnames or []
    if not header or header[-1] != "path":
        problems.append("the path is not the last column: %r" % header)
    rows = list(reader)
    paths = [row["path"] for row in rows]
    if sorted(paths) != sorted(expected):
        problems.append("paths %r, expected %r" % (paths, expected))
    for row in rows:
        if None in row or len(row) != len(header):
            problems.append("%s: %d fields for %d columns" % (row["path"], len(row), len(header)))
            continue
        with open(row["path"], encoding="utf-8") as f:
            record = json.load(f)
        want = {}
        for key in TEXTS:
            want[key] = record["identification"][key]
        want["side"] = record["side"]
        for key, value in record["answers"].items():
            want["answers." + key] = str(int(value))
        scores = record.get("scores") or {}
        parts = [k for k in scores if k not in POSTURE and k != "actionLevelText"]
        for key in parts + POSTURE:
            value = scores.get(key)
            want["scores." + key] = "" if value is None else str(value)
        if not scores:  # no score: every score column empty
            for column in header:
                if column.startswith("scores."):
                    want[column] = ""
        want["photo"] = "1" if "photo" in record else "0"
        for key, value in want.items():
            if key not in row:
                problems.append("%s: no column %s" % (row["path"], key))
            elif row[key] != value:
                problems.append("%s: %s is %r, the record says %r"
                                % (row["path"], key, row[key], value))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
