#!/usr/bin/env python3
"""Writes the small PNG images of examples/hello (panel, button, icon, gradient).

Run from the project root: python3 tools/make_example_images.py
Uses only the standard library (zlib), so the images can be remade anywhere.
"""
import math
import os
import struct
import zlib

OUT = os.path.join("examples", "hello", "res", "ui", "tex")


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) with y = 0 the top row, as files store them."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def panel(x, y):
    # 32x32: a light frame 6 texels wide around a darker centre, round corners.
    cx, cy = min(x, 31 - x), min(y, 31 - y)
    if cx < 4 and cy < 4 and math.hypot(4 - cx, 4 - cy) > 4.5:
        return (0, 0, 0, 0)
    if cx < 6 or cy < 6:
        return (236, 200, 120, 255)
    return (70, 60, 110, 235)


def button(x, y):
    # 48x48: a rounded button face, a light rim 3 texels wide around a teal
    # face that darkens towards the bottom.
    cx, cy = min(x, 47 - x), min(y, 47 - y)
    r = 10
    if cx < r and cy < r:
        d = math.hypot(r - cx - 0.5, r - cy - 0.5)
        if d > r:
            return (0, 0, 0, 0)
        if d > r - 3:
            return (220, 245, 240, 255)
    if cx < 3 or cy < 3:
        return (220, 245, 240, 255)
    shade = 1.0 - y / 96.0
    return (int(40 * shade), int(150 * shade), int(140 * shade), 255)


def icon(x, y):
    # 64x64: a star with a soft edge, orange to red from top to bottom.
    dx, dy = x - 31.5, y - 31.5
    r = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    edge = 18 + 10 * math.cos(5 * angle)
    alpha = max(0.0, min(1.0, edge - r + 0.5))
    return (255, int(200 - y * 2), 40, int(alpha * 255))


def gradient(x, y):
    # 64x64: hues across, brightness down.
    h = x / 64.0 * 6
    i = int(h) % 6
    f = h - int(h)
    v = 1.0 - y / 128.0
    rgb = [(1, f, 0), (1 - f, 1, 0), (0, 1, f), (0, 1 - f, 1), (f, 0, 1), (1, 0, 1 - f)][i]
    return tuple(int(c * v * 255) for c in rgb) + (255,)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "panel.png"), 32, 32, panel)
    write_png(os.path.join(OUT, "button.png"), 48, 48, button)
    write_png(os.path.join(OUT, "icon.png"), 64, 64, icon)
    write_png(os.path.join(OUT, "gradient.png"), 64, 64, gradient)
