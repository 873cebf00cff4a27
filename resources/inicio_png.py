#!/usr/bin/python3
"""Writes inicio.png, the start menu's picture: a two-nave portal-frame
building in elevation with its frames, purlins and cladding, on a plain sky.
Standard library only. Usage: inicio_png.py [OUT.png]"""
import math
import struct
import sys
import zlib

W, H = 568, 300  # twice the picture box, so the scaled picture stays sharp
pix = bytearray(W * H * 3)


def put(x, y, color, alpha=1.0):
    if 0 <= x < W and 0 <= y < H and alpha > 0:
        i = (y * W + x) * 3
        for k in range(3):
            pix[i + k] = int(pix[i + k] * (1 - alpha) + color[k] * alpha)


def fill_rect(x0, y0, x1, y1, color):
    for y in range(max(0, y0), min(H, y1)):
        for x in range(max(0, x0), min(W, x1)):
            put(x, y, color)


def line(ax, ay, bx, by, width, color):
    """A thick segment, edges softened by the pixel's distance to it."""
    r = width / 2
    x0, x1 = int(min(ax, bx) - r - 1), int(max(ax, bx) + r + 2)
    y0, y1 = int(min(ay, by) - r - 1), int(max(ay, by) + r + 2)
    dx, dy = bx - ax, by - ay
    len2 = dx * dx + dy * dy or 1e-9
    for y in range(max(0, y0), min(H, y1)):
        for x in range(max(0, x0), min(W, x1)):
            px, py = x + 0.5, y + 0.5
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / len2))
            d = math.hypot(px - (ax + t * dx), py - (ay + t * dy))
            put(x, y, color, max(0.0, min(1.0, r + 0.5 - d)))


def polygon(points, color):
    """Even-odd scanline fill."""
    ys = [p[1] for p in points]
    for y in range(max(0, int(min(ys))), min(H, int(max(ys)) + 1)):
        cy = y + 0.5
        xs = []
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay <= cy < by) or (by <= cy < ay):
                xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            for x in range(max(0, int(round(a))), min(W, int(round(b)))):
                put(x, y, color)


# Sky, fading to white at the horizon; ground below.
for y in range(H):
    t = y / H
    c = (int(70 + 150 * t), int(110 + 120 * t), int(170 + 80 * t))
    fill_rect(0, y, W, y + 1, c)
GROUND = 250
fill_rect(0, GROUND, W, H, (118, 128, 110))
line(0, GROUND, W, GROUND, 2, (60, 60, 60))

STEEL = (40, 40, 120)
CLAD = (205, 210, 215)
ROOF = (150, 60, 50)

# Two naves of 200 px span, eaves 120 px above the ground, 10 % roof slope
# drawn steeper so that it reads at this size.
left, span, eave, rise = 84, 200, 130, 34
for n in range(2):
    x0 = left + n * span
    xm, x1 = x0 + span / 2, x0 + span
    polygon([(x0, GROUND), (x0, eave), (xm, eave - rise), (x1, eave), (x1, GROUND)], CLAD)
    polygon([(x0 - 4, eave + 1), (xm, eave - rise - 3), (x1 + 4, eave + 1), (xm, eave - rise + 4)], ROOF)
# Wall sheeting ribs.
for x in range(left + 6, left + 2 * span, 9):
    line(x, GROUND - 2, x, eave + 12, 1, (175, 180, 188))
for n in range(2):
    x0 = left + n * span
    xm, x1 = x0 + span / 2, x0 + span
    # Tapered columns: narrow at the foot, deep at the knee.
    for xc, sign in ((x0, 1), (x1, -1)):
        polygon([(xc - 3, GROUND), (xc + 3, GROUND), (xc + sign * 9 + 3 * sign, eave + 2), (xc - 3 * sign, eave + 2)],
                STEEL)
    # Rafters with haunches at the knees.
    line(x0, eave, xm, eave - rise, 5, STEEL)
    line(xm, eave - rise, x1, eave, 5, STEEL)
    for xa, sign in ((x0, 1), (x1, -1)):
        polygon([(xa, eave - 1), (xa + sign * 40, eave - 1 - 40 * rise / (span / 2)), (xa + sign * 40, eave + 5 - 40 * rise / (span / 2)),
                 (xa, eave + 16)], STEEL)
    # Purlins on both slopes.
    for k in range(1, 6):
        t = k / 6
        for xa in (x0 + t * span / 2, x1 - t * span / 2):
            ya = eave - rise * (abs(xa - x0) if xa <= xm else abs(x1 - xa)) / (span / 2)
            fill_rect(int(xa) - 3, int(ya) - 7, int(xa) + 3, int(ya) - 3, (30, 30, 30))
    # Foundations.
    for xc in (x0, x1):
        fill_rect(int(xc) - 9, GROUND, int(xc) + 10, GROUND + 8, (150, 150, 150))

# Travelling crane in the first nave.
line(left + 14, eave + 30, left + span - 14, eave + 30, 6, (230, 170, 20))
line(left + 100, eave + 33, left + 100, eave + 75, 1, (30, 30, 30))
fill_rect(left + 94, eave + 75, left + 107, eave + 84, (230, 170, 20))


def write_png(path):
    raw = b"".join(b"\x00" + bytes(pix[y * W * 3:(y + 1) * W * 3]) for y in range(H))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


write_png(sys.argv[1] if len(sys.argv) > 1 else "inicio.png")
