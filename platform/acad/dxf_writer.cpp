// DXF R2000 (AC1015) writer: fixed section order, one handle allocator,
// one "*D" geometry block per dimension.
#include "platform/acad/dxf_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/acad/geometry.h"
#include "platform/acad/state.h"

namespace acad::dxf {

Writer::Writer(const Document& d, unsigned long firstHandle) : doc(d), next(firstHandle) {
    out.reserve(1 << 20);
}

void Writer::code(int c) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, c);
    // Codes are right-aligned in three columns, as most writers do.
    size_t n = static_cast<size_t>(r.ptr - buf);
    if (n < 3) out.append(3 - n, ' ');
    out.append(buf, n);
    out += '\n';
}
void Writer::pair(int c, const char* v) {
    code(c);
    // A value never spans lines.
    for (const char* p = v; *p; ++p) out += (*p == '\n' || *p == '\r') ? ' ' : *p;
    out += '\n';
}
void Writer::text(int c, const std::string& utf8) { pair(c, toCodePage(utf8)); }
void Writer::pair(int c, int v) {
    code(c);
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<size_t>(r.ptr - buf));
    out += '\n';
}
void Writer::real(int c, double v) {
    code(c);
    if (!std::isfinite(v)) v = 0;
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view s(buf, static_cast<size_t>(r.ptr - buf));
    out.append(s);
    if (s.find_first_of(".e") == std::string_view::npos) out += ".0";
    out += '\n';
}
void Writer::point(int c, Point p, bool withZ) {
    real(c, p.x);
    real(c + 10, p.y);
    if (withZ) real(c + 20, p.z);
}
std::string Writer::newHandle() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lX", next++);
    last_ = buf;
    return last_;
}
void Writer::head(const Entity& e, const char* type) {
    pair(0, type);
    if (e.common_.handle.empty()) {
        pair(5, newHandle());
    } else {
        last_ = e.common_.handle;
        pair(5, last_);
    }
    pair(330, owner);
    pair(100, "AcDbEntity");
    text(8, e.common_.layer);
    if (e.common_.linetype != "ByLayer") text(6, e.common_.linetype);
    if (e.common_.color != acByLayer) pair(62, e.common_.color);
    if (e.common_.ltscale != 1) real(48, e.common_.ltscale);
}

namespace {

struct Ids {
    std::string vportTable, ltypeTable, layerTable, styleTable, viewTable, ucsTable, appidTable, dimTable,
        brTable;
    std::string msRecord, psRecord, root, groupDict, layoutDict, msLayout, psLayout;
    std::map<std::string, std::string> styleHandles;  // upper-case name -> handle
};

const char* kDimReals[][2] = {{"DIMSCALE", "40"}, {"DIMASZ", "41"},  {"DIMEXO", "42"},   {"DIMDLI", "43"},
                              {"DIMEXE", "44"},   {"DIMRND", "45"},  {"DIMDLE", "46"},   {"DIMTXT", "140"},
                              {"DIMCEN", "141"},  {"DIMTSZ", "142"}, {"DIMLFAC", "144"}, {"DIMTVP", "145"},
                              {"DIMGAP", "147"}};
const char* kDimInts[][2] = {{"DIMTOL", "71"},    {"DIMLIM", "72"},   {"DIMTIH", "73"},   {"DIMTOH", "74"},
                             {"DIMSE1", "75"},    {"DIMSE2", "76"},   {"DIMTAD", "77"},   {"DIMZIN", "78"},
                             {"DIMTOFL", "172"},  {"DIMTIX", "174"},  {"DIMCLRD", "176"}, {"DIMCLRE", "177"},
                             {"DIMCLRT", "178"},  {"DIMADEC", "179"}, {"DIMDEC", "271"},  {"DIMAUNIT", "275"},
                             {"DIMLUNIT", "277"}, {"DIMJUST", "280"}, {"DIMSD1", "281"},  {"DIMSD2", "282"}};

double varNum(const std::map<std::string, Variant>& vars, const std::string& name, double fallback) {
    auto it = vars.find(name);
    return it == vars.end() ? fallback : numberOf(it->second, fallback);
}
std::string varText(const std::map<std::string, Variant>& vars, const std::string& name,
                    const std::string& fallback) {
    auto it = vars.find(name);
    if (it == vars.end()) return fallback;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}
int dimatfit(const std::map<std::string, Variant>& vars) {
    int fit = static_cast<int>(varNum(vars, "DIMFIT", 3));
    return fit >= 0 && fit <= 3 ? fit : 3;
}
int dsep(const std::map<std::string, Variant>& vars) {
    std::string s = varText(vars, "DIMDSEP", ",");
    return s.empty() ? '.' : static_cast<unsigned char>(s[0]);
}

void header(Writer& w, const Document& doc, unsigned long seed) {
    const auto& s = doc.state();
    const auto& v = s.vars;
    w.pair(0, "SECTION");
    w.pair(2, "HEADER");
    w.pair(9, "$ACADVER");
    w.pair(1, "AC1015");
    w.pair(9, "$DWGCODEPAGE");
    w.pair(3, "ANSI_1252");
    w.pair(9, "$INSBASE");
    w.point(10, s.insBase);
    Point mn{0, 0, 0}, mx{0, 0, 0};
    if (!doc.Extents(mn, mx)) mn = mx = {0, 0, 0};
    w.pair(9, "$EXTMIN");
    w.point(10, mn);
    w.pair(9, "$EXTMAX");
    w.point(10, mx);
    // One header variable: its name, then its value under GROUP.
    auto real = [&](const std::string& name, double fallback, int group = 40) {
        w.pair(9, "$" + name);
        w.real(group, varNum(v, name, fallback));
    };
    auto whole = [&](const std::string& name, double fallback = 0) {
        w.pair(9, "$" + name);
        w.pair(70, static_cast<int>(varNum(v, name, fallback)));
    };
    real("LTSCALE", 1);
    real("CELTSCALE", 1);
    real("TEXTSIZE", 2.5);
    w.pair(9, "$CLAYER");
    w.text(8, s.activeLayer->Name());
    w.pair(9, "$CELTYPE");
    w.pair(6, "ByLayer");
    w.pair(9, "$TEXTSTYLE");
    w.text(7, s.activeTextStyle->Name());
    w.pair(9, "$DIMSTYLE");
    w.text(2, s.activeDimStyle->Name());
    for (auto& d : kDimReals) real(d[0], 0);
    for (auto& d : kDimInts) whole(d[0]);
    w.pair(9, "$DIMATFIT");
    w.pair(70, dimatfit(v));
    w.pair(9, "$DIMDSEP");
    w.pair(70, dsep(v));
    w.pair(9, "$DIMTXSTY");
    w.text(7, varText(v, "DIMTXSTY", "Standard"));
    w.pair(9, "$DIMPOST");
    w.text(1, varText(v, "DIMPOST", ""));
    for (const char* n : {"LUNITS", "LUPREC", "AUNITS", "AUPREC", "MIRRTEXT", "ORTHOMODE", "FILLMODE",
                          "PDMODE", "DRAGMODE", "OSMODE"})
        whole(n);
    real("ANGBASE", 0, 50);
    whole("ANGDIR");
    real("CHAMFERA", 0);
    real("CHAMFERB", 0);
    real("PLINEWID", 0);
    w.pair(9, "$MEASUREMENT");
    w.pair(70, 1);
    w.pair(9, "$INSUNITS");
    w.pair(70, 4);  // millimetres
    w.pair(9, "$HANDSEED");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lX", seed);
    w.pair(5, buf);
    w.pair(0, "ENDSEC");
}

void tableHead(Writer& w, const char* name, const std::string& handle, int count, bool dim = false) {
    w.pair(0, "TABLE");
    w.pair(2, name);
    w.pair(5, handle);
    w.pair(330, "0");
    w.pair(100, "AcDbSymbolTable");
    w.pair(70, count);
    if (dim) {
        w.pair(100, "AcDbDimStyleTable");
        w.pair(71, 0);
    }
}
void record(Writer& w, const char* type, const std::string& table, const char* subclass, int handleCode = 5) {
    w.pair(0, type);
    w.pair(handleCode, w.newHandle());
    w.pair(330, table);
    w.pair(100, "AcDbSymbolTableRecord");
    w.pair(100, subclass);
}

struct AnonBlock {
    std::string name, record;
    const Dimension* dim;
};

void tables(Writer& w, const Document& doc, Ids& ids,
            const std::vector<std::pair<std::string, std::string>>& blockRecords) {
    const auto& s = doc.state();
    w.pair(0, "SECTION");
    w.pair(2, "TABLES");

    tableHead(w, "VPORT", ids.vportTable, 1);
    record(w, "VPORT", ids.vportTable, "AcDbViewportTableRecord");
    Point mn{0, 0, 0}, mx{100, 100, 0};
    if (!doc.Extents(mn, mx)) mn = {0, 0, 0}, mx = {100, 100, 0};
    w.pair(2, "*Active");
    w.pair(70, 0);
    w.point(10, {0, 0, 0}, false);
    w.point(11, {1, 1, 0}, false);
    w.point(12, {(mn.x + mx.x) / 2, (mn.y + mx.y) / 2, 0}, false);
    w.point(13, {0, 0, 0}, false);
    w.point(14, {10, 10, 0}, false);
    w.point(15, {10, 10, 0}, false);
    w.point(16, {0, 0, 1});
    w.point(17, {0, 0, 0});
    w.real(40, std::max({mx.y - mn.y, (mx.x - mn.x) / 1.5, 1.0}) * 1.1);
    w.real(41, 1.5);
    w.real(42, 50);
    w.real(43, 0);
    w.real(44, 0);
    w.real(50, 0);
    w.real(51, 0);
    for (auto [c, val] : {std::pair{71, 0}, {72, 100}, {73, 1}, {74, 3}, {75, 0}, {76, 0}, {77, 0}, {78, 0}})
        w.pair(c, val);
    w.pair(0, "ENDTAB");

    tableHead(w, "LTYPE", ids.ltypeTable, static_cast<int>(s.linetypes.size()));
    for (auto& lt : s.linetypes) {
        record(w, "LTYPE", ids.ltypeTable, "AcDbLinetypeTableRecord");
        w.text(2, lt->Name());
        w.pair(70, 0);
        w.text(3, lt->Description());
        w.pair(72, 65);
        w.pair(73, static_cast<int>(lt->Pattern().size()));
        w.real(40, lt->PatternLength());
        for (double d : lt->Pattern()) {
            w.real(49, d);
            w.pair(74, 0);
        }
    }
    w.pair(0, "ENDTAB");

    tableHead(w, "LAYER", ids.layerTable, static_cast<int>(s.layers.size()));
    for (auto& l : s.layers) {
        record(w, "LAYER", ids.layerTable, "AcDbLayerTableRecord");
        w.text(2, l->Name());
        w.pair(70, 0);
        w.pair(62, l->Color() >= 1 && l->Color() <= 255 ? l->Color() : 7);
        w.text(6, l->Linetype());
        w.pair(370, -3);
    }
    w.pair(0, "ENDTAB");

    tableHead(w, "STYLE", ids.styleTable, static_cast<int>(s.textStyles.size()));
    for (auto& t : s.textStyles) {
        record(w, "STYLE", ids.styleTable, "AcDbTextStyleTableRecord");
        ids.styleHandles[upper(t->Name())] = w.lastHandle();
        w.text(2, t->Name());
        w.pair(70, 0);
        w.real(40, t->Height());
        w.real(41, t->Width());
        w.real(50, 0);
        w.pair(71, 0);
        w.real(42, t->Height() > 0 ? t->Height() : 2.5);
        w.text(3, t->fontFile());
        w.pair(4, "");
    }
    w.pair(0, "ENDTAB");

    tableHead(w, "VIEW", ids.viewTable, 0);
    w.pair(0, "ENDTAB");
    tableHead(w, "UCS", ids.ucsTable, 0);
    w.pair(0, "ENDTAB");

    tableHead(w, "APPID", ids.appidTable, 1);
    record(w, "APPID", ids.appidTable, "AcDbRegAppTableRecord");
    w.pair(2, "ACAD");
    w.pair(70, 0);
    w.pair(0, "ENDTAB");

    tableHead(w, "DIMSTYLE", ids.dimTable, static_cast<int>(s.dimStyles.size()), true);
    for (auto& d : s.dimStyles) {
        record(w, "DIMSTYLE", ids.dimTable, "AcDbDimStyleTableRecord", 105);
        w.text(2, d->Name());
        w.pair(70, 0);
        const auto& v = d->Variables();
        for (auto& r : kDimReals) w.real(std::atoi(r[1]), varNum(v, r[0], 0));
        for (auto& r : kDimInts) w.pair(std::atoi(r[1]), static_cast<int>(varNum(v, r[0], 0)));
        w.pair(278, dsep(v));
        w.pair(289, dimatfit(v));
        auto st = ids.styleHandles.find(upper(varText(v, "DIMTXSTY", "Standard")));
        if (st == ids.styleHandles.end()) st = ids.styleHandles.find("STANDARD");
        if (st != ids.styleHandles.end()) w.pair(340, st->second);
    }
    w.pair(0, "ENDTAB");

    tableHead(w, "BLOCK_RECORD", ids.brTable, static_cast<int>(2 + blockRecords.size()));
    for (auto [name, handle] : std::initializer_list<std::pair<const char*, std::string*>>{
             {"*Model_Space", &ids.msRecord}, {"*Paper_Space", &ids.psRecord}}) {
        w.pair(0, "BLOCK_RECORD");
        w.pair(5, *handle);
        w.pair(330, ids.brTable);
        w.pair(100, "AcDbSymbolTableRecord");
        w.pair(100, "AcDbBlockTableRecord");
        w.pair(2, name);
        w.pair(340, name[1] == 'M' ? ids.msLayout : ids.psLayout);
    }
    for (auto& [name, handle] : blockRecords) {
        w.pair(0, "BLOCK_RECORD");
        w.pair(5, handle);
        w.pair(330, ids.brTable);
        w.pair(100, "AcDbSymbolTableRecord");
        w.pair(100, "AcDbBlockTableRecord");
        w.text(2, name);
        w.pair(340, "0");
    }
    w.pair(0, "ENDTAB");
    w.pair(0, "ENDSEC");
}

void blockBegin(Writer& w, const std::string& name, const std::string& record, Point base, int flags,
                bool paper) {
    w.pair(0, "BLOCK");
    w.pair(5, w.newHandle());
    w.pair(330, record);
    w.pair(100, "AcDbEntity");
    if (paper) w.pair(67, 1);
    w.pair(8, "0");
    w.pair(100, "AcDbBlockBegin");
    w.text(2, name);
    w.pair(70, flags);
    w.point(10, base);
    w.text(3, name);
    w.pair(1, "");
}
void blockEnd(Writer& w, const std::string& record, bool paper) {
    w.pair(0, "ENDBLK");
    w.pair(5, w.newHandle());
    w.pair(330, record);
    w.pair(100, "AcDbEntity");
    if (paper) w.pair(67, 1);
    w.pair(8, "0");
    w.pair(100, "AcDbBlockEnd");
}

void layoutObject(Writer& w, const std::string& handle, const std::string& owner, const char* name, int tab,
                  const std::string& record) {
    w.pair(0, "LAYOUT");
    w.pair(5, handle);
    w.pair(330, owner);
    w.pair(100, "AcDbPlotSettings");
    w.pair(1, "");
    w.pair(2, "none_device");
    w.pair(4, "ISO_A3_(420.00_x_297.00_MM)");
    w.pair(6, "");
    for (int c : {40, 41, 42, 43}) w.real(c, 7.5);
    w.real(44, 420);
    w.real(45, 297);
    for (int c : {46, 47, 48, 49, 140, 141}) w.real(c, 0);
    w.real(142, 1);
    w.real(143, 1);
    w.pair(70, tab == 0 ? 1024 : 0);
    w.pair(72, 1);
    w.pair(73, 1);
    w.pair(74, 5);
    w.pair(7, "");
    w.pair(75, 16);
    w.pair(76, 0);
    w.pair(77, 2);
    w.pair(78, 300);
    w.real(147, 1);
    w.real(148, 0);
    w.real(149, 0);
    w.pair(100, "AcDbLayout");
    w.pair(1, name);
    w.pair(70, 1);
    w.pair(71, tab);
    w.point(10, {0, 0, 0}, false);
    w.point(11, {420, 297, 0}, false);
    w.point(12, {0, 0, 0});
    w.point(14, {1e20, 1e20, 1e20});
    w.point(15, {-1e20, -1e20, -1e20});
    w.real(146, 0);
    w.point(13, {0, 0, 0});
    w.point(16, {1, 0, 0});
    w.point(17, {0, 1, 0});
    w.pair(76, 1);
    w.pair(330, record);
}

}  // namespace

std::string write(const Document& doc) {
    const auto& s = doc.state();
    Writer w(doc, s.nextHandle);
    Ids ids;
    for (std::string* h :
         {&ids.vportTable, &ids.ltypeTable, &ids.layerTable, &ids.styleTable, &ids.viewTable, &ids.ucsTable,
          &ids.appidTable, &ids.dimTable, &ids.brTable, &ids.msRecord, &ids.psRecord, &ids.root,
          &ids.groupDict, &ids.layoutDict, &ids.msLayout, &ids.psLayout})
        *h = w.newHandle();

    // Block records: block drawings, then one "*D" block per dimension.
    std::vector<std::pair<std::string, std::string>> records;
    for (auto& b : s.blocks) records.push_back({b->name, w.newHandle()});
    std::vector<AnonBlock> anon;
    int dimNo = 1;
    for (auto& e : s.entities)
        if (auto d = dynamic_cast<const Dimension*>(e.get())) {
            AnonBlock a{"*D" + std::to_string(dimNo++), w.newHandle(), d};
            records.push_back({a.name, a.record});
            w.dimBlocks[d] = a.name;
            anon.push_back(a);
        }

    // Body first: the header needs the final handle seed.
    Writer body(doc, 0);
    std::swap(body.next, w.next);
    body.dimBlocks = w.dimBlocks;
    tables(body, doc, ids, records);

    body.pair(0, "SECTION");
    body.pair(2, "BLOCKS");
    blockBegin(body, "*Model_Space", ids.msRecord, {0, 0, 0}, 0, false);
    blockEnd(body, ids.msRecord, false);
    blockBegin(body, "*Paper_Space", ids.psRecord, {0, 0, 0}, 0, true);
    blockEnd(body, ids.psRecord, true);
    for (size_t i = 0; i < s.blocks.size(); ++i) {
        auto& b = s.blocks[i];
        const std::string& rec = records[i].second;
        blockBegin(body, b->name, rec, b->base, 0, false);
        body.owner = rec;
        for (auto& e : b->entities) body.entity(*e);
        blockEnd(body, rec, false);
    }
    for (auto& a : anon) {
        blockBegin(body, a.name, a.record, {0, 0, 0}, 1, false);
        body.owner = a.record;
        for (auto& e : a.dim->Geometry()) body.entity(*e);
        blockEnd(body, a.record, false);
    }
    body.pair(0, "ENDSEC");

    body.pair(0, "SECTION");
    body.pair(2, "ENTITIES");
    body.owner = ids.msRecord;
    for (auto& e : s.entities) body.entity(*e);
    body.pair(0, "ENDSEC");

    body.pair(0, "SECTION");
    body.pair(2, "OBJECTS");
    body.pair(0, "DICTIONARY");
    body.pair(5, ids.root);
    body.pair(330, "0");
    body.pair(100, "AcDbDictionary");
    body.pair(281, 1);
    body.pair(3, "ACAD_GROUP");
    body.pair(350, ids.groupDict);
    body.pair(3, "ACAD_LAYOUT");
    body.pair(350, ids.layoutDict);

    // Groups with no member left carry nothing: they are not written.
    std::vector<std::pair<const Group*, std::vector<std::string>>> groups;
    for (auto& g : s.groups) {
        std::vector<std::string> members;
        for (auto& e : TableAccess::members(*g))
            if (e->Document() == &doc && !e->Handle().empty()) members.push_back(e->Handle());
        if (!members.empty()) groups.push_back({g.get(), std::move(members)});
    }
    std::vector<std::string> groupHandles;
    for (size_t i = 0; i < groups.size(); ++i) groupHandles.push_back(body.newHandle());
    body.pair(0, "DICTIONARY");
    body.pair(5, ids.groupDict);
    body.pair(330, ids.root);
    body.pair(100, "AcDbDictionary");
    body.pair(281, 1);
    for (size_t i = 0; i < groups.size(); ++i) {
        body.text(3, groups[i].first->Name());
        body.pair(350, groupHandles[i]);
    }
    body.pair(0, "DICTIONARY");
    body.pair(5, ids.layoutDict);
    body.pair(330, ids.root);
    body.pair(100, "AcDbDictionary");
    body.pair(281, 1);
    body.pair(3, "Layout1");
    body.pair(350, ids.psLayout);
    body.pair(3, "Model");
    body.pair(350, ids.msLayout);
    for (size_t i = 0; i < groups.size(); ++i) {
        body.pair(0, "GROUP");
        body.pair(5, groupHandles[i]);
        body.pair(102, "{ACAD_REACTORS");
        body.pair(330, ids.groupDict);
        body.pair(102, "}");
        body.pair(330, ids.groupDict);
        body.pair(100, "AcDbGroup");
        body.pair(300, "");
        body.pair(70, 0);
        body.pair(71, 1);
        for (auto& h : groups[i].second) body.pair(340, h);
    }
    layoutObject(body, ids.msLayout, ids.layoutDict, "Model", 0, ids.msRecord);
    layoutObject(body, ids.psLayout, ids.layoutDict, "Layout1", 1, ids.psRecord);
    body.pair(0, "ENDSEC");
    body.pair(0, "EOF");

    Writer head(doc, 0);
    header(head, doc, body.next);
    head.pair(0, "SECTION");
    head.pair(2, "CLASSES");
    head.pair(0, "ENDSEC");
    head.out += body.out;
    return std::move(head.out);
}

}  // namespace acad::dxf
