#!/usr/bin/python3
"""Drawings written by another DXF library, for what the drawing window shows
of them (tests/view/test_render.cpp).
Usage: render_drawing.py make FILE    -- hidden layers, true colours, a pattern
                                         hatch, attributes, a 3 x 3 array
       render_drawing.py large FILE   -- a 1000 x 1000 array and a pattern far
                                         too fine to draw line by line
       render_drawing.py tilted FILE  -- a circle, a text and a multiline
                                         text in a tilted plane (normal
                                         0.6, 0, 0.8)"""
import sys

import ezdxf
from ezdxf import colors

ORANGE = (255, 128, 0)
TEAL = (0, 128, 128)


def make(path):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    doc.layers.add("APAGADA", color=1).off()
    doc.layers.add("CONGELADA", color=1).freeze()
    doc.layers.add("VISIBLE", color=2)
    doc.layers.add("TINTA", color=1).rgb = TEAL

    # Hidden: a line on a layer turned off, one on a frozen layer, one
    # invisible of its own.
    msp.add_line((10, 10), (90, 10), dxfattribs={"layer": "APAGADA"})
    msp.add_line((10, 20), (90, 20), dxfattribs={"layer": "CONGELADA"})
    invisible = msp.add_line((10, 30), (90, 30), dxfattribs={"color": 1}).dxf.handle
    # A true colour over an index colour, and a layer's true colour.
    msp.add_line((10, 40), (90, 40), dxfattribs={"color": 5, "true_color": colors.rgb2int(ORANGE)})
    msp.add_line((10, 50), (90, 50), dxfattribs={"layer": "TINTA"})

    # A block with a line on layer 0 (the reference's layer) and one on a
    # layer of its own, placed on the layer turned off and on the frozen one.
    mixto = doc.blocks.new("MIXTO")
    mixto.add_line((0, 0), (30, 0))
    mixto.add_line((0, 4), (30, 4), dxfattribs={"layer": "VISIBLE"})
    msp.add_blockref("MIXTO", (10, 150), dxfattribs={"layer": "APAGADA"})
    msp.add_blockref("MIXTO", (50, 150), dxfattribs={"layer": "CONGELADA"})

    # A pattern hatch (lines 45 degrees, 6.35 apart) over a square.
    h = msp.add_hatch(color=3)
    h.set_pattern_fill("ANSI31", color=3, scale=2)
    h.paths.add_polyline_path([(110, 10), (190, 10), (190, 90), (110, 90)], is_closed=True)

    # A block reference with an attribute.
    rotulo = doc.blocks.new("ROTULO")
    rotulo.add_circle((0, 0), 5)
    rotulo.add_attdef("NOMBRE", (10, -2), dxfattribs={"height": 8})
    ref = msp.add_blockref("ROTULO", (40, 70))
    ref.add_attrib("NOMBRE", "AB", (50, 68), dxfattribs={"height": 8, "color": 4})

    # A 3 x 3 array of a small cross, 25 apart.
    cruz = doc.blocks.new("CRUZ")
    cruz.add_line((-3, 0), (3, 0), dxfattribs={"color": 6})
    cruz.add_line((0, -3), (0, 3), dxfattribs={"color": 6})
    msp.add_blockref(
        "CRUZ",
        (220, 20),
        dxfattribs={"column_count": 3, "row_count": 3, "column_spacing": 25, "row_spacing": 25},
    )
    # The same turned a quarter: 2 x 2, the columns upwards, the rows leftwards.
    msp.add_blockref(
        "CRUZ",
        (150, 150),
        dxfattribs={"rotation": 90, "column_count": 2, "row_count": 2, "column_spacing": 20, "row_spacing": 20},
    )
    # The extents: a frame around it all.
    msp.add_lwpolyline([(0, 0), (300, 0), (300, 200), (0, 200)], close=True)
    doc.saveas(path)
    mark_invisible(path, invisible)


def mark_invisible(path, handle):
    """Gives the entity HANDLE visibility 1 (code 60), which this library
    does not write itself."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    pairs = [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    at = next(i for i, p in enumerate(pairs) if p[0] == "5" and p[1].strip() == handle)
    layer = next(i for i in range(at, len(pairs)) if pairs[i][0] == "8")
    pairs.insert(layer + 1, ("60", "1"))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(f"{c}\n{v}" for c, v in pairs) + "\n")


def large(path):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    cruz = doc.blocks.new("CRUZ")
    cruz.add_line((-3, 0), (3, 0))
    cruz.add_line((0, -3), (0, 3))
    h = msp.add_hatch(color=3)
    h.set_pattern_fill("ANSI31", color=3, scale=0.0001)
    h.paths.add_polyline_path([(0, 0), (10000, 0), (10000, 10000), (0, 10000)], is_closed=True)
    msp.add_blockref(
        "CRUZ",
        (0, 0),
        dxfattribs={"column_count": 1000, "row_count": 1000, "column_spacing": 10, "row_spacing": 10},
    )
    doc.saveas(path)


def tilted(path):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    plane = (0.6, 0, 0.8)
    # Points in the plane's own coordinates, at elevation 5.
    msp.add_circle((20, 5, 5), 10, dxfattribs={"extrusion": plane, "color": 1})
    msp.add_text("HH", dxfattribs={"insert": (20, 30, 5), "height": 5, "extrusion": plane, "color": 3})
    # Its insertion point the drawing's own, hanging from it (top left).
    msp.add_mtext("HH", dxfattribs={"insert": (-34, 34, 0), "char_height": 5, "extrusion": plane, "color": 5,
                                    "attachment_point": 1})
    doc.saveas(path)


if __name__ == "__main__":
    {"make": make, "large": large, "tilted": tilted}[sys.argv[1]](sys.argv[2])
