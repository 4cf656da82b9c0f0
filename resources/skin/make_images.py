#!/usr/bin/python3
"""Makes the installer's skin images and its program icon, the same bytes on every run.

    /usr/bin/python3 resources/skin/make_images.py

Writes beside itself the look images of the caption buttons (button_*.png, 65 x 30), of the close
button (close_*.png, 44 x 24) and the frame's background (frame_background.jpg, 740 x 195), and
resources/icon/program.ico (32 x 32, 32-bit). Shapes are drawn with computed coverage instead of
PIL's drawing calls, so the anti-aliased edges do not depend on the PIL version.
"""
import math
import struct
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
ICON = HERE.parent / "icon" / "program.ico"

SUBSAMPLES = 8  # per axis, for the coverage of an edge pixel


def coverage(inside, x, y):
    """Share of pixel (x, y) for which inside(px, py) holds, sampled on a regular grid."""
    hits = 0
    for i in range(SUBSAMPLES):
        for j in range(SUBSAMPLES):
            if inside(x + (i + 0.5) / SUBSAMPLES, y + (j + 0.5) / SUBSAMPLES):
                hits += 1
    return hits / (SUBSAMPLES * SUBSAMPLES)


def over(under, top):
    """Straight-alpha RGBA top composited over under (both 0..255 tuples)."""
    ta, ua = top[3] / 255, under[3] / 255
    a = ta + ua * (1 - ta)
    if a == 0:
        return (0, 0, 0, 0)
    rgb = [(top[c] * ta + under[c] * ua * (1 - ta)) / a for c in range(3)]
    return tuple(round(v) for v in rgb) + (round(a * 255),)


def rounded_rect(width, height, radius):
    def inside(px, py):
        cx = min(max(px, radius), width - radius)
        cy = min(max(py, radius), height - radius)
        return (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2
    return inside


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def stroke(segments, width):
    def inside(px, py):
        return any(segment_distance(px, py, *s) <= width / 2 for s in segments)
    return inside


def caption_button(colour):
    """Set A: a flat rounded rectangle, corners radius 2, edges anti-aliased."""
    width, height = 65, 30
    shape = rounded_rect(width, height, 2.0)
    image = Image.new("RGBA", (width, height))
    for y in range(height):
        for x in range(width):
            image.putpixel((x, y), colour + (round(255 * coverage(shape, x, y)),))
    return image


# The cross fills the box from column 16 to 24 and row 6 to 14 (x from 16 to 25, y from 6 to 15),
# in strokes 2 pixels thick. The centres of its round ends lie half a stroke in from the box's edges,
# so the ends touch the edges and no anti-aliased pixel of the cross lies outside the box.
CROSS_BOX = (16, 6, 25, 15)
CROSS_WIDTH = 2.0


def cross():
    inset = CROSS_WIDTH / 2
    left, top, right, bottom = CROSS_BOX
    left, top, right, bottom = left + inset, top + inset, right - inset, bottom - inset
    return stroke([(left, top, right, bottom), (right, top, left, bottom)], CROSS_WIDTH)


CROSS = cross()


def close_button(fill, cross_colour, cross_opacity, faint_column):
    """Set B: separator at the left edge, an optional red fill fading downward, the cross."""
    width, height = 44, 24
    image = Image.new("RGBA", (width, height))
    for y in range(height):
        fade = (height - 1 - y) / (height - 1)  # 1 in the top row, 0 in the bottom row
        for x in range(width):
            pixel = (0, 0, 0, 0)
            if fill:
                pixel = fill + (round(125 * fade),)  # about 49 % at the top
            if x == 1 and faint_column:
                pixel = over(pixel, (255, 255, 255, 15))  # about 6 %
            if x == 0:
                pixel = over(pixel, (0, 0, 0, round(77 * fade)))  # about 30 % at the top
            share = coverage(CROSS, x, y)
            if share:
                pixel = over(pixel, cross_colour + (round(255 * cross_opacity * share),))
            image.putpixel((x, y), pixel)
    return image


def frame_background():
    """Very dark, navy toward the top, with a few faint soft shapes in the upper third."""
    width, height = 740, 195
    top, bottom = (14, 26, 62), (4, 5, 9)
    shapes = [  # centre x, centre y, radius x, radius y, strength
        (120, 30, 150, 28, 9), (360, 48, 210, 22, 7), (600, 22, 130, 34, 10), (470, 12, 90, 14, 6),
    ]
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        t = (y / (height - 1)) ** 0.6
        base = [top[c] + (bottom[c] - top[c]) * t for c in range(3)]
        for x in range(width):
            glow = 0.0
            for cx, cy, rx, ry, strength in shapes:
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                glow += strength * math.exp(-2.5 * d)
            pixels[x, y] = (round(base[0] + glow * 0.6), round(base[1] + glow * 0.8), round(base[2] + glow))
    return image


def program_icon():
    """Blue square with a white arrow into a tray: one 32 x 32 image, 32-bit, fully opaque."""
    size = 32
    blue = (1, 162, 230)
    glyph = stroke([
        (16, 6, 16, 19),                     # the shaft
        (10.5, 13.5, 16, 19), (21.5, 13.5, 16, 19),  # the head
        (7, 18, 7, 25), (7, 25, 25, 25), (25, 25, 25, 18),  # the tray
    ], 2.0)
    image = Image.new("RGBA", (size, size))
    for y in range(size):
        for x in range(size):
            share = coverage(glyph, x, y)
            image.putpixel((x, y), tuple(round(blue[c] + (255 - blue[c]) * share) for c in range(3)) + (255,))
    return image


def ico_bytes(image):
    """An .ico with one 32-bit DIB image (BGRA rows bottom-up, then an all-zero AND mask)."""
    width, height = image.size
    pixels = bytearray()
    for y in reversed(range(height)):
        for x in range(width):
            r, g, b, a = image.getpixel((x, y))
            pixels += bytes((b, g, r, a))
    mask = bytes(((width + 31) // 32) * 4 * height)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    body = header + bytes(pixels) + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, len(body), 6 + 16)
    return directory + entry + body


def save_png(image, name):
    # No time stamp or text chunks: the same pixels give the same file.
    image.save(HERE / name, format="PNG", optimize=False, compress_level=9)


def main():
    save_png(caption_button((45, 212, 169)), "button_normal.png")
    save_png(caption_button((52, 233, 186)), "button_hover.png")
    save_png(caption_button((16, 175, 134)), "button_pressed.png")
    save_png(close_button(None, (255, 255, 255), 0.82, True), "close_normal.png")
    save_png(close_button((255, 0, 0), (255, 165, 165), 0.88, False), "close_hover.png")
    save_png(close_button((124, 0, 0), (210, 165, 165), 0.88, False), "close_pressed.png")
    frame_background().save(HERE / "frame_background.jpg", format="JPEG", quality=92, subsampling=0)
    ICON.write_bytes(ico_bytes(program_icon()))


if __name__ == "__main__":
    main()
