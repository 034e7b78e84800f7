#!/usr/bin/env python3
"""Draws the drill's eleven pictures as 16-colour PNG files (the sources of the .gra files).

    tools/draw-pictures/draw_pictures.py [FOLDER]   (default: assets/pictures)

Each shape is a set of thick strokes: a pixel is filled when its centre lies within the stroke
radius of the stroke's path, outlined when within the outline beyond it. Only the screen's 16
colours are used; the background is the drill board's grey so that a picture blends in.
"""

import math
import os
import struct
import sys
import zlib

# The screen's palette: component c of 0..15 is shown as c * 17.
PALETTE = [
    (0, 0, 0), (0, 0, 255), (0, 255, 0), (0, 255, 255),
    (255, 0, 0), (255, 0, 255), (255, 255, 0), (255, 255, 255),
    (119, 119, 119), (0, 0, 170), (0, 170, 0), (0, 170, 170),
    (170, 0, 0), (170, 0, 170), (170, 170, 0), (170, 170, 170),
]
BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, YELLOW, WHITE = range(8)
GREY, DARK_BLUE, DARK_GREEN, DARK_CYAN, DARK_RED, DARK_MAGENTA, DARK_YELLOW, LIGHT_GREY = range(8, 16)
BOARD = GREY


def write_png(path, pixels):
    """Writes rows of colour numbers as a 4-bit indexed PNG with the 16-colour palette."""
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        padded = row + [0] * (width % 2)
        for i in range(0, len(padded), 2):
            raw.append((padded[i] << 4) | padded[i + 1])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", bytes(c for rgb in PALETTE for c in rgb))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


# --- Paths -------------------------------------------------------------------------------------

def arc(cx, cy, r, start, end, steps=48):
    """Points of an arc, angles in degrees, 0 to the right, 90 down (screen coordinates)."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def ellipse_arc(cx, cy, rx, ry, start, end, steps=48):
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def segment_distance(px, py, a, b):
    """Distance from (px, py) to segment ab, and the nearest point."""
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    nx, ny = ax + t * dx, ay + t * dy
    return math.hypot(px - nx, py - ny), (nx, ny)


def nearest(px, py, strokes):
    best, point = float("inf"), None
    for stroke in strokes:
        if len(stroke) == 1:
            stroke = stroke * 2
        for a, b in zip(stroke, stroke[1:]):
            d, p = segment_distance(px, py, a, b)
            if d < best:
                best, point = d, p
    return best, point


def stroke_picture(size, strokes, fill, shine, radius, outline=2.0, background=BOARD):
    """A picture of thick strokes in `fill` with a black outline and a glossy shine."""
    width, height = size
    pixels = [[background] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            px, py = x + 0.5, y + 0.5
            d, (nx, ny) = nearest(px, py, strokes)
            if d <= radius:
                colour = fill
                # The shine: a band towards the top left of each stroke, as on a sweet.
                ox, oy = px - nx, py - ny
                if shine is not None and d > 0.2 * radius and d < 0.75 * radius:
                    if (-ox - oy) / (math.sqrt(2) * d) > 0.8:
                        colour = shine
                pixels[y][x] = colour
            elif d <= radius + outline:
                pixels[y][x] = BLACK
    return pixels


# --- The digits and the times sign -------------------------------------------------------------

DIGIT_SIZE = (48, 48)
STROKE = 4.2

DIGITS = {
    1: [[(17, 14), (26, 7), (26, 40)], [(17, 40), (35, 40)]],
    2: [arc(24, 17, 10, 185, 375) + [(13, 40), (36, 40)]],
    3: [arc(23, 15.5, 8.5, 200, 440), [(18, 23.8), (25, 23.8)], arc(23, 32, 9, -75, 140)],
    4: [[(31, 40), (31, 7), (10, 31), (38, 31)]],
    5: [[(35, 7), (16, 7), (14, 22)] + arc(23, 30, 10.5, 225, 490)],
    6: [arc(24, 30, 9.5, 0, 360), arc(36, 30, 21.5, 180, 253)],
    7: [[(11, 8), (37, 8), (21, 40)]],
    8: [arc(24, 14.5, 7.5, 0, 360), arc(24, 31, 9.5, 0, 360)],
    9: [arc(24, 17, 9.5, 0, 360), arc(12, 17, 21.5, 0, 73)],
}

# Each digit its own colour, with a shine of its own where white would not show.
DIGIT_COLOURS = {
    1: (RED, WHITE), 2: (YELLOW, WHITE), 3: (GREEN, WHITE), 4: (CYAN, WHITE),
    5: (MAGENTA, WHITE), 6: (BLUE, CYAN), 7: (WHITE, YELLOW), 8: (DARK_MAGENTA, MAGENTA),
    9: (DARK_CYAN, CYAN),
}

TIMES = [[(13, 13), (35, 35)], [(35, 13), (13, 35)]]


# --- The apple ----------------------------------------------------------------------------------

APPLE_SIZE = (32, 31)


def apple_colour(px, py):
    """The colour of the apple at the point (px, py) of its 32 x 31 frame, or None outside."""

    def body(px, py):
        # Two overlapping rounds make the dip at the top and the fuller bottom.
        left = math.hypot((px - 12.2) / 9.4, (py - 18.5) / 10.8)
        right = math.hypot((px - 19.8) / 9.4, (py - 18.5) / 10.8)
        return min(left, right)

    def leaf(px, py):
        # An ellipse turned by -35 degrees, its near end at the top of the stem.
        cx, cy, a, b, t = 21.5, 5.0, 5.5, 2.6, math.radians(-30)
        dx, dy = px - cx, py - cy
        u = dx * math.cos(t) + dy * math.sin(t)
        v = -dx * math.sin(t) + dy * math.cos(t)
        return math.hypot(u / a, v / b), u, v

    b = body(px, py)
    lf, u, v = leaf(px, py)
    sd, _ = nearest(px, py, [APPLE_STEM])
    colour = None
    if b <= 1.0:
        colour = RED
        # Shade towards the bottom right, a shine at the top left.
        if math.hypot((px - 13.0) / 12.5, (py - 15.0) / 12.5) > 1.0:
            colour = DARK_RED
        if math.hypot((px - 10.0) / 2.2, (py - 14.0) / 3.2) <= 1.0:
            colour = WHITE
        if math.hypot(px - 12.0, py - 19.5) <= 1.0:
            colour = WHITE
    elif b <= 1.0 + 1.6 / 10.0:
        colour = BLACK
    if colour is None or colour == BLACK:
        if sd <= 1.2:
            colour = DARK_YELLOW
        elif lf <= 1.0:
            colour = DARK_GREEN if abs(v) < 0.5 and -4.0 < u < 4.5 else GREEN
        elif lf <= 1.35 or sd <= 2.2:
            colour = BLACK
    return colour


APPLE_STEM = [(16.0, 9.5), (16.5, 5.5), (18.5, 2.0)]


def apple():
    width, height = APPLE_SIZE
    pixels = [[BOARD] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            colour = apple_colour(x + 0.5, y + 0.5)
            if colour is not None:
                pixels[y][x] = colour
    return pixels


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        sys.exit(0 if sys.argv[1] in ("-h", "--help") else 2)
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "pictures")
    os.makedirs(folder, exist_ok=True)
    for digit, strokes in DIGITS.items():
        write_png(os.path.join(folder, f"kazu{digit}.png"),
                  stroke_picture(DIGIT_SIZE, strokes, *DIGIT_COLOURS[digit], STROKE))
    write_png(os.path.join(folder, "kake.png"),
              stroke_picture(DIGIT_SIZE, TIMES, WHITE, None, 4.0))
    write_png(os.path.join(folder, "ringo.png"), apple())


if __name__ == "__main__":
    main()
