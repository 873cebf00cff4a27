#!/usr/bin/python3
"""Writes the pictures of the facade dialog: the section sketch that carries
the boxes (fachada_seccion.png), the overhang and wall sketches
(fachada_vuelo.png, fachada_muro.png) and one sketch per gable case
(fachada_caso1.png to fachada_caso4.png): the column head, the gable top and
what stands on it. Standard library only. Usage: fachada_png.py [FOLDER]"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from raster import Imagen as Lienzo  # noqa: E402

NEGRO = (0, 0, 0)
GRIS = (150, 150, 150)
LADRILLO = (170, 80, 60)
AZUL = (20, 60, 160)
VERDE = (40, 130, 60)
ROJO = (200, 0, 0)
BLANCO = (255, 255, 255)


class Imagen(Lienzo):
    """The sketches' own calls: a line in a colour and width with defaults,
    and an open polyline."""

    def linea(self, ax, ay, bx, by, c=NEGRO, ancho=2.0):
        self.line(ax, ay, bx, by, ancho, c)

    def poli(self, pts, c=NEGRO, ancho=2.0):
        for a, b in zip(pts, pts[1:]):
            self.linea(a[0], a[1], b[0], b[1], c, ancho)


def pilar(im, x, y0, y1, canto):
    """Column in side view with its cap plate."""
    im.linea(x, y0, x, y1)
    im.linea(x + canto, y0, x + canto, y1)
    im.rect(x - 3, y1 - 4, x + canto + 4, y1, NEGRO)


def greca(im, x, y0, y1):
    """Trapezoidal cladding from y1 (top) down to y0."""
    y = y1
    while y + 12 < y0:
        im.poli([(x, y), (x - 5, y + 3), (x - 5, y + 9), (x, y + 12)], AZUL, 1.5)
        y += 12
    im.linea(x, y1, x, y0, AZUL, 1)


def seccion(ruta):
    im = Imagen(489, 521)
    suelo = 470
    x = 250
    # Floor, wall, column, purlins, cladding, gable.
    im.linea(120, suelo, 420, suelo, VERDE, 3)
    im.rect(205, 360, 238, suelo, LADRILLO)
    pilar(im, x, suelo, 170, 40)
    for y in (180, 250, 320, 360):
        im.rect(x - 14, y, x, y + 6, GRIS)
    greca(im, x - 20, 360, 80)
    im.poli([(x - 26, 80), (x + 120, 80), (x + 200, 60)], NEGRO, 2)
    im.poli([(x + 40, 170), (x + 60, 150), (x + 60, 80)], GRIS, 2)
    # Height marks.
    im.poli([(300, suelo), (300, 170)], ROJO, 1)
    im.poli([(180, suelo), (180, 360)], ROJO, 1)
    im.poli([(330, 170), (330, 80)], ROJO, 1)
    im.write(ruta)


def vuelo(ruta):
    im = Imagen(132, 125)
    pilar(im, 80, 124, 60, 20)
    im.poli([(80, 60), (20, 60), (20, 20), (110, 20)], NEGRO, 2)
    greca(im, 20, 124, 64)
    im.linea(20, 45, 80, 45, ROJO, 1)
    im.write(ruta)


def muro(ruta):
    im = Imagen(185, 201)
    im.linea(10, 180, 175, 180, VERDE, 3)
    im.rect(60, 60, 110, 180, LADRILLO)
    pilar(im, 110, 180, 10, 30)
    im.linea(60, 190, 110, 190, ROJO, 1)
    im.linea(110, 195, 110, 185, ROJO, 1)
    im.write(ruta)


def caso(n, ruta):
    im = Imagen(155, 157)
    pilar(im, 60, 156, 90, 24)
    greca(im, 50, 156, 40)
    if n == 1:  # south front: the structural column carries the frame's end
        im.poli([(60, 90), (84, 70), (150, 40)], NEGRO, 3)
        im.poli([(50, 40), (84, 40)], NEGRO, 2)
    elif n == 2:  # north front: false ceiling laid back under the gable
        im.poli([(84, 90), (150, 90)], GRIS, 2)
        for x in range(90, 150, 12):
            im.linea(x, 86, x + 6, 94, GRIS, 1)
        im.poli([(50, 40), (150, 70)], NEGRO, 2)
    elif n == 3:  # gutter side
        im.poli([(70, 70), (70, 90), (110, 90), (110, 70)], AZUL, 3)
        im.poli([(50, 40), (70, 40), (150, 60)], NEGRO, 2)
    else:  # bearing-beam side
        im.rect(84, 50, 150, 58, NEGRO)
        im.rect(84, 82, 150, 90, NEGRO)
        for x in range(90, 150, 16):
            im.linea(x, 58, x + 8, 82, NEGRO, 1.5)
        im.poli([(50, 40), (150, 40)], NEGRO, 2)
    im.write(ruta)


carpeta = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
seccion(os.path.join(carpeta, "fachada_seccion.png"))
vuelo(os.path.join(carpeta, "fachada_vuelo.png"))
muro(os.path.join(carpeta, "fachada_muro.png"))
for n in range(1, 5):
    caso(n, os.path.join(carpeta, "fachada_caso%d.png" % n))
