#!/usr/bin/env python3
"""Draws kuku's icon, the drill's apple, as kuku.svg and as kuku-48.png, kuku-192.png,
kuku-256.png and kuku-512.png (RGBA, smoothed edges, a clear background), and for the
browser's installed page kuku-maskable-512.png: the apple on the board's grey filling the
whole square, small enough to stay whole inside any mask the system cuts it with.

    tools/draw-pictures/draw_icons.py [FOLDER]   (default: assets/icons)

The PNG files are rendered from the same shapes as the apple picture of the drill, sampled
many times per pixel; the SVG file draws those shapes with the same sizes and colours.
"""

import os
import struct
import sys
import zlib

import draw_pictures as pictures

# The icon's square, in the apple's own units: its 32 x 31 frame with a margin all round.
SIDE = 34.0
LEFT, TOP = -1.0, -1.5
SAMPLES = 4  # per pixel and axis
SIZES = (48, 192, 256, 512)

# A maskable icon may be cut to any shape that holds the centred circle of 4/5 of its side;
# the apple's frame is centred in a larger square so that all of it stays inside that circle.
MASKABLE_SIDE = 48.0
MASKABLE_LEFT, MASKABLE_TOP = 16.0 - MASKABLE_SIDE / 2, 15.5 - MASKABLE_SIDE / 2
MASKABLE_SIZE = 512


def write_rgba_png(path, rows):
    """Writes rows of (r, g, b, a) tuples as an 8-bit RGBA PNG."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw.extend(pixel)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def render(size, side=SIDE, left=LEFT, top=TOP, background=None):
    """The icon as size x size RGBA pixels: each the average of its samples, over the
    background colour if one is given (the pixels then all opaque)."""
    step = side / size
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = g = b = covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px = left + (x + (sx + 0.5) / SAMPLES) * step
                    py = top + (y + (sy + 0.5) / SAMPLES) * step
                    colour = pictures.apple_colour(px, py)
                    if colour is None:
                        colour = background
                    if colour is None:
                        continue
                    cr, cg, cb = pictures.PALETTE[colour]
                    r, g, b, covered = r + cr, g + cg, b + cb, covered + 1
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(r / covered), round(g / covered), round(b / covered),
                            round(255 * covered / SAMPLES ** 2)))
        rows.append(row)
    return rows


def outside_safe_circle():
    """The points of the apple that a maskable icon's mask could cut off: none, or the
    drawing is refused."""
    cx, cy = MASKABLE_LEFT + MASKABLE_SIDE / 2, MASKABLE_TOP + MASKABLE_SIDE / 2
    radius = 0.4 * MASKABLE_SIDE
    points = ((x / 4, y / 4) for y in range(-8, 4 * 33) for x in range(-8, 4 * 34))
    return [(x, y) for x, y in points if pictures.apple_colour(x, y) is not None
            and (x - cx) ** 2 + (y - cy) ** 2 > radius ** 2]


def hex_colour(colour):
    return "#%02x%02x%02x" % pictures.PALETTE[colour]


def svg():
    """The same apple as shapes: outlines first, then the stem and leaf, then the body."""
    p = pictures
    stem = " ".join("%g,%g" % point for point in p.APPLE_STEM)
    body = [(12.2, 18.5), (19.8, 18.5)]
    rx, ry, rim = 9.4, 10.8, 1.0 + 1.6 / 10.0

    def rounds(scale, fill):
        return "".join('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s"/>'
                       % (cx, cy, rx * scale, ry * scale, fill) for cx, cy in body)

    leaf = 'transform="translate(21.5 5) rotate(-30)"'
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="{LEFT:g} {TOP:g} {SIDE:g} {SIDE:g}">
  <title>kuku</title>
  <defs>
    <clipPath id="body">{rounds(1.0, "#000")}</clipPath>
    <clipPath id="leaf"><ellipse cx="0" cy="0" rx="5.5" ry="2.6"/></clipPath>
  </defs>
  {rounds(rim, hex_colour(p.BLACK))}
  <g {leaf}><ellipse cx="0" cy="0" rx="{5.5 * 1.35:g}" ry="{2.6 * 1.35:g}" fill="{hex_colour(p.BLACK)}"/></g>
  <polyline points="{stem}" fill="none" stroke="{hex_colour(p.BLACK)}" stroke-width="4.4" stroke-linecap="round" stroke-linejoin="round"/>
  <polyline points="{stem}" fill="none" stroke="{hex_colour(p.DARK_YELLOW)}" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>
  <g {leaf}>
    <ellipse cx="0" cy="0" rx="5.5" ry="2.6" fill="{hex_colour(p.GREEN)}"/>
    <rect x="-4" y="-0.5" width="8.5" height="1" fill="{hex_colour(p.DARK_GREEN)}" clip-path="url(#leaf)"/>
  </g>
  {rounds(1.0, hex_colour(p.DARK_RED))}
  <circle cx="13" cy="15" r="12.5" fill="{hex_colour(p.RED)}" clip-path="url(#body)"/>
  <ellipse cx="10" cy="14" rx="2.2" ry="3.2" fill="{hex_colour(p.WHITE)}"/>
  <circle cx="12" cy="19.5" r="1" fill="{hex_colour(p.WHITE)}"/>
</svg>
"""


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        print(__doc__.strip().splitlines()[3].strip(), file=sys.stderr)
        sys.exit(0 if sys.argv[1] in ("-h", "--help") else 2)
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "icons")
    cut = outside_safe_circle()
    if cut:
        sys.exit("the maskable icon would lose the apple at %g,%g" % cut[0])
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "kuku.svg"), "w", encoding="utf-8") as out:
        out.write(svg())
    for size in SIZES:
        write_rgba_png(os.path.join(folder, f"kuku-{size}.png"), render(size))
    write_rgba_png(os.path.join(folder, f"kuku-maskable-{MASKABLE_SIZE}.png"),
                   render(MASKABLE_SIZE, MASKABLE_SIDE, MASKABLE_LEFT, MASKABLE_TOP,
                          pictures.BOARD))


if __name__ == "__main__":
    main()
