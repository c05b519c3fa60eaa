#!/usr/bin/env python3
"""Reads a bench log as a spreadsheet's CSV import does, with python's csv module, and prints its
rows as a JSON array of arrays of strings. Fails on a line end that is a bare LF outside a quoted
field, which RFC 4180 does not allow and which some spreadsheets take for a line of its own."""
import csv
import json
import sys


def bare_line_feed_at(data):
    quoted = False
    for offset, byte in enumerate(data):
        if byte == ord('"'):
            quoted = not quoted
        elif byte == ord('\n') and not quoted and (offset == 0 or data[offset - 1] != ord('\r')):
            return offset
    return None


def main():
    path = sys.argv[1]
    with open(path, 'rb') as log:
        offset = bare_line_feed_at(log.read())
    if offset is not None:
        sys.exit(f"{path}: a bare LF outside a quoted field at byte {offset}")
    with open(path, newline='', encoding='utf-8') as log:
        rows = list(csv.reader(log, strict=True))
    json.dump(rows, sys.stdout)


if __name__ == '__main__':
    main()
