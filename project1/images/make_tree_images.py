#!/usr/bin/env python3
"""Draws the tree's images for the test window: fourteen 24 x 24 pictures in
one strip, left to right, written as vtree-images.png beside this script.

Index 0 and 1 are a closed and an open folder (the sample tree's parents);
2 to 13 are leaf pictures. Every image is an opaque square tile, because the
tree copies images pixel for pixel onto its rows. Only the Python standard
library is used: shapes are tested per sub-pixel, four by four per pixel, and
the strip is written as an 8-bit RGB PNG.

    python3 make_tree_images.py
"""

import math
import os
import struct
import zlib

SIZE = 24
SAMPLES = 4


def inside_polygon(x, y, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def rect(x1, y1, x2, y2):
    return lambda x, y: x1 <= x < x2 and y1 <= y < y2


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def polygon(*points):
    return lambda x, y: inside_polygon(x, y, list(points))


def star(cx, cy, outer, inner, tips=5):
    points = []
    for i in range(2 * tips):
        angle = math.pi * i / tips - math.pi / 2
        r = outer if i % 2 == 0 else inner
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return polygon(*points)


def thick_line(x1, y1, x2, y2, width):
    length = math.hypot(x2 - x1, y2 - y1)

    def test(x, y):
        t = max(0.0, min(1.0, ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / (length * length)))
        return math.hypot(x - (x1 + t * (x2 - x1)), y - (y1 + t * (y2 - y1))) <= width / 2
    return test


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


SLATE = (46, 58, 89)
AMBER = (240, 176, 48)
DARK_AMBER = (196, 130, 24)
WHITE = (255, 255, 255)

# Each image: a tile colour and the shapes drawn on it in order, each with
# its colour.
IMAGES = [
    # 0: closed folder
    (SLATE, [(polygon((3, 6), (10, 6), (12, 8), (21, 8), (21, 19), (3, 19)), AMBER),
             (rect(3, 10, 21, 11), DARK_AMBER)]),
    # 1: open folder
    (SLATE, [(polygon((3, 6), (10, 6), (12, 8), (19, 8), (19, 11), (3, 11)), DARK_AMBER),
             (polygon((6, 11), (22, 11), (19, 19), (3, 19), (3, 14)), AMBER)]),
    # 2: page with a folded corner and lines
    ((40, 96, 200), [(polygon((6, 3), (15, 3), (19, 7), (19, 21), (6, 21)), WHITE),
                     (polygon((15, 3), (19, 7), (15, 7)), (170, 190, 230)),
                     (union(rect(8, 10, 17, 11), rect(8, 13, 17, 14), rect(8, 16, 14, 17)), (40, 96, 200))]),
    # 3: star
    ((110, 50, 150), [(star(12, 12.5, 10, 4), (255, 214, 0))]),
    # 4: heart
    ((250, 210, 220), [(union(disc(8.5, 9.5, 4.5), disc(15.5, 9.5, 4.5),
                              polygon((4.2, 11), (19.8, 11), (12, 20.5))), (214, 32, 64))]),
    # 5: disc
    ((20, 110, 60), [(disc(12, 12, 8), (120, 230, 120))]),
    # 6: triangle
    ((60, 60, 60), [(polygon((12, 3.5), (21, 20), (3, 20)), (255, 140, 0))]),
    # 7: diamond
    ((0, 80, 110), [(polygon((12, 2.5), (21.5, 12), (12, 21.5), (2.5, 12)), (0, 220, 230))]),
    # 8: plus
    ((0, 128, 128), [(union(rect(10, 4, 14, 20), rect(4, 10, 20, 14)), WHITE)]),
    # 9: check mark
    ((30, 150, 70), [(union(thick_line(5, 12.5, 10, 17.5, 3.2), thick_line(10, 17.5, 19, 6.5, 3.2)), WHITE)]),
    # 10: ring
    ((150, 30, 30), [(ring(12, 12, 8.5, 5), (255, 200, 200))]),
    # 11: bar chart
    ((235, 235, 225), [(rect(4, 13, 8, 20), (220, 60, 60)), (rect(10, 8, 14, 20), (60, 160, 60)),
                       (rect(16, 4, 20, 20), (60, 90, 220)), (rect(3, 20, 21, 21), (80, 80, 80))]),
    # 12: hexagon
    ((90, 40, 0), [(polygon(*[(12 + 9 * math.cos(math.pi / 3 * i), 12 + 9 * math.sin(math.pi / 3 * i))
                              for i in range(6)]), (250, 200, 120))]),
    # 13: crescent moon
    ((16, 24, 64), [(minus(disc(12, 12, 8), disc(16, 9, 7)), (250, 240, 160)),
                    (star(18.5, 17, 2.6, 1.1), WHITE)]),
]


def render(tile, shapes):
    """Rows of (r, g, b), each pixel the average of its sub-pixels."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            total = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = tile
                    for shape, shape_colour in shapes:
                        if shape(x, y):
                            colour = shape_colour
                    for i in range(3):
                        total[i] += colour[i]
            row.append(tuple(round(c / (SAMPLES * SAMPLES)) for c in total))
        rows.append(row)
    return rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n")
        png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        png.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        png.write(chunk(b"IEND", b""))


def main():
    images = [render(tile, shapes) for tile, shapes in IMAGES]
    strip = [sum((image[y] for image in images), []) for y in range(SIZE)]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vtree-images.png")
    write_png(path, SIZE * len(images), SIZE, strip)


if __name__ == "__main__":
    main()
