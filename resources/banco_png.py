#!/usr/bin/python3
"""Writes the bench-beam dialog's three pictures: the whole module, the
skylight half and the blind half of a bench beam in elevation (chords,
plates, roof sheet), on a white ground. Standard library only.
Usage: banco_png.py [FOLDER]"""
import math
import os
import struct
import sys
import zlib

W, H = 528, 264  # twice the picture box, so the scaled picture stays sharp


def nuevo():
    return bytearray(b"\xff" * (W * H * 3))


def put(pix, x, y, color, alpha=1.0):
    if 0 <= x < W and 0 <= y < H and alpha > 0:
        i = (y * W + x) * 3
        for k in range(3):
            pix[i + k] = int(pix[i + k] * (1 - alpha) + color[k] * alpha)


def line(pix, ax, ay, bx, by, width, color):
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
            put(pix, x, y, color, max(0.0, min(1.0, r + 0.5 - d)))


def write_png(pix, path):
    raw = b"".join(b"\x00" + bytes(pix[y * W * 3:(y + 1) * W * 3]) for y in range(H))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# The default module in mm: 55-degree face, 7-degree roof to the ridge at
# 5000, blind chord at 24.5 degrees down to 10000.
H_CUMBRERA = 5000 * math.tan(math.radians(24.5))
T55, T7 = math.tan(math.radians(55)), math.tan(math.radians(7))
C7 = H_CUMBRERA - 5000 * T7
XK = C7 / (T55 - T7)
PUNTOS_LUCERNARIO = [(0, 0), (XK, T55 * XK), (5000, H_CUMBRERA)]
PUNTOS_CIEGO = [(5000, H_CUMBRERA), (10000, 0)]
ACERO, CHAPA, LUZ = (20, 40, 110), (200, 60, 40), (90, 160, 210)


def dibujar(nombre, mitades, x_min, x_max, carpeta):
    pix = nuevo()
    escala = min((W - 40) / (x_max - x_min), (H - 40) / H_CUMBRERA)
    ox = (W - (x_max - x_min) * escala) / 2 - x_min * escala
    base = (H + H_CUMBRERA * escala) / 2

    def p(x, y):
        return ox + x * escala, base - y * escala

    for tramo in mitades:
        for (ax, ay), (bx, by) in zip(tramo, tramo[1:]):
            # The chord as two flange lines, and the roof sheet above it.
            n = math.hypot(bx - ax, by - ay)
            nx, ny = -(by - ay) / n, (bx - ax) / n
            for d in (-80, 80):
                line(pix, *p(ax + nx * d, ay + ny * d), *p(bx + nx * d, by + ny * d), 2, ACERO)
            color = LUZ if (ax, ay) == (0, 0) else CHAPA
            line(pix, *p(ax + nx * 260, ay + ny * 260), *p(bx + nx * 260, by + ny * 260), 3, color)
    # Valley plates and, for a half alone, the ridge plate.
    for x in (0, 10000) if len(mitades) == 2 else ((0,) if mitades[0][0] == (0, 0) else (10000,)):
        line(pix, *p(x - 40, 160), *p(x + 40, -160), 4, ACERO)
    if len(mitades) == 1:
        line(pix, *p(5000, H_CUMBRERA + 140), *p(5000, H_CUMBRERA - 160), 4, ACERO)
    write_png(pix, os.path.join(carpeta, nombre))


carpeta = sys.argv[1] if len(sys.argv) > 1 else "."
dibujar("banco_completa.png", [PUNTOS_LUCERNARIO, PUNTOS_CIEGO], -300, 10300, carpeta)
dibujar("banco_lucernario.png", [PUNTOS_LUCERNARIO], -300, 5400, carpeta)
dibujar("banco_ciego.png", [PUNTOS_CIEGO], 4600, 10300, carpeta)
