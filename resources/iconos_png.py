#!/usr/bin/python3
"""Writes the window icons: icono_banco.png (the bench-beam dialog: a
sawtooth bench beam, its skylight and blind slopes over the bottom chord) and
icono_quersal.png (the irregular QUERSAL plan dialogs: a row of sawtooth
modules over a plan outline with a cut corner), both on the dialogs' blue.
Standard library only, RGBA. Usage: iconos_png.py [OUT_FOLDER]"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Imagen  # noqa: E402

S = 64  # drawn at 64 px; the window system scales it down
BLUE = (10, 36, 106, 255)
STEEL = (235, 235, 240, 255)
SKY = (120, 190, 235, 255)
ORANGE = (240, 170, 30, 255)


def rounded_square(c, margin, radius, color):
    lo, hi = margin, S - margin
    for y in range(S):
        for x in range(S):
            px, py = x + 0.5, y + 0.5
            cx = min(max(px, lo + radius), hi - radius)
            cy = min(max(py, lo + radius), hi - radius)
            d = math.hypot(px - cx, py - cy) - radius
            c.put(x, y, color, max(0.0, min(1.0, 0.5 - d)))


def banco():
    """One bench beam: the skylight slope steep on the left, the blind slope
    long on the right, the bottom chord and the diagonals between them."""
    c = Imagen(S, S, alfa=True)
    rounded_square(c, 2, 10, BLUE)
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
    c = Imagen(S, S, alfa=True)
    rounded_square(c, 2, 10, BLUE)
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
