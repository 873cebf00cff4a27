#!/usr/bin/python3
"""Writes the crane block drawings pgrua1.dxf, pgrua2.dxf and pgrua3.dxf:
simple outlines in millimetres at scale 1, drawn in the turned frame section
(x grows downwards, y across the nave), with the base point where the nave
drawing inserts them. Run with Debian's ezdxf: /usr/bin/python3 bloques_grua.py"""
import os

import ezdxf


def rect(msp, x0, y0, x1, y1):
    pts = [(x0, y0), (x0, y1), (x1, y1), (x1, y0), (x0, y0)]
    for a, b in zip(pts, pts[1:]):
        msp.add_line(a, b)


def carro_testero(msp, yViga, sentido):
    """End carriage on its runway beam. The beam's top flange lies at
    x = -113 and its centre at y = yViga; SENTIDO points into the nave."""
    # Rail on the beam.
    rect(msp, -173, yViga - 30, -113, yViga + 30)
    # Carriage frame above the rail, with its two wheels on the rail.
    rect(msp, -700, yViga - 250, -273, yViga + 250)
    for dy in (-150, 150):
        msp.add_circle((-223, yViga + dy), 50)
    # Buffer towards the nave and the girder's end seat.
    yb = yViga + 250 * sentido
    msp.add_line((-600, yb), (-600, yb + 120 * sentido))
    msp.add_line((-400, yb), (-400, yb + 120 * sentido))
    msp.add_line((-600, yb + 120 * sentido), (-400, yb + 120 * sentido))


def escribir(nombre, dibujar):
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4  # millimetres
    msp = doc.modelspace()
    dibujar(msp)
    doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), nombre))


# Near side: base point 177 below and 304 towards the column from the
# bracket's free end; the runway beam's centre is at y = 129.
escribir("pgrua1.dxf", lambda msp: carro_testero(msp, 129, 1))
# Far side: base point 3110 towards the near side; beam centre at y = 3285.
escribir("pgrua2.dxf", lambda msp: carro_testero(msp, 3285, -1))


def carro_polipasto(msp):
    """Hoist trolley on the bridge girder, whose top lies at x = -658 and
    whose top line is interrupted from y = 383 to y = 781."""
    rect(msp, -900, 383, -658, 781)
    for y in (483, 681):
        msp.add_circle((-700, y), 40)
    # Rope and hook hanging towards the ground.
    msp.add_line((-658, 582), (-60, 582))
    msp.add_arc((0, 582), 60, 90, 360)


escribir("pgrua3.dxf", carro_polipasto)
