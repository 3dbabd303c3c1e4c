#!/usr/bin/env python3
"""Reads a table of vorlix-render with Python's csv module: the header must
be the expected one, every row as wide and every cell a number. Prints the
cells as the module read them, one row a line, separated by tabs."""
import csv
import sys


def main():
    path, header = sys.argv[1], sys.argv[2].split(",")
    with open(path, newline="", encoding="ascii") as table:
        reader = csv.reader(table, strict=True)
        if next(reader) != header:
            sys.exit("wrong header")
        for row in reader:
            if len(row) != len(header):
                sys.exit("row %d: %d cells" % (reader.line_num, len(row)))
            for cell in row:
                float(cell)
            print("\t".join(row))


main()
