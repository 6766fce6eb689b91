#!/usr/bin/env python3
"""Draws the picture of the equation system into equation.xpm beside this file.

    f1 = x1 - x2^(x3 - a)
    f2 = x2 - (x1 - x3) / (b-th root of x1*x3)
    f3 = x3 - x1*cos(1 / (c*x2))

A 136 x 163 picture in three colours: white background, the formulas in
black, the parameters a, b and c in red. The window draws it without its
white pixels, so white must also be the bottom-left pixel.

Run it after changing a glyph or a position and commit both files; the build
takes the XPM as it is and needs no python.
"""

import pathlib

WIDTH, HEIGHT = 136, 163

# XPM character and colour of each ink; the first is the background.
COLOURS = {
    "white": (".", "#FFFFFF"),
    "black": ("#", "#000000"),
    "red": ("r", "#FF0000"),
}

# The main font: x-height 6 rows, f and the digits 9 rows.
GLYPHS = {
    "f": [
        "..###",
        ".#...",
        ".#...",
        "####.",
        ".#...",
        ".#...",
        ".#...",
        ".#...",
        ".#...",
    ],
    "x": [
        "#...#",
        ".#.#.",
        "..#..",
        "..#..",
        ".#.#.",
        "#...#",
    ],
    "c": [
        ".##.",
        "#..#",
        "#...",
        "#...",
        "#..#",
        ".##.",
    ],
    "o": [
        ".###.",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        ".###.",
    ],
    "s": [
        ".###",
        "#...",
        ".##.",
        "...#",
        "...#",
        "###.",
    ],
    "1": [
        ".#.",
        "##.",
        ".#.",
        ".#.",
        ".#.",
        ".#.",
        ".#.",
        ".#.",
        "###",
    ],
    "2": [
        ".##.",
        "#..#",
        "...#",
        "...#",
        "..#.",
        ".#..",
        "#...",
        "#...",
        "####",
    ],
    "3": [
        ".##.",
        "#..#",
        "...#",
        "...#",
        ".##.",
        "...#",
        "...#",
        "#..#",
        ".##.",
    ],
    "=": [
        "######",
        "######",
        "......",
        "######",
        "######",
    ],
    "-": [
        "######",
    ],
    "dot": [
        "#",
    ],
    # Tall enough to hold a fraction; ")" is its mirror image.
    "(": [
        ".....#",
        "....##",
        "....#.",
        "...##.",
        "...##.",
        "..##..",
        "..##..",
        "..##..",
        ".##...",
        ".##...",
        ".##...",
        ".##...",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        "##....",
        ".##...",
        ".##...",
        ".##...",
        ".##...",
        "..##..",
        "..##..",
        "..##..",
        "...##.",
        "...##.",
        "....#.",
        "....##",
        ".....#",
    ],
    # The hook of the root sign up to the left end of its top bar.
    "radical": [
        ".......#",
        ".......#",
        ".......#",
        ".......#",
        ".......#",
        "......#.",
        "......#.",
        "......#.",
        "......#.",
        "......#.",
        ".....#..",
        ".....#..",
        ".....#..",
        "#....#..",
        "#....#..",
        ".#..#...",
        ".#..#...",
        "..#.#...",
        "..#.#...",
        "...#....",
        "...#....",
    ],
    # The smaller font of the exponent and the root index: x-height 5 rows.
    "small x": [
        "#...#",
        ".#.#.",
        "..#..",
        ".#.#.",
        "#...#",
    ],
    "small a": [
        ".##.",
        "...#",
        ".###",
        "#..#",
        ".###",
    ],
    "small b": [
        "#....",
        "#....",
        "####.",
        "#...#",
        "#...#",
        "#...#",
        "####.",
    ],
    "small 3": [
        "##.",
        "..#",
        "..#",
        ".#.",
        "..#",
        "..#",
        "##.",
    ],
    "small -": [
        "#####",
    ],
}
GLYPHS[")"] = [row[::-1] for row in GLYPHS["("]]

# Every glyph by its top-left pixel: (glyph, left, top, ink). A subscript
# digit ends five rows below its letter's last row, four in the smaller font;
# the three formulas share the x positions of their left parts, centred on
# the row of the minus sign.
PLACEMENTS = [
    # f1 = x1 - x2^(x3 - a), on the minus sign's row 12
    ("f", 0, 7, "black"), ("1", 5, 12, "black"),
    ("=", 14, 10, "black"),
    ("x", 25, 10, "black"), ("1", 31, 12, "black"),
    ("-", 40, 12, "black"),
    ("x", 51, 10, "black"), ("2", 57, 12, "black"),
    ("small x", 62, 0, "black"), ("small 3", 68, 2, "black"),
    ("small -", 72, 2, "black"),
    ("small a", 78, 0, "red"),
    # f2 = x2 - (x1 - x3) / (b-th root of x1*x3), on the fraction bar's row 76
    ("f", 0, 71, "black"), ("2", 5, 76, "black"),
    ("=", 14, 74, "black"),
    ("x", 25, 74, "black"), ("2", 31, 76, "black"),
    ("-", 40, 76, "black"),
    ("x", 55, 60, "black"), ("1", 61, 62, "black"),
    ("-", 70, 62, "black"),
    ("x", 81, 60, "black"), ("3", 87, 62, "black"),
    ("small b", 53, 82, "red"),
    ("radical", 54, 84, "black"),
    ("x", 63, 90, "black"), ("1", 69, 92, "black"),
    ("dot", 77, 92, "black"),
    ("x", 84, 90, "black"), ("3", 90, 92, "black"),
    # f3 = x3 - x1*cos(1 / (c*x2)), on the fraction bar's row 140
    ("f", 0, 135, "black"), ("3", 5, 140, "black"),
    ("=", 14, 138, "black"),
    ("x", 25, 138, "black"), ("3", 31, 140, "black"),
    ("-", 40, 140, "black"),
    ("x", 51, 138, "black"), ("1", 57, 140, "black"),
    ("dot", 66, 140, "black"),
    ("c", 73, 138, "black"), ("o", 79, 138, "black"), ("s", 86, 138, "black"),
    ("(", 92, 123, "black"),
    ("1", 112, 126, "black"),
    ("c", 102, 149, "red"),
    ("dot", 111, 151, "black"),
    ("x", 117, 149, "black"), ("2", 123, 151, "black"),
    (")", 130, 123, "black"),
]

# Horizontal strokes: (left, right, row), inclusive.
BARS = [
    (52, 94, 76),    # f2's fraction bar
    (61, 93, 84),    # top of the root sign
    (100, 127, 140), # f3's fraction bar
]


def Draw():
    picture = [["white"] * WIDTH for _ in range(HEIGHT)]

    def Ink(x, y, ink):
        if not (0 <= x < WIDTH and 0 <= y < HEIGHT):
            raise ValueError(f"pixel ({x}, {y}) lies outside the picture")
        picture[y][x] = ink

    for name, left, top, ink in PLACEMENTS:
        for dy, row in enumerate(GLYPHS[name]):
            for dx, cell in enumerate(row):
                if cell == "#":
                    Ink(left + dx, top + dy, ink)
    for left, right, row in BARS:
        for x in range(left, right + 1):
            Ink(x, row, "black")
    if picture[HEIGHT - 1][0] != "white":
        raise ValueError("the bottom-left pixel must stay white")
    return picture


def Xpm(picture):
    lines = [
        "/* XPM */",
        "static const char *equation_xpm[] = {",
        f'"{WIDTH} {HEIGHT} {len(COLOURS)} 1",',
    ]
    lines += [f'"{char} c {rgb}",' for char, rgb in COLOURS.values()]
    rows = ['"' + "".join(COLOURS[ink][0] for ink in row) + '"' for row in picture]
    lines.append(",\n".join(rows))
    lines.append("};")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    target = pathlib.Path(__file__).with_name("equation.xpm")
    target.write_text(Xpm(Draw()))
