#!/usr/bin/python3
"""Writes the two plot outlines that the irregular plans' help and tests use:
parcela_en_L.dxf, an L-shaped plot, and parcela_inclinada_arco.dxf, a plot
with an inclined edge and an arc edge. Each is one closed lightweight polyline
in millimetres on layer "PARCELA", as a surveyor's drawing would bring it, with
a title text beside it. Run with Debian's ezdxf: /usr/bin/python3 parcelas.py"""
import os

import ezdxf


def parcela(nombre, vertices, titulo):
    doc = ezdxf.new("R2000")
    doc.layers.add("PARCELA", color=7)
    doc.layers.add("TEXTOS", color=3)
    msp = doc.modelspace()
    msp.add_lwpolyline(vertices, format="xyb", close=True, dxfattribs={"layer": "PARCELA"})
    msp.add_text(titulo, dxfattribs={"layer": "TEXTOS", "height": 1000, "insert": (0, -4000)})
    doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), nombre))


# 60 m by 45 m; the upper 20 m cover only the first 30 m along X.
parcela("parcela_en_L.dxf",
        [(0, 0, 0), (60000, 0, 0), (60000, 25000, 0), (30000, 25000, 0), (30000, 45000, 0), (0, 45000, 0)],
        "PARCELA EN L")
# 50 m long; the near side rises 10 m along X, the far side is an arc that
# bulges 5 m beyond the straight line from (50000, 30000) to (0, 30000).
parcela("parcela_inclinada_arco.dxf",
        [(0, 0, 0), (50000, 10000, 0), (50000, 30000, 0.2), (0, 30000, 0)],
        "PARCELA CON LADO INCLINADO Y LADO EN ARCO")
