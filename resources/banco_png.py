#!/usr/bin/python3
"""Writes the bench-beam dialog's three pictures: the whole module, the
skylight half and the blind half of a bench beam in elevation (chords,
plates, roof sheet), on a white ground. Standard library only.
Usage: banco_png.py [FOLDER]"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Imagen  # noqa: E402

W, H = 528, 264  # twice the picture box, so the scaled picture stays sharp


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
    im = Imagen(W, H)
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
                im.line(*p(ax + nx * d, ay + ny * d), *p(bx + nx * d, by + ny * d), 2, ACERO)
            color = LUZ if (ax, ay) == (0, 0) else CHAPA
            im.line(*p(ax + nx * 260, ay + ny * 260), *p(bx + nx * 260, by + ny * 260), 3, color)
    # Valley plates and, for a half alone, the ridge plate.
    for x in (0, 10000) if len(mitades) == 2 else ((0,) if mitades[0][0] == (0, 0) else (10000,)):
        im.line(*p(x - 40, 160), *p(x + 40, -160), 4, ACERO)
    if len(mitades) == 1:
        im.line(*p(5000, H_CUMBRERA + 140), *p(5000, H_CUMBRERA - 160), 4, ACERO)
    im.write(os.path.join(carpeta, nombre))


carpeta = sys.argv[1] if len(sys.argv) > 1 else "."
dibujar("banco_completa.png", [PUNTOS_LUCERNARIO, PUNTOS_CIEGO], -300, 10300, carpeta)
dibujar("banco_lucernario.png", [PUNTOS_LUCERNARIO], -300, 5400, carpeta)
dibujar("banco_ciego.png", [PUNTOS_CIEGO], 4600, 10300, carpeta)
