#!/usr/bin/python3
"""Round trip of other programs' drawings through the drawing host.

Usage: round_trip.py make FOLDER
           writes drawings of every kind the host keeps, one per version
       round_trip.py check TOOL FOLDER FILE.dxf [FILE.dxf ...]
           for each FILE: TOOL opens it and saves it into FOLDER, printing
           what it told the user would be dropped ("KIND<TAB>COUNT" lines);
           the saved file must pass the audit and hold what FILE holds, kind
           by kind and property by property (model space, paper space,
           blocks, tables, header), but for what TOOL named; opened and
           saved again, it must come out the same to the byte.
       round_trip.py library TOOL FOLDER LIBRARY [EVERY]
           the same over the drawings under LIBRARY (every EVERY-th one)
       round_trip.py suite TOOL FOLDER
           make, then check those drawings, then the parts library of the
           librecad-data package where it is installed
Exit status 0 when every drawing came through."""
import concurrent.futures
import math
import os
import re
import subprocess
import sys
from collections import defaultdict

import ezdxf
import ezdxf.math
import ezdxf.render.mleader
from ezdxf.entities.dxfobj import DXFObject
from ezdxf.lldxf import const
from ezdxf.entities import DXFGraphic
from ezdxf.lldxf.tagwriter import TagCollector
from ezdxf.sections.headervars import HEADER_VAR_MAP

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audit_dxf  # noqa: E402
import other_drawings  # noqa: E402

VERSIONS = ["R12", "R2000", "R2004", "R2010", "R2018"]
# The parts library of Debian's librecad-data package, and which of its
# drawings the suite takes (every one when 1): a fixed quarter keeps the
# suite within half a minute (the whole library takes about two).
LIBRARY = "/usr/share/librecad/library"
LIBRARY_EVERY = 4
# Drawings of the library taken besides: an arc whose angle once moved by a
# bit on each save; a header number beyond what a drawing's own values take
# ($PSVPSCALE), once refused.
LIBRARY_ALSO = ["kinetics/kin49.dxf", "plan/air_water/aw29.dxf"]

# ------------------------------------------------------------------ drawings


def with_common(e, n):
    """Common properties a drawing may give any entity."""
    e.dxf.lineweight = 25 + 5 * (n % 3)
    if e.dxf.is_supported("true_color"):
        e.dxf.true_color = 0x102030 + n
    if e.dxf.is_supported("transparency"):
        e.dxf.transparency = 0x02000040
    e.set_xdata("OTRO_PROGRAMA", [(1000, f"dato {n}"), (1040, 2.5 + n), (1070, n)])
    return e


class Scale(DXFObject):
    """An annotation scale (ezdxf keeps them as read but makes none)."""
    DXFTYPE = "SCALE"

    def export_entity(self, tagwriter):
        super().export_entity(tagwriter)
        for code, value in [(100, "AcDbScale"), (70, 0), (300, "1:50"), (140, 1.0), (141, 50.0), (290, 0)]:
            tagwriter.write_tag2(code, value)


def objects(doc, line, layer):
    """Objects of other programs: extension data on an entity and a layer,
    a dictionary of the program's own whose data link to them, a multiline
    style and multilines drawn with it, an annotation scale, and clipped
    images of one definition."""
    line.new_extension_dict().add_xrecord("DATOS_LINEA").extend([(1, "nota"), (40, 1.5)])
    layer.new_extension_dict().add_xrecord("DATOS_CAPA").extend([(1, "capa")])
    own = doc.rootdict.add_new_dict("OTRO_PROGRAMA")
    own.add_xrecord("AJUSTES").extend([(70, 3)])
    own.add_xrecord("ENLACES").extend([(1, "línea y capa"), (340, line.dxf.handle), (340, layer.dxf.handle)])
    doble = doc.mline_styles.new("DOBLE")
    doble.dxf.description = "Dos líneas"
    doble.elements.append(0.5, 1)
    doble.elements.append(-0.5, 2, "DASHED" if doc.linetypes.has_entry("DASHED") else "BYLAYER")
    scales = doc.rootdict.get_required_dict("ACAD_SCALELIST")
    scale = Scale.new(doc=doc)
    doc.entitydb.add(scale)
    doc.objects.add_object(scale)
    scales.link_dxf_object("A0", scale)
    scale.set_reactors([scales.dxf.handle])
    # Multilines of the program's style, in model space and in a block.
    doc.modelspace().add_mline([(20, 70), (30, 70), (30, 80)], dxfattribs={"style_name": "DOBLE"})
    doc.blocks.get("PUERTA").add_mline([(0, 0), (1, 0)], dxfattribs={"style_name": "DOBLE"})
    # Images of one definition, clipped, in model space and in a block.
    foto = doc.add_image_def(filename="ortofoto.png", size_in_pixel=(640, 480))
    image = doc.modelspace().add_image(foto, insert=(60, 0), size_in_units=(6.4, 4.8), rotation=30)
    image.set_boundary_path([(10, 10), (300, 20), (200, 400)])
    doc.blocks.get("PUERTA").add_image(foto, insert=(0, 0), size_in_units=(1, 0.75))


def multileader(layout, text, at, points):
    ml = layout.add_multileader_mtext("Standard")
    ml.set_content(text)
    ml.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [ezdxf.math.Vec2(p) for p in points])
    ml.build(insert=ezdxf.math.Vec2(at))


def multileaders(doc):
    """Multileaders of the drawing's multileader style, in model space,
    paper space and a block."""
    multileader(doc.modelspace(), "Nota", (100, 100), [(90, 90)])
    multileader(doc.active_layout(), "Cajetín", (380, 40), [(360, 20), (370, 30)])
    multileader(doc.blocks.get("PUERTA"), "Hoja", (2, 2), [(0, 0)])


def everything(doc, version):
    r12 = version == "R12"
    doc.appids.new("OTRO_PROGRAMA")
    doc.header["$INSUNITS"] = 6  # metres
    doc.header["$LUNITS"] = 2
    doc.header["$PDSIZE"] = 1.5
    doc.header["$USERI1"] = 7
    msp = doc.modelspace()
    layers = doc.layers
    layers.add("apagada", color=3).off()
    layers.add("congelada", color=4).freeze()
    layers.add("bloqueada", color=5).lock()
    fina = layers.add("fina", color=6)
    if not r12:
        fina.dxf.lineweight = 13
        fina.rgb = (10, 200, 30)
        fina.dxf.plot = 0
    style = doc.styles.new("Inclinado", dxfattribs={"font": "romans.shx", "oblique": 15, "width": 0.8})
    style.dxf.flags = 0
    doc.styles.new("Otro", dxfattribs={"font": "txt", "generation_flags": 2})
    if not r12:
        doc.linetypes.add(
            "GAS",
            pattern='A,.5,-.2,["GAS",STANDARD,S=.1,U=0.0,X=-0.1,Y=-.05],-.25',
            description="Gas ----GAS----GAS----",
        )
    n = 0
    for layer in ["0", "apagada", "congelada", "bloqueada", "fina"]:
        n += 1
        with_common(msp.add_line((0, n), (10, n), dxfattribs={"layer": layer}), n)
    with_common(msp.add_circle((5, 5), 2), 10)
    with_common(msp.add_arc((5, 5), 3, 10, 170), 11)
    with_common(msp.add_text("Texto", dxfattribs={"height": 2.5, "style": "Inclinado"}), 12)
    msp.add_point((3, 4))
    with_common(msp.add_polyline2d([(0, 0), (5, 0), (5, 5)]), 13)
    # A block with attribute definitions, referenced with attributes, as
    # an array, and flattened (Z scale 0).
    blk = doc.blocks.new("PUERTA")
    blk.add_line((0, 0), (1, 1))
    blk.add_circle((0, 0), 1)
    blk.add_attdef("NUMERO", (0, -1), dxfattribs={"height": 0.5, "prompt": "Número"})
    ref = msp.add_blockref("PUERTA", (20, 20))
    with_common(ref.add_attrib("NUMERO", "P-1", (20, 19), dxfattribs={"height": 0.5}), 15)
    with_common(ref, 14)
    arr = msp.add_blockref("PUERTA", (40, 20))
    arr.dxf.row_count = 2
    arr.dxf.column_count = 3
    arr.dxf.row_spacing = 5
    arr.dxf.column_spacing = 4
    msp.add_blockref("PUERTA", (60, 20), dxfattribs={"zscale": 0})
    msp.add_attdef("SUELTO", (0, -10), dxfattribs={"height": 1, "prompt": "Suelto"})
    msp.add_linear_dim(base=(0, -5), p1=(0, 0), p2=(10, 0)).render()
    msp.add_radius_dim(center=(50, 50), radius=5, angle=45).render()
    msp.add_diameter_dim(center=(60, 50), radius=5, angle=30).render()
    msp.add_angular_dim_2l(base=(80, 60), line1=((70, 50), (80, 50)), line2=((70, 50), (80, 55))).render()
    msp.add_ordinate_x_dim(feature_location=(10, 10), offset=(5, 5), origin=(0, 0)).render()
    # Paper space: a viewport and a title.
    psp = doc.layout("Layout1")
    psp.add_viewport(center=(200, 150), size=(300, 200), view_center_point=(20, 20), view_height=80)
    with_common(psp.add_text("Plano 1", dxfattribs={"height": 5}), 20)
    psp.add_line((0, 0), (420, 0))
    # Dimension styles with settings the host has no variable for: arrow
    # blocks, tolerances, alternate units.
    doc.dimstyles.new("FLECHAS", dxfattribs={"dimblk": "ARCHTICK", "dimtfac": 0.75, "dimalt": 1, "dimaltf": 2.54,
                                              "dimasz": 1.5, "dimsah": 1, "dimblk1": "DOT", "dimblk2": "OPEN"})
    if r12:
        return
    doc.dimstyles.get("FLECHAS").dxf.dimldrblk = "DOT"
    # The active layout under its own name and plot settings, an empty
    # second layout, a third with its own paper, viewport and entities, and
    # data other programs attach to entities, table records and objects
    # (extension dictionaries and XRECORDs).
    doc.layouts.rename("Layout1", "Plano A")
    plano = doc.layout("Plano A")
    plano.page_setup(size=(594, 420), margins=(10, 10, 10, 10), units="mm", name="ISO_A2")
    doc.layouts.new("Detalle")
    alzado = doc.layouts.new("Alzado")
    alzado.page_setup(size=(297, 210), margins=(5, 5, 5, 5), units="mm", name="ISO_A4")
    alzado.add_viewport(center=(150, 100), size=(200, 150), view_center_point=(5, 5), view_height=20)
    with_common(alzado.add_text("Alzado norte", dxfattribs={"height": 3.5, "style": "Inclinado"}), 24)
    alzado.add_circle((20, 20), 5, dxfattribs={"layer": "fina", "color": 2})
    with_common(alzado.add_lwpolyline([(0, 0), (297, 0), (297, 210), (0, 210)], close=True), 25)
    alzado.add_blockref("PUERTA", (250, 30))
    alzado.add_linear_dim(base=(0, -5), p1=(0, 0), p2=(50, 0)).render()
    alzado.add_radius_dim(center=(100, 100), radius=10, angle=45).render()
    objects(doc, msp.add_line((0, 100), (10, 100)), fina)
    with_common(msp.add_lwpolyline([(0, 0), (4, 0, 0, 0, 0.5), (4, 4)], format="xyseb", close=True), 21)
    with_common(msp.add_mtext("Línea uno\\PLínea dos", dxfattribs={"char_height": 2}), 22)
    msp.add_spline([(0, 0), (2, 3), (5, 1), (8, 4)])
    msp.add_ellipse((40, 40), major_axis=(10, 0), ratio=0.5)
    msp.add_line((0, 50), (10, 50), dxfattribs={"linetype": "GAS"})
    h = msp.add_hatch(color=3)
    h.set_pattern_fill("ANSI31", scale=0.5, angle=30)
    h.dxf.hatch_style = 1
    h.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
    with_common(h, 23)
    if version >= "R2004":
        g = msp.add_hatch()
        g.set_gradient((255, 0, 0), (0, 0, 255), rotation=45)
        g.paths.add_polyline_path([(20, 0), (30, 0), (30, 10)], is_closed=True)
        msp.add_arc_dim_cra(center=(100, 0), radius=10, start_angle=0, end_angle=60, distance=3).render()
    msp.add_leader([(0, 0), (5, 5), (10, 5)])
    msp.add_mline([(0, 70), (10, 70), (10, 80)])
    doc.add_image_def("plano.png", size_in_pixel=(100, 100))
    msp.add_wipeout([(50, 70), (60, 70), (60, 80)])
    if not r12:
        multileaders(doc)
    image_def = doc.add_image_def("foto.png", size_in_pixel=(64, 64))
    msp.add_image(image_def, insert=(0, 90), size_in_units=(10, 10))


def coded(doc, version):
    """Text of a pre-R2007 drawing in its own code page."""
    doc.layers.add("стены", color=2)
    doc.modelspace().add_text("Привет, мир", dxfattribs={"layer": "стены", "height": 2})


def make(folder):
    for v in VERSIONS:
        doc = ezdxf.new(v, setup=True)
        everything(doc, v)
        doc.saveas(f"{folder}/todo_{v}.dxf")
    for v in ["R12", "R2000"]:
        doc = ezdxf.new(v)
        doc.encoding = "cp1251"
        coded(doc, v)
        doc.saveas(f"{folder}/cirilico_{v}.dxf")
    other_drawings.make_properties(folder, VERSIONS)


# ------------------------------------------------------------------ comparing

# What the host writes anew by design, not as read: handles and owners, the
# names of dimension pictures, header variables about the file itself.
IGNORED_ATTRIBS = {"handle", "owner", "paperspace", "geometry", "layout_tab_name", "plotstyle_handle",
                   "material_handle"}
IGNORED_HEADER = {"$ACADVER", "$DWGCODEPAGE", "$HANDSEED", "$HANDLING", "$EXTMIN", "$EXTMAX", "$TDUPDATE",
                  "$TDUUPDATE", "$VERSIONGUID", "$FINGERPRINTGUID", "$ACADMAINTVER", "$LASTSAVEDBY",
                  "$TDCREATE", "$TDUCREATE", "$TDINDWG", "$TDUSRTIMER", "$REQUIREDVERSIONS"}
# What the host tells of header variables linking to objects and of a kept
# layout's links.
HEADER_LINKS = "variables de la cabecera que enlazan objetos"
DIM_LINKS = "bloques de flecha o tipos de línea de estilos de cota que faltan"
# Kinds the host keeps: they must come back, not be named as dropped.
KEPT = {"WIPEOUT", "VIEWPORT", "MLINE", "MULTILEADER", "IMAGE"}
# Objects that hold others: compared by their entries.
CONTAINERS = {"DICTIONARY", "ACDBDICTIONARYWDFLT"}
# Objects the host writes itself: its groups and layouts (compared by
# count here, the active layout by its settings), and the dictionaries under
# the root that hold them.
HOST_OBJECTS = {"LAYOUT", "GROUP"}
HOST_DICTIONARIES = {"ROOT", "ROOT/ACAD_GROUP", "ROOT/ACAD_LAYOUT"}
# What the host tells of a kept object's link to what it does not keep.
OBJECT_LINKS = "enlaces de objetos guardados a lo que no se guarda"
TABLE_RECORDS = {"LAYER", "LTYPE", "STYLE", "DIMSTYLE", "BLOCK_RECORD", "APPID", "VPORT", "VIEW", "UCS"}
# A layout's links to other objects, written anew.
LAYOUT_LINKS = {"block_record_handle", "viewport_handle", "ucs_handle", "base_ucs_handle", "shade_plot_handle"}
# Header variables of names the host writes itself from its own settings
# (the current layer, style and dimension settings): compared as names.
NAMES = {"layer", "linetype", "style", "dimstyle", "name", "font", "text_style"}


def is_pointer(code):
    return 320 <= code <= 369 or 390 <= code <= 399 or code in (5, 105, 480, 481)


# ------------------------------------------------------------------ objects
#
# An object is compared as ezdxf writes it (its tags), its handle left out
# and every link replaced by what it points to: a table record by kind and
# name, an entity by kind, an object by its path of dictionary names from
# the root ("ROOT/ACAD_MLINESTYLE/Standard"), or from the entity or record
# that owns it.


def entries_by_handle(doc):
    """Each object a dictionary holds: the dictionary and its name there
    (the first that holds it)."""
    index = getattr(doc, "_entries_by_handle", None)
    if index is None:
        index = {}
        for o in doc.objects:
            if o.dxftype() in CONTAINERS:
                for key, value in o.items():
                    index.setdefault(value.dxf.handle if hasattr(value, "dxf") else value, (o, key))
        doc._entries_by_handle = index
    return index


def object_path(doc, e, depth=0):
    if e is None:
        return "?"
    if e is doc.rootdict:
        return "ROOT"
    if e.dxftype() in TABLE_RECORDS:
        return f"{e.dxftype()}:{table_name(e.dxf.get('name', '')).upper()}"
    if isinstance(e, DXFGraphic):
        return e.dxftype()
    if depth > 32:
        return e.dxftype()
    owner = doc.entitydb.get(e.dxf.get("owner", "0"))
    held = entries_by_handle(doc).get(e.dxf.handle)
    # Some writers name no owners: the dictionary that holds it then.
    if held is not None and (owner is None or owner is held[0]):
        return f"{object_path(doc, held[0], depth + 1)}/{held[1]}"
    if owner is None:
        return e.dxftype()
    return f"{object_path(doc, owner, depth + 1)}/{e.dxftype()}"


def link(doc, handle):
    """What a handle points to, as object_path() names it."""
    if handle in (None, "", "0"):
        return "0"
    return object_path(doc, doc.entitydb.get(handle))


def object_tags(doc, o):
    """O's tags as ezdxf writes them, handles aside, links by what they name."""
    tags = TagCollector(dxfversion=const.DXF2018)
    o.export_dxf(tags)
    out = []
    group = owner = False
    for t in tags.tags:
        if t.code == 5:
            continue
        if t.code == 102:
            group = str(t.value).startswith("{")
        if is_pointer(t.code):
            value = link(doc, t.value)
            # An owner not named is the dictionary's that holds it (which
            # the host writes).
            if t.code == 330 and not group and not owner:
                owner = True
                held = entries_by_handle(doc).get(o.dxf.handle)
                if value == "?" and held is not None:
                    value = object_path(doc, held[0])
            out.append((t.code, value))
        else:
            out.append((t.code, str(t.value)))
    return without_owner_reactor(out)


def without_owner_reactor(tags):
    """TAGS but for a reactor that is the owner, which some writers give
    and others leave out, and the reactor group it leaves empty."""
    group, owner = False, None
    for code, value in tags:
        if code == 102:
            group = value.startswith("{")
        elif code == 330 and not group:
            owner = value
            break
    out, group = [], None
    for code, value in tags:
        if code == 102 and value == "{ACAD_REACTORS":
            group = []
            continue
        if group is not None:
            if code == 102:
                if group:
                    out += [(102, "{ACAD_REACTORS")] + group + [(102, "}")]
                group = None
            elif not (code == 330 and value == owner):
                group.append((code, value))
            continue
        out.append((code, value))
    return out


def without_links(tags):
    """The tags but for links and their 102 groups: what is left when links
    to what is not kept go."""
    return [t for t in tags if not is_pointer(t[0]) and t[0] != 102]


def compare_objects(a, b, named, problems):
    """Every object of A is in B as it was, but for those named as dropped
    (by their kind) and links named as dropped."""
    kinds_named = {k for k, n in named.items() if n > 0}
    saved = defaultdict(list)
    for o in b.objects:
        if o.dxftype() not in HOST_OBJECTS:
            saved[o.dxftype()].append(o)
    signatures = {}
    for kind, objects in saved.items():
        signatures[kind] = defaultdict(int)
        for o in objects:
            signatures[kind][(object_path(b, o), tuple(object_tags(b, o)))] += 1
    entries_b = {}
    for o in b.objects:
        if o.dxftype() in CONTAINERS:
            entries_b[object_path(b, o)] = {k: link(b, v.dxf.handle if hasattr(v, "dxf") else v)
                                            for k, v in o.items()}
    relaxed = defaultdict(int)
    for kind, objects in saved.items():
        for o in objects:
            if kind not in CONTAINERS:
                relaxed[(kind, object_path(b, o), tuple(without_links(object_tags(b, o))))] += 1
    for o in a.objects:
        kind, where = o.dxftype(), object_path(a, o)
        if kind in HOST_OBJECTS or where in HOST_DICTIONARIES:
            continue
        if kind in CONTAINERS:
            entries = {k: link(a, v.dxf.handle if hasattr(v, "dxf") else v) for k, v in o.items()}
            got = entries_b.get(where)
            missing = [k for k, v in entries.items() if got is None or got.get(k) != v]
            # An entry goes with its object, named by kind (or with none).
            lost = [k for k in missing if entries[k] != "?" and kind_of(a, o, k) not in kinds_named]
            if lost:
                problems.append(f"objects: {kind} {where} entries {lost} lost or changed")
            continue
        key = (where, tuple(object_tags(a, o)))
        if signatures.get(kind, {}).get(key, 0) > 0:
            signatures[kind][key] -= 1
            continue
        if named.get(kind, 0) > 0:
            named[kind] -= 1
            continue
        loose = (kind, where, tuple(without_links(key[1])))
        if relaxed.get(loose, 0) > 0 and named.get(OBJECT_LINKS, 0) > 0:
            relaxed[loose] -= 1
            named[OBJECT_LINKS] -= 1
            continue
        problems.append(f"objects: {kind} {where} lost or changed, not named")


def kind_of(doc, dictionary, key):
    value = dictionary.get(key)
    if hasattr(value, "dxftype"):
        return value.dxftype()
    e = doc.entitydb.get(value) if isinstance(value, str) else None
    return e.dxftype() if e is not None else "?"


# A character's escape in a text of a pre-R2007 file.
ESCAPE = re.compile(r"\\[Uu]\+([0-9A-Fa-f]{4})")


def decoded(text):
    """TEXT as a DXF reader takes it: each "\\U+XXXX" its character, a
    surrogate pair's two one character (this library leaves them as
    written)."""
    if not isinstance(text, str) or not ESCAPE.search(text):
        return text
    units = ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)
    return units.encode("utf-16-le", "surrogatepass").decode("utf-16-le", "surrogatepass")


def same(a, b):
    if isinstance(a, float) or isinstance(b, float):
        try:
            return math.isclose(float(a), float(b), rel_tol=1e-9, abs_tol=1e-9)
        except (TypeError, ValueError):
            return False
    if isinstance(a, (tuple, list)) or hasattr(a, "__iter__") and not isinstance(a, str):
        try:
            a, b = list(a), list(b)
        except TypeError:
            return False
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, str) and isinstance(b, str):
        a, b = decoded(a), decoded(b)
        return a == b or a.upper() == b.upper()
    return a == b


def attribs(e):
    out = {}
    for k, v in e.dxfattribs().items():
        # A dimension style's links by handle are compared by the names
        # ezdxf gives them.
        if k in IGNORED_ATTRIBS or (e.dxftype() == "DIMSTYLE" and k.endswith("_handle")):
            continue
        if e.dxftype() == "LAYOUT" and k in LAYOUT_LINKS:
            continue
        out[k] = v
    return out


def value(e, k):
    if e.dxf.hasattr(k):
        return e.dxf.get(k)
    return e.dxf.get_default(k)


def host_dimension(e):
    """A linear dimension the host models: written from its geometry, with
    the dimension line's point at its end and the text where it stands."""
    return e.dxftype() == "DIMENSION" and e.dxf.dimtype & 7 in (0, 1)


def same_dimension_line(a, b):
    angle = math.radians(a.dxf.get("angle", 0)) if a.dxf.dimtype & 7 == 0 else None
    if angle is None:
        p, q = a.dxf.defpoint2, a.dxf.defpoint3
        angle = math.atan2(q.y - p.y, q.x - p.x)
    d = b.dxf.defpoint - a.dxf.defpoint
    return abs(-math.sin(angle) * d.x + math.cos(angle) * d.y) < 1e-9


def mended(doc, e, k, v):
    """A link to what the drawing has not (a text style, a layer's linetype
    ByLayer), which the host mends to the standard one."""
    if k == "style" and isinstance(v, str):
        return not doc.styles.has_entry(v)
    if k == "dimstyle" and isinstance(v, str):
        return not doc.dimstyles.has_entry(v)
    if k == "linetype" and e.dxftype() == "LAYER":
        return v.upper() in ("BYLAYER", "BYBLOCK") or not doc.linetypes.has_entry(v)
    return False


def compare_entity(where, a, b, problems):
    plane = a.dxftype() in ("ARC", "CIRCLE") and a.dxf.get("extrusion", (0, 0, 1))[2] < 0
    if plane and not (same(list(a.start_point), list(b.start_point)) and same(list(a.end_point), list(b.end_point))
                      if a.dxftype() == "ARC" else same(list(a.ocs().to_wcs(a.dxf.center)), list(b.dxf.center))):
        problems.append(f"{where} {a.dxftype()} in a mirrored plane moved")
    for k, v in attribs(a).items():
        w = value(b, k)
        # A link by what it points to.
        if k.endswith("_handle") and isinstance(v, str) and isinstance(w, str) and a.doc and b.doc:
            v, w = link(a.doc, v), link(b.doc, w)
        # A curve in a mirrored plane comes into the host's own plane.
        if plane and k in ("start_angle", "end_angle", "extrusion", "center"):
            continue
        if a.doc is not None and mended(a.doc, a, k, v):
            continue
        # Angles are kept from 0 up to 360 degrees.
        if k in ("start_angle", "end_angle") and same(math.remainder(v - w, 360.0), 0.0):
            continue
        if k in ("layer", "name") and isinstance(v, str) and isinstance(w, str) and table_name(v) == w:
            continue
        if host_dimension(a) and (
            (k == "defpoint" and same_dimension_line(a, b))
            or (k == "dimtype" and (v | 128) == (w | 128))
            or (k == "text" and v in ("", "<>") and w in ("", "<>"))
        ):
            continue
        if not same(v, w):
            problems.append(f"{where} {a.dxftype()} {k}: {v!r} -> {w!r}")
    # Its extension dictionary, by the names it holds.
    if a.has_extension_dict:
        names = sorted(a.get_extension_dict().keys())
        got = sorted(b.get_extension_dict().keys()) if b.has_extension_dict else None
        if got != names:
            problems.append(f"{where} {a.dxftype()} extension dictionary {names} -> {got}")
    xa, xb = a.xdata.data if a.xdata else {}, b.xdata.data if b.xdata else {}
    for app, tags in xa.items():
        tb = xb.get(app)
        if tb is None or not same([(t.code, t.value) for t in tags], [(t.code, t.value) for t in tb]):
            problems.append(f"{where} {a.dxftype()} extended data {app} lost or changed")
    # A multiline text's contents, which are no attribute of this library's.
    if a.dxftype() == "MTEXT" and not same(a.text, b.text):
        problems.append(f"{where} MTEXT text: {a.text!r} -> {b.text!r}")
    if a.dxftype() == "INSERT":
        aa = [(t.dxf.tag, t.dxf.text) for t in a.attribs]
        ab = [(t.dxf.tag, t.dxf.text) for t in b.attribs]
        if aa != ab:
            problems.append(f"{where} INSERT attributes {aa} -> {ab}")
        else:
            for x, y in zip(a.attribs, b.attribs):
                compare_entity(f"{where} INSERT", x, y, problems)
    if a.dxftype() == "MULTILEADER":
        ca, cb = a.context, b.context
        if (ca.mtext and ca.mtext.default_content) != (cb.mtext and cb.mtext.default_content):
            problems.append(f"{where} MULTILEADER text changed")
        va = [list(v) for leader in ca.leaders for line in leader.lines for v in line.vertices]
        vb = [list(v) for leader in cb.leaders for line in leader.lines for v in line.vertices]
        if not same(va, vb):
            problems.append(f"{where} MULTILEADER leader lines {va} -> {vb}")
    if a.dxftype() == "VIEWPORT":
        fa = sorted(table_name(n).upper() for n in a.frozen_layers)
        fb = sorted(n.upper() for n in b.frozen_layers)
        if fa != fb:
            problems.append(f"{where} VIEWPORT frozen layers {fa} -> {fb}")
    if a.dxftype() in ("WIPEOUT", "IMAGE") and not same(list(a.boundary_path), list(b.boundary_path)):
        problems.append(f"{where} {a.dxftype()} clip boundary changed")
    if a.dxftype() == "HATCH":
        pa = a.pattern.lines if a.pattern else []
        pb = b.pattern.lines if b.pattern else []
        if len(pa) != len(pb):
            problems.append(f"{where} HATCH pattern lines {len(pa)} -> {len(pb)}")
        ga, gb = a.gradient, b.gradient
        if (ga is None) != (gb is None) or (ga and not same(ga.color1, gb.color1)):
            problems.append(f"{where} HATCH gradient changed")


def by_kind(entities):
    kinds = defaultdict(list)
    for e in entities:
        kinds[e.dxftype()].append(e)
    return kinds


def compare_space(where, a, b, named, problems):
    ka, kb = by_kind(a), by_kind(b)
    for kind, ea in ka.items():
        eb = kb.get(kind, [])
        if len(eb) < len(ea) and kind not in KEPT and named.get(kind, 0) >= len(ea) - len(eb):
            named[kind] -= len(ea) - len(eb)
            continue
        if len(ea) != len(eb):
            problems.append(f"{where}: {kind} {len(ea)} -> {len(eb)}")
            continue
        for x, y in zip(ea, eb):
            compare_entity(where, x, y, problems)
    for kind in kb:
        if kind not in ka:
            problems.append(f"{where}: {kind} appeared ({len(kb[kind])})")


def table_name(name):
    """A record name as tables allow it: the host makes the characters they
    refuse "_" (some writers leave them in)."""
    return re.sub(r'[<>/\\":;?*|=`]', "_", name)


def compare_table(where, ta, tb, problems, skip=()):
    for r in ta:
        name = table_name(r.dxf.name)
        if name.upper() in skip:
            continue
        try:
            s = tb.get(name)
        except const.DXFTableEntryError:
            s = None
        if s is None:
            # Named with escapes (which this library leaves as written) in
            # either file: by the characters they stand for.
            s = next((x for x in tb if same(table_name(decoded(x.dxf.name)), table_name(decoded(r.dxf.name)))),
                     None)
        if s is None:
            problems.append(f"{where} {name} lost")
            continue
        compare_entity(f"{where} {name}", r, s, problems)


def user_blocks(doc):
    out = {}
    for b in doc.blocks:
        n = b.name.upper()
        if n.startswith("*MODEL_SPACE") or n.startswith("*PAPER_SPACE") or n.startswith("*D"):
            continue
        if n.startswith("*"):  # anonymous: compared through what names them
            continue
        out[n] = b
    return out


def extended_data(e):
    return {app: [(t.code, t.value) for t in tags] for app, tags in (e.xdata.data if e.xdata else {}).items()}


def compare_block_data(a, b, problems):
    """The extended data of each block's record and BLOCK, anonymous blocks
    found through the references that name them."""
    pairs = [(x, b.blocks.get(n)) for n, x in user_blocks(a).items()]
    refs_a = [r for r in a.modelspace().query("INSERT") if r.dxf.name.startswith("*")]
    refs_b = [r for r in b.modelspace().query("INSERT") if r.dxf.name.startswith("*")]
    pairs += [(a.blocks.get(x.dxf.name), b.blocks.get(y.dxf.name)) for x, y in zip(refs_a, refs_b)]
    for x, y in pairs:
        if x is None or y is None:
            continue
        for part in ("block_record", "block"):
            xa, xb = extended_data(getattr(x, part)), extended_data(getattr(y, part))
            for app, tags in xa.items():
                if not same(tags, xb.get(app)):
                    problems.append(f"block {x.name} {part} extended data {app}: {tags} -> {xb.get(app)}")


def compare_layouts(a, b, named, problems):
    """Every layout: the active one's name, each one's tab order, plot
    settings and entities, and the order of the tabs."""
    la, lb = a.layouts.active_layout(), b.layouts.active_layout()
    if la.name != lb.name:
        problems.append(f"active layout {la.name!r} -> {lb.name!r}")
    # A layout named as dropped is missing, its entities with it.
    lost = max(len(a.layouts) - len(b.layouts), 0)
    if lost and named.get("LAYOUT", 0) < lost:
        problems.append(f"layouts {a.layouts.names_in_taborder()} -> {b.layouts.names_in_taborder()}, not named")
    for name in a.layouts.names():
        if name.upper() == "MODEL":
            continue
        if name not in b.layouts:
            if not lost:
                problems.append(f"layout {name} lost")
            continue
        x, y = a.layouts.get(name), b.layouts.get(name)
        compare_entity(f"layout {name}", x.dxf_layout, y.dxf_layout, problems)
        compare_space(f"layout {name}", x, y, named, problems)
    for name in b.layouts.names():
        if name not in a.layouts:
            problems.append(f"layout {name} appeared")
    if not lost and a.layouts.names_in_taborder() != b.layouts.names_in_taborder():
        problems.append(f"layout tabs {a.layouts.names_in_taborder()} -> {b.layouts.names_in_taborder()}")


def layer_materials(path):
    """Each layer's material by name, as the file has it (ezdxf gives every
    layer the standard one on loading)."""
    records, current = [], None
    with open(path, "rb") as f:
        data = f.read()
    version = re.search(rb"\$ACADVER\s+1\s+(AC\d+)", data[:4000])
    encoding = "utf-8" if version and version.group(1) >= b"AC1021" else "cp1252"
    lines = data.decode(encoding, errors="replace").splitlines()
    for i in range(0, len(lines) - 1, 2):
        code, value = int(lines[i]), lines[i + 1].strip()
        if code == 0:
            current = {"type": value}
            records.append(current)
        elif current is not None:
            current.setdefault(code, value)
    names = {r.get(5): r.get(1) for r in records if r["type"] == "MATERIAL"}
    return {table_name(r.get(2, "")).upper(): names.get(r.get(347)) for r in records
            if r["type"] == "LAYER" and 347 in r}


def compare(original, saved, named):
    problems = []
    ma, mb = layer_materials(original), layer_materials(saved)
    for layer, material in ma.items():
        if material not in (None, "Global") and mb.get(layer) != material:
            problems.append(f"layer {layer} material {material!r} -> {mb.get(layer)!r}")
    a, b = ezdxf.readfile(original), ezdxf.readfile(saved)
    named = dict(named)
    compare_space("model space", a.modelspace(), b.modelspace(), named, problems)
    compare_layouts(a, b, named, problems)
    ba, bb = user_blocks(a), user_blocks(b)
    for n, blk in ba.items():
        if n not in bb:
            problems.append(f"block {n} lost")
            continue
        compare_space(f"block {n}", blk, bb[n], named, problems)
    compare_block_data(a, b, problems)
    # The drawing's units, which an R12 header may give or leave out.
    if a.units != b.units:
        problems.append(f"units {a.units} -> {b.units}")
    compare_table("layer", a.layers, b.layers, problems)
    compare_table("text style", a.styles, b.styles, problems, skip={""})
    compare_table("linetype", a.linetypes, b.linetypes, problems)
    # A dimension style's arrow block or linetype the drawing lacks is
    # named as dropped.
    dim_problems = []
    compare_table("dimension style", a.dimstyles, b.dimstyles, dim_problems)
    for p in dim_problems:
        if re.search(r" DIMSTYLE (dimblk\d?|dimldrblk|dimltype|dimltex\d): ", p) and named.get(DIM_LINKS, 0) > 0:
            named[DIM_LINKS] -= 1
        else:
            problems.append(p)
    # The objects the host writes itself, by kind: what the saved drawing
    # lacks is named; every other object comes back as it was.
    oa = by_kind(o for o in a.objects if o.dxftype() in HOST_OBJECTS)
    ob = by_kind(o for o in b.objects if o.dxftype() in HOST_OBJECTS)
    for kind, xs in oa.items():
        short = len(xs) - len(ob.get(kind, []))
        if short > 0 and named.get(kind, 0) >= short:
            named[kind] -= short
        elif short > 0:
            problems.append(f"objects: {kind} {len(xs)} -> {len(xs) - short}, not named")
    compare_objects(a, b, named, problems)
    for lt in a.linetypes:
        if not b.linetypes.has_entry(lt.dxf.name) or not lt.pattern_tags:
            continue
        # An R12 dash has no element kind: R2000 writes it as none (74 0).
        def elements(t):
            return [(t.code, t.value) for t in t.pattern_tags.tags
                    if t.code not in (5, 330, 340) and (t.code, t.value) != (74, 0)]
        ta, tb = elements(lt), elements(b.linetypes.get(lt.dxf.name))
        if not same(ta, tb) and not any("tipos de línea" in k for k in named):
            problems.append(f"linetype {lt.dxf.name} elements {ta} -> {tb}")
    current = {"$CLAYER": a.layers, "$TEXTSTYLE": a.styles, "$DIMSTYLE": a.dimstyles, "$CELTYPE": a.linetypes}
    for name in a.header.varnames():
        if name in IGNORED_HEADER:
            continue
        # A current layer or style the drawing does not have becomes the
        # standard one.
        if name in current and not current[name].has_entry(a.header.get(name)):
            continue
        va = a.header.get(name)
        vb = b.header.get(name)
        var = HEADER_VAR_MAP.get(name)
        if var is not None and is_pointer(var.code) and isinstance(va, str) and isinstance(vb, str):
            # A link: by what it points to.
            va, vb = link(a, va), link(b, vb)
        if not same(va, vb):
            # A link to an object, named as dropped.
            if var is not None and is_pointer(var.code) and named.get(HEADER_LINKS, 0) > 0:
                named[HEADER_LINKS] -= 1
                continue
            problems.append(f"header {name}: {va!r} -> {vb!r}")
    return problems


# ------------------------------------------------------------------ running

def named_kinds(lines):
    """DXF kinds the host named as dropped: "entidades X" or "... (X)"."""
    named = defaultdict(int)
    for line in lines:
        if "\t" not in line:
            continue
        kind, count = line.rsplit("\t", 1)
        m = re.search(r"\(([A-Z_0-9]+)\)$", kind) or re.match(r"entidades ([A-Z_0-9]+)$", kind)
        named[m.group(1) if m else kind] += int(count)
    return named


def saved_again(tool, saved):
    """Opened and saved again, a saved drawing comes out the same to the byte."""
    again = saved[:-4] + "_otra_vez.dxf"
    run = subprocess.run([tool, saved, again], capture_output=True, text=True)
    if run.returncode != 0:
        return [f"saved again: the host failed: {run.stderr.strip()}"]
    with open(saved, "rb") as a, open(again, "rb") as b:
        first, second = a.read().split(b"\n"), b.read().split(b"\n")
    os.remove(again)
    if first == second:
        return []
    line = next((i for i, (x, y) in enumerate(zip(first, second)) if x != y), min(len(first), len(second)))
    return [f"saved again, line {line + 1} differs: {first[line:line + 1]!r} -> {second[line:line + 1]!r}"]


def check_one(tool, folder, f, quiet, refusals):
    """One drawing through the host: whether it failed, and what to print."""
    out = os.path.join(folder, "rt_" + os.path.basename(f))
    run = subprocess.run([tool, f, out], capture_output=True, text=True)
    if run.returncode != 0:
        # Drawings the host refuses to open are told so: nothing lost.
        if run.returncode == 2 and refusals:
            return False, [] if quiet else [f"{f}: refused: {run.stderr.strip()}"]
        return True, [f"{f}: the host failed: {run.stderr.strip()}"]
    named = named_kinds(run.stdout.splitlines())
    problems = audit_dxf.audit(out)
    problems += saved_again(tool, out)
    try:
        problems += compare(f, out, named)
    except Exception as exc:  # noqa: BLE001 - an unreadable file is a failure
        problems.append(f"cannot compare: {exc!r}")
    if problems:
        return True, [f"{f}: {len(problems)} differences"] + ["    " + str(p) for p in problems[:40]]
    return False, [] if quiet else [f"{f}: ok" + (f" (named: {dict(named)})" if named else "")]


def check(tool, folder, files, quiet=False, refusals=True):
    # Each drawing on a processor of its own (the sanitizers' builds take
    # minutes one by one); what each says is printed in the files' order.
    failed = 0
    with concurrent.futures.ProcessPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        runs = [pool.submit(check_one, tool, folder, f, quiet, refusals) for f in files]
        for run in runs:
            bad, lines = run.result()
            failed += bad
            for line in lines:
                print(line)
    return failed


def main(argv):
    if argv[1] == "make":
        make(argv[2])
        return 0
    if argv[1] == "check":
        return 1 if check(argv[2], argv[3], argv[4:]) else 0
    if argv[1] == "library":
        every = int(argv[5]) if len(argv) > 5 else 1
        files = []
        for root, _, names in os.walk(argv[4]):
            files += [os.path.join(root, n) for n in names if n.lower().endswith(".dxf")]
        files = sorted(files)[::every]
        failed = check(argv[2], argv[3], files, quiet=True)
        print(f"{len(files) - failed} of {len(files)} drawings came through")
        return 1 if failed else 0
    if argv[1] == "suite":
        folder = argv[3]
        os.makedirs(folder, exist_ok=True)
        make(folder)
        made = sorted(os.path.join(folder, n) for n in os.listdir(folder)
                      if n.endswith(".dxf") and not n.startswith("rt_"))
        # Every drawing made here is a valid one: none may be refused.
        failed = check(argv[2], folder, made, refusals=False)
        if os.path.isdir(LIBRARY):
            lib = os.path.join(folder, "biblioteca")
            os.makedirs(lib, exist_ok=True)
            files = []
            for root, _, names in os.walk(LIBRARY):
                files += [os.path.join(root, n) for n in names if n.lower().endswith(".dxf")]
            files = sorted(files)[::LIBRARY_EVERY]
            files += [f for f in (os.path.join(LIBRARY, n) for n in LIBRARY_ALSO)
                      if os.path.isfile(f) and f not in files]
            bad = check(argv[2], lib, files, quiet=True)
            print(f"library: {len(files) - bad} of {len(files)} drawings came through")
            failed += bad
        return 1 if failed else 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
