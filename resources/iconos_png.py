#!/usr/bin/python3
"""Writes the window icons: icono_banco.png (the bench-beam dialog: a
sawtooth bench beam, its skylight and blind slopes over the bottom chord) and
icono_quersal.png (the irregular QUERSAL plan dialogs: a row of sawtooth
modules over a plan outline with a cut corner), both on the dialogs' blue.
Standard library only, RGBA. Usage: iconos_png.py [OUT_FOLDER]"""
import math
import os
import struct
import sys
import zlib

S = 64  # drawn at 64 px; the window system scales it down
BLUE = (10, 36, 106, 255)
STEEL = (235, 235, 240, 255)
SKY = (120, 190, 235, 255)
ORANGE = (240, 170, 30, 255)


class Lienzo:
    def __init__(self):
        self.pix = bytearray(S * S * 4)

    def put(self, x, y, color, alpha=1.0):
        if 0 <= x < S and 0 <= y < S and alpha > 0:
            i = (y * S + x) * 4
            a0 = self.pix[i + 3] / 255
            a = alpha * color[3] / 255
            out = a + a0 * (1 - a)
            for k in range(3):
                c = (color[k] * a + self.pix[i + k] * a0 * (1 - a)) / out if out else 0
                self.pix[i + k] = int(round(c))
            self.pix[i + 3] = int(round(out * 255))

    def rounded_square(self, margin, radius, color):
        lo, hi = margin, S - margin
        for y in range(S):
            for x in range(S):
                px, py = x + 0.5, y + 0.5
                cx = min(max(px, lo + radius), hi - radius)
                cy = min(max(py, lo + radius), hi - radius)
                d = math.hypot(px - cx, py - cy) - radius
                self.put(x, y, color, max(0.0, min(1.0, 0.5 - d)))

    def line(self, ax, ay, bx, by, width, color):
        r = width / 2
        dx, dy = bx - ax, by - ay
        len2 = dx * dx + dy * dy or 1e-9
        for y in range(max(0, int(min(ay, by) - r - 1)), min(S, int(max(ay, by) + r + 2))):
            for x in range(max(0, int(min(ax, bx) - r - 1)), min(S, int(max(ax, bx) + r + 2))):
                px, py = x + 0.5, y + 0.5
                t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / len2))
                d = math.hypot(px - (ax + t * dx), py - (ay + t * dy))
                self.put(x, y, color, max(0.0, min(1.0, r + 0.5 - d)))

    def polygon(self, points, color):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(S, int(max(ys)) + 1)):
            cy = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(max(0, int(round(a))), min(S, int(round(b)))):
                    self.put(x, y, color)

    def write(self, path):
        raw = b"".join(b"\x00" + bytes(self.pix[y * S * 4:(y + 1) * S * 4]) for y in range(S))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", S, S, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def banco():
    """One bench beam: the skylight slope steep on the left, the blind slope
    long on the right, the bottom chord and the diagonals between them."""
    c = Lienzo()
    c.rounded_square(2, 10, BLUE)
    base, top = 46, 16
    left, ridge, right = 10, 24, 54
    c.polygon([(left, base), (ridge, top), (ridge, base)], SKY)  # the skylight's glazing
    c.line(left, base, right, base, 3, STEEL)
    c.line(left, base, ridge, top, 3, STEEL)
    c.line(ridge, top, right, base, 3, STEEL)
    c.line(ridge, top, ridge, base, 2, STEEL)
    for k in range(1, 4):
        xa = ridge + k * (right - ridge) / 4
        ya = top + k * (base - top) / 4
        c.line(xa, ya, xa - (right - ridge) / 8, base, 1.5, STEEL)
        c.line(xa, ya, xa, base, 1.2, STEEL)
    c.line(6, base + 6, 58, base + 6, 2, ORANGE)  # the bearing beam under it
    return c


def quersal():
    """A row of sawtooth modules over an outline with a cut corner: the
    irregular plan."""
    c = Lienzo()
    c.rounded_square(2, 10, BLUE)
    outline = [(8, 56), (8, 34), (20, 24), (56, 24), (56, 56)]
    c.polygon(outline, (40, 70, 150, 255))
    for (ax, ay), (bx, by) in zip(outline, outline[1:] + outline[:1]):
        c.line(ax, ay, bx, by, 2, ORANGE)
    base = 24
    for k in range(4):
        x0 = 8 + k * 12
        c.polygon([(x0, base), (x0 + 4, base - 14), (x0 + 4, base)], SKY)
        c.line(x0, base, x0 + 4, base - 14, 2, STEEL)
        c.line(x0 + 4, base - 14, x0 + 12, base, 2, STEEL)
    c.line(8, base, 56, base, 2, STEEL)
    for y in (34, 44):  # bearing-beam axes across the plan
        c.line(10, y, 54, y, 1, STEEL)
    return c


carpeta = sys.argv[1] if len(sys.argv) > 1 else "."
banco().write(os.path.join(carpeta, "icono_banco.png"))
quersal().write(os.path.join(carpeta, "icono_quersal.png"))
