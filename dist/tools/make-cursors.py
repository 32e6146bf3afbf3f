#!/usr/bin/env python3
"""Makes the shipped mouse-pointer images (Images/handred.ico, Images/racer.ico) from the pictures
drawn below, so that every file can be rebuilt here. Run from anywhere:
python3 dist/tools/make-cursors.py

Each file is a 32 x 32 icon with 32-bit colour and its transparency mask. The pointer's hot spot
is the picture's top-left corner, where each picture has its point.
"""
import os
import struct

SIZE = 32

# One character a pixel: "." transparent, "#" outline, other letters the colours below.
HAND = """
.###
#rrr#
#rrr#
#rrr#
#rrr#
#rrr#
#rrr####
#rrr#rrr####
#rrr#rrr#rrr####
#rrr#rrr#rrr#rrr#
#rrr#rrr#rrr#rrr#
#rrrrrrrrrrrrrrr#
#rrrrrrrrrrrrrrr#
#rrrrrrrrrrrrrrr#
#rrrrrrrrrrrrrrr#
.#rrrrrrrrrrrrr#
..#rrrrrrrrrrr#
...#rrrrrrrrr#
...#rrrrrrrrr#
...###########
"""

RACER = """
#
##
#b#
#bb#.....#######
#bbb#####bbbbbbb##
#bbbbbbbbbbwwwbbbb##
#bbbbbbbbbbwwwwbbbbb######
#bbbbbbbbbbbbbbbbbbbbbbbbb#
#bbbbbbbbbbbbbbbbbbbbbbbbb#
##kkk############kkk#######
.#kkk#..........#kkk#
..###............###
"""

COLOURS = {  # red, green, blue
    "#": (0, 0, 0),
    "r": (220, 30, 30),
    "b": (30, 80, 220),
    "w": (235, 235, 235),
    "k": (40, 40, 40),
}


def pixels(picture):
    rows = picture.strip("\n").split("\n")
    grid = [[None] * SIZE for _ in range(SIZE)]
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != ".":
                grid[y][x] = COLOURS[c]
    return grid


def ico(grid):
    colour = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        bits = 0
        for x in range(SIZE):
            p = grid[y][x]
            if p is None:
                colour += bytes((0, 0, 0, 0))
                bits |= 1 << (SIZE - 1 - x)
            else:
                colour += bytes((p[2], p[1], p[0], 255))
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = header + bytes(colour) + bytes(mask)
    directory = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + directory + image


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Images")
    os.makedirs(folder, exist_ok=True)
    for name, picture in (("handred.ico", HAND), ("racer.ico", RACER)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(ico(pixels(picture)))


if __name__ == "__main__":
    main()
