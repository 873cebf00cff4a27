#!/usr/bin/python3
"""Writes the nine gable-case block drawings of the facade section (caso1,
caso1a, caso2, caso2a, caso3, caso3a, caso41, caso42, caso42b .dxf), in
millimetres at scale 1, x growing into the building and y upwards, with the
base point where the section inserts them. The section explodes them, so
their pieces lie on the facade's own layers and keep them.
Run with Debian's ezdxf: /usr/bin/python3 bloques_casos_pinon.py"""
import os

import ezdxf

CAPAS = {"ESTRUCTURA_Q2B": 141, "ESTRUCTURA_CIERRE": 141, "REMATES": 3}


def escribir(nombre, dibujar):
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4  # millimetres
    for capa, color in CAPAS.items():
        doc.layers.add(capa, color=color)
    msp = doc.modelspace()
    dibujar(msp)
    doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), nombre))


def cerrada(msp, pts, capa):
    msp.add_lwpolyline(pts, close=True, dxfattribs={"layer": capa})


def linea(msp, a, b, capa):
    msp.add_line(a, b, dxfattribs={"layer": capa})


def perno(msp, x, y, capa="ESTRUCTURA_Q2B"):
    """A bolt seen from the side: its axis with a nut on each face."""
    msp.add_circle((x, y), 8, dxfattribs={"layer": capa})
    linea(msp, (x - 12, y), (x + 12, y), capa)


def viga_i(msp, x, y, ancho, canto, ala, capa="ESTRUCTURA_Q2B"):
    """Cross-section of an I-beam centred on x with its underside on y."""
    a, e = ancho / 2, ala
    alma = 3.5
    cerrada(msp, [(x - a, y), (x + a, y), (x + a, y + e), (x + alma, y + e), (x + alma, y + canto - e),
                  (x + a, y + canto - e), (x + a, y + canto), (x - a, y + canto), (x - a, y + canto - e),
                  (x - alma, y + canto - e), (x - alma, y + e), (x - a, y + e)], capa)


def cabeza_frente(msp, desde_eje):
    """Head of a front-facade column, base point on the column top at its
    axis (desde_eje = 0) or at its outer face: a 15 cap plate over the
    column, the gable rafter's IPE section standing on it on two bolts."""
    x = desde_eje
    cerrada(msp, [(x - 110, 0), (x + 110, 0), (x + 110, 15), (x - 110, 15)], "ESTRUCTURA_Q2B")
    viga_i(msp, x, 15, 100, 200, 8.5)
    perno(msp, x - 70, 7.5)
    perno(msp, x + 70, 7.5)


def caso1(msp):
    cabeza_frente(msp, 0)


def caso2(msp):
    # North front: the rafter sits on a 10 packing plate above the cap.
    cabeza_frente(msp, 0)
    cerrada(msp, [(-60, 215), (60, 215), (60, 225), (-60, 225)], "ESTRUCTURA_Q2B")


def cabeza_frente_terraza(msp, abajo):
    """Front column head under a false terrace, base point on the column's
    outer face ABAJO under its top: the cap plate, an angle 80 x 8 at the
    outer face holding the post, and the post's anchor plate."""
    cabeza_frente(msp, 0)
    for e in msp:
        e.translate(110, abajo, 0)
    cerrada(msp, [(0, abajo), (80, abajo), (80, abajo + 8), (8, abajo + 8), (8, abajo + 80), (0, abajo + 80)],
            "ESTRUCTURA_CIERRE")
    perno(msp, 40, abajo + 40, "ESTRUCTURA_CIERRE")


def caso1a(msp):
    cabeza_frente_terraza(msp, 42.5)


def caso2a(msp):
    cabeza_frente_terraza(msp, 29.27)


def cabeza_lateral(msp, terraza):
    """Head of a side-facade column, base point on the outer face 53 below
    the top: a bracket plate up the outer face, the cap plate on the top and
    the eaves beam (a UPN 200 seen end on) that carries the gutter; with a
    false terrace (no overhang) a 40 longer seat for the shifted gutter."""
    largo = 420 + (40 if terraza else 0)
    cerrada(msp, [(0, 0), (10, 0), (10, 53), (0, 53)], "ESTRUCTURA_Q2B")
    cerrada(msp, [(0, 53), (largo, 53), (largo, 68), (0, 68)], "ESTRUCTURA_Q2B")
    cerrada(msp, [(200, 68), (275, 68), (275, 79.5), (208.5, 79.5), (208.5, 256.5), (275, 256.5), (275, 268),
                  (200, 268)], "ESTRUCTURA_Q2B")
    perno(msp, 240, 60.5)
    perno(msp, 5, 26.5)


def caso3(msp):
    cabeza_lateral(msp, False)


def caso3a(msp):
    cabeza_lateral(msp, True)


def caso41(msp):
    """Column head under the bearing beam, base point on the outer face 53
    below the top: cap plate and the beam's bottom chord seat, where the
    three verticals of the beam start 128 above (75 above the top)."""
    cerrada(msp, [(0, 0), (10, 0), (10, 53), (0, 53)], "ESTRUCTURA_Q2B")
    cerrada(msp, [(0, 53), (240, 53), (240, 68), (0, 68)], "ESTRUCTURA_Q2B")
    cerrada(msp, [(110, 68), (200, 68), (200, 128), (110, 128)], "ESTRUCTURA_Q2B")
    perno(msp, 155, 98)


def cabeza_viga(msp, descenso):
    """Top of the bearing beam at the gable, base point on its vertical
    x0 + 120, 134 below the gable top: the top chord (a 100 deep angle pair)
    with its gusset down to the verticals, dropped by DESCENSO for the roof of
    a false terrace without overhang."""
    y = -descenso
    cerrada(msp, [(-120, y), (95, y), (95, y + 8), (-112, y + 8), (-112, y + 100), (-120, y + 100)],
            "ESTRUCTURA_Q2B")
    cerrada(msp, [(0, y - 388.42), (70, y - 388.42), (70, y), (0, y)], "ESTRUCTURA_Q2B")
    perno(msp, 35, y - 60)
    perno(msp, 35, y - 300)


def caso42(msp):
    cabeza_viga(msp, 0)


def caso42b(msp):
    cabeza_viga(msp, 66)


for nombre, dibujo in [("caso1", caso1), ("caso1a", caso1a), ("caso2", caso2), ("caso2a", caso2a), ("caso3", caso3),
                       ("caso3a", caso3a), ("caso41", caso41), ("caso42", caso42), ("caso42b", caso42b)]:
    escribir(nombre + ".dxf", dibujo)
