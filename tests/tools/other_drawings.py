#!/usr/bin/python3
"""Drawings written by another DXF library, for the drawing host's round trip.
Usage: other_drawings.py make FOLDER   -- writes one drawing per version
       other_drawings.py count FILE    -- prints "KIND COUNT" for model space, its
                                          hatches' edges, array references and
                                          the custom drawing properties"""
import math
import re
import sys
from collections import Counter

import ezdxf

VERSIONS = ["R12", "R2000", "R2010", "R2018"]


def hatches(msp):
    # A polyline boundary with a bulge.
    h = msp.add_hatch(color=3)
    h.paths.add_polyline_path([(0, 0, 0), (10, 0, 0.5), (10, 10, 0), (0, 10, 0)], is_closed=True)
    # Edges of every kind in one loop: line, arc, ellipse arc, spline.
    h = msp.add_hatch(color=4)
    p = h.paths.add_edge_path()
    p.add_line((20, 0), (30, 0))
    p.add_arc((30, 5), radius=5, start_angle=-90, end_angle=90, ccw=True)
    p.add_ellipse((25, 10), major_axis=(5, 0), ratio=0.5, start_angle=0, end_angle=180, ccw=True)
    p.add_spline(control_points=[(20, 10), (18, 6), (22, 3), (20, 0)], degree=3)
    # A loop closed by a spline with fit points, as its last edge.
    h = msp.add_hatch(color=5)
    p = h.paths.add_edge_path()
    p.add_line((40, 0), (50, 0))
    p.add_spline(fit_points=[(50, 0), (48, 5), (45, 8), (40, 0)], degree=3)
    # Clockwise arcs and a pattern.
    h = msp.add_hatch(color=6)
    h.set_pattern_fill("ANSI31", scale=0.5)
    p = h.paths.add_edge_path()
    p.add_line((60, 0), (70, 0))
    p.add_arc((65, 0), radius=5, start_angle=0, end_angle=180, ccw=False)


def everything(doc, version):
    msp = doc.modelspace()
    doc.layers.add("muros", color=2)
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "muros"})
    msp.add_circle((5, 5), 2)
    msp.add_arc((5, 5), 3, 10, 170)
    msp.add_text("Texto", dxfattribs={"height": 2.5}).set_placement((1, 1))
    msp.add_point((3, 4))
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_trace([(2, 0), (3, 0), (2, 1), (3, 1)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 0)])
    msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], dxfattribs={"layer": "muros"})
    msp.add_polyline3d([(0, 0, 0), (5, 0, 1), (5, 5, 2)])
    blk = doc.blocks.new("PUERTA")
    blk.add_line((0, 0), (1, 1))
    blk.add_circle((0, 0), 1)
    msp.add_blockref("PUERTA", (20, 20))
    # An array reference: three columns and two rows of the block.
    msp.add_blockref("PUERTA", (40, 20), dxfattribs={"column_count": 3, "row_count": 2,
                                                     "column_spacing": 5, "row_spacing": 7.5})
    # Custom drawing properties (written from R2004 on).
    doc.header.custom_vars.append("Proyecto", "Nave 7")
    doc.header.custom_vars.append("Autor", "Ana")
    msp.add_linear_dim(base=(0, -5), p1=(0, 0), p2=(10, 0)).render()
    msp.add_aligned_dim(p1=(0, 0), p2=(10, 10), distance=2).render()
    if version == "R12":
        return
    msp.add_lwpolyline([(0, 0), (4, 0, 0, 0, 0.5), (4, 4)], format="xyseb", close=True)
    msp.add_mtext("Línea uno\\PLínea dos", dxfattribs={"char_height": 2}).set_location((0, 30))
    msp.add_spline([(0, 0), (2, 3), (5, 1), (8, 4)])
    msp.add_spline(fit_points=[(0, 10), (2, 13), (5, 11), (8, 14)])
    msp.add_ellipse((40, 40), major_axis=(10, 0), ratio=0.5, start_param=0, end_param=math.pi)
    msp.add_xline((0, 0), (1, 1))
    msp.add_radius_dim(center=(50, 50), radius=5, angle=45).render()
    msp.add_diameter_dim(center=(60, 50), radius=5, angle=30).render()
    msp.add_angular_dim_2l(base=(80, 60), line1=((70, 50), (80, 50)), line2=((70, 50), (80, 55))).render()
    hatches(msp)


def make(folder):
    for v in VERSIONS:
        doc = ezdxf.new(v, setup=True)
        everything(doc, v)
        doc.saveas(f"{folder}/otro_{v}.dxf")


def count(path):
    doc = ezdxf.readfile(path)
    kinds = Counter(e.dxftype() for e in doc.modelspace())
    for k in sorted(kinds):
        print(k, kinds[k])
    for name, value in doc.header.custom_vars:
        print("CUSTOM", name, value)
    for i in doc.modelspace().query("INSERT"):
        print("INSERT", i.dxf.name, i.dxf.column_count, i.dxf.row_count, i.dxf.column_spacing, i.dxf.row_spacing)
    for h in doc.modelspace().query("HATCH"):
        edges = Counter()
        for p in h.paths:
            for e in getattr(p, "edges", []):
                edges[type(e).__name__] += 1
            if not hasattr(p, "edges"):
                edges["PolylinePath"] += 1
        print("HATCH-EDGES", " ".join(f"{k}={edges[k]}" for k in sorted(edges)))


# ------------------------------------------------------------ properties
#
# Properties the host has no field of its own for, which it keeps as read:
# for round_trip.py, which compares them one by one.

TILTED = (0.6, 0.0, 0.8)  # a plane turned about Y
COLOUR_BOOK = "RAL CLASSIC$RAL 3020"
# Longer than 255 bytes, not than 255 characters.
LONG_LAYER = "capa_" + "ñ" * 200
# Characters beyond U+FFFF: a face, a musical clef, a mathematical letter.
FACE, CLEF, DOUBLE_A = "\U0001F600", "\U0001D11E", "\U0001D538"
# A layer named with one (no entity lies on it: this library takes the
# escapes of a pre-R2007 file's names as they are written, and refuses a
# backslash in an entity's layer).
FACE_LAYER = "capa_" + FACE
# A header number far beyond what the host's own variables take, in a
# variable it does not use.
HUGE_SCALE = 8.4400765088e+162


def properties(doc, version):
    r12 = version == "R12"
    msp = doc.modelspace()
    doc.appids.new("OTRO_PROGRAMA")
    doc.layers.add(LONG_LAYER, color=2)
    # Thickness, of each kind that has it.
    msp.add_line((0, 0), (10, 0), dxfattribs={"thickness": 2.5, "layer": LONG_LAYER})
    msp.add_circle((5, 5), 2, dxfattribs={"thickness": 1.5})
    msp.add_arc((5, 5), 3, 10, 170, dxfattribs={"thickness": 0.5})
    msp.add_polyline2d([(0, 10), (5, 10), (5, 15)], dxfattribs={"thickness": 3})
    # Curves and texts in a tilted plane (their points in its coordinates).
    msp.add_circle((20, 5, 1), 2, dxfattribs={"extrusion": TILTED})
    msp.add_arc((30, 5, 1), 3, 10, 170, dxfattribs={"extrusion": TILTED})
    msp.add_text("Inclinado", dxfattribs={"height": 2, "extrusion": TILTED, "insert": (40, 5, 1)})
    msp.add_polyline2d([(0, 20), (5, 20), (5, 25)], dxfattribs={"extrusion": TILTED})
    # An oblique text.
    msp.add_text("Oblicuo", dxfattribs={"height": 2, "oblique": 15, "insert": (0, 30)})
    # Extended data of a block's record and of its BLOCK, named and anonymous.
    blk = doc.blocks.new("MARCA")
    blk.add_line((0, 0), (1, 0))
    blk.block_record.set_xdata("OTRO_PROGRAMA", [(1000, "registro"), (1070, 3)])
    blk.block.set_xdata("OTRO_PROGRAMA", [(1000, "bloque"), (1040, 1.25)])
    msp.add_blockref("MARCA", (50, 50))
    anon = doc.blocks.new_anonymous_block("U")
    anon.add_circle((0, 0), 1)
    anon.block.set_xdata("OTRO_PROGRAMA", [(1000, "anónimo")])
    if not r12:
        anon.block_record.set_xdata("OTRO_PROGRAMA", [(1000, "registro anónimo")])
    msp.add_blockref(anon.name, (60, 50))
    # Characters beyond U+FFFF in a text and a layer's name.
    doc.layers.add(FACE_LAYER, color=4)
    msp.add_text("Cara " + FACE, dxfattribs={"height": 2, "insert": (0, 80)})
    # Extended data of a linetype of the drawing's own and of Continuous.
    rayas = doc.linetypes.add("RAYAS", pattern=[1.5, 1.0, -0.5], description="Rayas __ __ __")
    rayas.set_xdata("OTRO_PROGRAMA", [(1000, "tipo de línea"), (1070, 7)])
    doc.linetypes.get("Continuous").set_xdata("OTRO_PROGRAMA", [(1000, "continua"), (1040, 0.5)])
    doc.header["$PSVPSCALE"] = HUGE_SCALE
    if r12:
        return
    # Multiline texts: in the tilted plane (its insertion point the
    # drawing's, its rotation in the plane), and with characters beyond
    # U+FFFF.
    msp.add_mtext("Inclinado\\Pdos", dxfattribs={"char_height": 2, "extrusion": TILTED, "insert": (40, 15, 1),
                                                 "rotation": 30})
    msp.add_mtext(CLEF + " clave\\P" + DOUBLE_A + " doble", dxfattribs={"char_height": 2, "insert": (0, 90)})
    msp.add_lwpolyline([(0, 40), (5, 40), (5, 45)], dxfattribs={"thickness": 2})
    msp.add_lwpolyline([(10, 40), (15, 40), (15, 45)], dxfattribs={"extrusion": TILTED, "elevation": 1})
    # A layer's material.
    steel = doc.materials.new("Acero galvanizado")
    doc.layers.add("acero", color=5).dxf.material_handle = steel.dxf.handle
    # A colour-book colour (with its true colour).
    if version >= "R2004":
        line = msp.add_line((0, 60), (10, 60))
        line.dxf.true_color = 0xC8102E
        line.dxf.color_name = COLOUR_BOOK
    # Three sheets, each with a viewport that freezes layers in it.
    doc.layers.add("cotas", color=1)
    doc.layers.add("ejes", color=3)
    for n, name in enumerate(["Hoja 1", "Hoja 2", "Hoja 3"]):
        sheet = doc.layouts.new(name) if name not in doc.layouts else doc.layout(name)
        vp = sheet.add_viewport(center=(150, 100), size=(200, 150), view_center_point=(5 * n, 5), view_height=20)
        vp.frozen_layers = ["cotas", "ejes"][: n + 1] + (["acero"] if n == 2 else [])


def units_r12(path):
    """An R12 drawing in metres: its writers put $INSUNITS in the header
    all the same (ezdxf leaves it out of R12)."""
    doc = ezdxf.new("R12")
    doc.modelspace().add_line((0, 0), (1, 1))
    doc.saveas(path)
    with open(path, encoding="cp1252") as f:
        text = f.read()
    text = text.replace("$ACADVER\n  1\nAC1009\n", "$ACADVER\n  1\nAC1009\n  9\n$INSUNITS\n 70\n     6\n", 1)
    with open(path, "w", encoding="cp1252") as f:
        f.write(text)


def surrogate_escapes(path):
    """A pre-R2007 drawing's escapes of characters beyond U+FFFF, which this
    library writes with eight digits ("\\U+0001f600"), as a DXF reader
    takes them: the two escapes of the character's UTF-16 surrogate pair
    ("\\U+D83D\\U+DE00")."""
    with open(path, encoding="latin-1", newline="") as f:
        text = f.read()

    def pair(m):
        c = int(m.group(1), 16) - 0x10000
        return "\\U+%04X\\U+%04X" % (0xD800 + (c >> 10), 0xDC00 + (c & 0x3FF))

    text = re.sub(r"\\U\+([0-9a-fA-F]{8})", pair, text)
    with open(path, "w", encoding="latin-1", newline="") as f:
        f.write(text)


def make_properties(folder, versions):
    for v in versions:
        doc = ezdxf.new(v, setup=True)
        properties(doc, v)
        doc.saveas(f"{folder}/propiedades_{v}.dxf")
        if v < "R2007":
            surrogate_escapes(f"{folder}/propiedades_{v}.dxf")
    units_r12(f"{folder}/metros_R12.dxf")


if __name__ == "__main__":
    {"make": make, "count": count}[sys.argv[1]](sys.argv[2])
