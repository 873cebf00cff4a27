#!/usr/bin/python3
"""Writes inicio.png, the start menu's picture: a two-nave portal-frame
building in elevation with its frames, purlins and cladding, on a plain sky.
Standard library only. Usage: inicio_png.py [OUT.png]"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Imagen  # noqa: E402

W, H = 568, 300  # twice the picture box, so the scaled picture stays sharp
im = Imagen(W, H, fondo=(0, 0, 0))
fill_rect, line, polygon = im.rect, im.line, im.polygon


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


im.write(sys.argv[1] if len(sys.argv) > 1 else "inicio.png")
