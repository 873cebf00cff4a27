#!/usr/bin/python3
"""Writes the facade section's block drawings suelo.dxf and c1252.dxf, in
millimetres at scale 1, x growing into the building and y upwards, with the
base point where the facade section inserts them. Their entities lie on
layer "0", so they show on the layer of the reference.
Run with Debian's ezdxf: /usr/bin/python3 bloques_fachada.py"""
import os

import ezdxf


def polilinea(msp, pts):
    msp.add_lwpolyline(pts, close=True)


def escribir(nombre, dibujar):
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4  # millimetres
    msp = doc.modelspace()
    dibujar(msp)
    doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), nombre))


def suelo(msp):
    """Floor slab beside the column foot. Base point: the lower end of the
    foot's slanting line, 200 below the floor level. A 150 slab with its top
    on the floor level, on a 50 bed of compacted fill, broken off 600 away."""
    # Slab: top at the floor level (y = 200), underside at y = 50.
    msp.add_line((0, 200), (600, 200))
    msp.add_line((0, 50), (600, 50))
    msp.add_line((0, 50), (0, 200))
    # Break line at the far end.
    msp.add_lwpolyline([(600, 50), (600, 110), (620, 125), (580, 140), (600, 155), (600, 200)])
    # Fill bed under the slab, down to the base point's level.
    msp.add_line((0, 0), (600, 0))
    for x in range(50, 600, 100):
        msp.add_line((x, 0), (x + 50, 50))
    # Mesh in the slab, 40 under its top.
    msp.add_line((30, 160), (570, 160))


def correa(msp):
    """Facade purlin, a lipped channel 125 deep with 52 flanges, 2 thick.
    Base point: on the column's outer face line, at the purlin's lower edge;
    the channel stands outside the column, its flanges against the column
    face (x = 0) and under the cladding (x = -125), its web at the bottom."""
    polilinea(msp, [(0, 52), (0, 0), (-125, 0), (-125, 52), (-110, 52), (-110, 50), (-123, 50), (-123, 2),
                    (-2, 2), (-2, 50), (-15, 50), (-15, 52)])
    # Bolt through the inner flange into the column.
    msp.add_line((-10, 26), (20, 26))
    msp.add_line((-10, 20), (-10, 32))


escribir("suelo.dxf", suelo)
escribir("c1252.dxf", correa)
