// Entities of kinds the host does not model, kept as read and written back.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"
#include "platform/acad/state.h"

namespace acad {

namespace {

// Kinds placed by an insertion point and the U and V vectors of one pixel,
// with their size (13) and clip boundary (14) in the picture's own pixels.
bool isRaster(const std::string& type) { return type == "WIPEOUT" || type == "IMAGE"; }

// Codes whose X value (with Y at +10, Z at +20) is a direction, not a place.
bool isVector(const std::string& type, int code) {
    if (type == "ELLIPSE" || type == "XLINE") return code == 11;
    if (type == "SPLINE") return code == 12 || code == 13;
    if (isRaster(type)) return code == 11 || code == 12;
    if (type == "MLINE") return code == 12 || code == 13;  // a segment's direction and its miter
    return false;
}

// Each point-like X value of R with its Y and Z, given to F (by reference);
// a picture's pixel values are not places in the drawing.
template <class F>
void eachPoint(KeptEntity::Record& r, const std::string& type, F&& f) {
    auto& p = r.pairs;
    for (size_t i = 0; i < p.size(); ++i) {
        int c = p[i].first;
        if (c < 10 || c > 18) continue;
        if ((c == 13 || c == 14) && isRaster(type)) continue;
        std::string* y = nullptr;
        std::string* z = nullptr;
        if (i + 1 < p.size() && p[i + 1].first == c + 10) y = &p[i + 1].second;
        if (y && i + 2 < p.size() && p[i + 2].first == c + 20) z = &p[i + 2].second;
        if (y) f(c, p[i].second, *y, z);
    }
}

double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// What a multileader's value of code C is, by where it stands: outside its
// context data only a block's scale (10), in it the content's places and
// directions, each leader's landing point and dogleg, and each leader
// line's vertices and breaks.
enum class Role { none, place, direction };
Role multileaderRole(int section, int c) {
    enum { own, context, leader, line };
    if (section == own) return Role::none;
    if (section == context) {
        if (c == 10 || c == 12 || c == 15 || c == 110) return Role::place;
        if (c == 11 || c == 13 || c == 14 || c == 111 || c == 112) return Role::direction;
        return Role::none;  // 16: the block's scale
    }
    if (section == leader && c == 11) return Role::direction;
    return c >= 10 && c <= 13 ? Role::place : Role::none;
}

// Each place and direction of a multileader's record R, given to F with
// its role, X and Y (by reference).
template <class F>
void eachMultileaderPoint(KeptEntity::Record& r, F&& f) {
    auto& p = r.pairs;
    int section = 0;  // as multileaderRole() numbers them
    for (size_t i = 0; i < p.size(); ++i) {
        const int c = p[i].first;
        if (c == 300) section = 1;
        if (c == 301) section = 0;
        if (c == 302 && section == 1) section = 2;
        if (c == 303 && section == 2) section = 1;
        if (c == 304 && section == 2) section = 3;
        if (c == 305 && section == 3) section = 2;
        if (!((c >= 10 && c <= 18) || (c >= 110 && c <= 112))) continue;
        if (i + 1 >= p.size() || p[i + 1].first != c + 10) continue;
        const Role role = multileaderRole(section, c);
        if (role != Role::none) f(role, p[i].second, p[i + 1].second);
    }
}

}  // namespace

std::string KeptEntity::ObjectName() const {
    std::string name;
    if (!records_.empty())
        for (auto& [c, v] : records_[0].pairs)
            if (c == 100 && v != "AcDbEntity") name = v;
    return name.empty() ? "AcDb" + DxfName() : name;
}

const std::string& KeptEntity::DxfName() const {
    static const std::string none;
    return records_.empty() ? none : records_[0].type;
}

// Numbers are kept as read, within what a file holds; texts are written in
// the code page, where a character may take several bytes.
bool KeptEntity::withinLimits() const { return Entity::withinLimits() && textsFit(); }
bool KeptEntity::textsFit() const {
    for (auto& r : records_)
        for (auto& [c, v] : r.pairs)
            if (dxf::isTextCode(c) && !dxf::fitsLine(v, common_.doc)) return false;
    return true;
}
bool KeptEntity::GetBoundingBox(Point& mn, Point& mx) const {
    const std::string& type = DxfName();
    if (type == "XLINE") return false;
    bool any = false;
    Point centre;
    if (isRaster(type) && !records_.empty()) {
        // The frame: from the insertion point along U and V by the size in
        // pixels.
        Point at, u, v, size;
        auto r = records_[0];
        eachPoint(r, type, [&](int code, std::string& xs, std::string& ys, std::string*) {
            Point p{number(xs), number(ys), 0};
            if (code == 10) at = p;
            if (code == 11) u = p;
            if (code == 12) v = p;
        });
        auto& p = r.pairs;
        for (size_t i = 0; i + 1 < p.size(); ++i)
            if (p[i].first == 13 && p[i + 1].first == 23)
                size = {number(p[i].second), number(p[i + 1].second), 0};
        for (double i : {0.0, 1.0})
            for (double j : {0.0, 1.0})
                geom::extendPoint({at.x + i * size.x * u.x + j * size.y * v.x,
                                   at.y + i * size.x * u.y + j * size.y * v.y, 0},
                                  mn, mx, any);
        return any;
    }
    if (type == "MULTILEADER" && !records_.empty()) {
        auto r = records_[0];
        eachMultileaderPoint(r, [&](Role role, std::string& xs, std::string& ys) {
            if (role == Role::place) geom::extendPoint({number(xs), number(ys), 0}, mn, mx, any);
        });
        return any;
    }
    for (auto r : records_) {
        eachPoint(r, type, [&](int code, std::string& xs, std::string& ys, std::string*) {
            Point p{number(xs), number(ys), 0};
            if (type == "ELLIPSE" && code == 10) centre = p;
            if (type == "ELLIPSE" && code == 11) {
                double a = geom::len(p);
                geom::extendPoint({centre.x - a, centre.y - a, 0}, mn, mx, any);
                geom::extendPoint({centre.x + a, centre.y + a, 0}, mn, mx, any);
                return;
            }
            if (!isVector(type, code)) geom::extendPoint(p, mn, mx, any);
        });
    }
    return any;
}

EntityPtr KeptEntity::clone() const { return std::make_shared<KeptEntity>(*this); }

// Places and directions move with the entity; angles and other values stay.
void KeptEntity::transformBy(const geom::Xform& x) { transformKept(records_, DxfName(), x); }

void transformKept(std::vector<KeptEntity::Record>& records, const std::string& type, const geom::Xform& x) {
    for (auto& r : records) {
        if (type == "MULTILEADER") {
            eachMultileaderPoint(r, [&](Role role, std::string& xs, std::string& ys) {
                Point p{number(xs), number(ys), 0};
                Point q = role == Role::direction ? x.applyDir(p) : x.apply(p);
                xs = dxf::realText(q.x);
                ys = dxf::realText(q.y);
            });
            continue;
        }
        eachPoint(r, type, [&](int code, std::string& xs, std::string& ys, std::string*) {
            Point p{number(xs), number(ys), 0};
            Point q = isVector(type, code) ? x.applyDir(p) : x.apply(p);
            xs = dxf::realText(q.x);
            ys = dxf::realText(q.y);
        });
        // A multiline's width (its scale of the style's offsets) and the
        // lengths along its elements (41, 42: from each vertex, and of
        // breaks) scale with it.
        if (type == "MLINE" && x.scale() != 1) {
            const double k = x.scale();
            for (auto& [c, v] : r.pairs)
                if (c >= 40 && c <= 42) v = dxf::realText(number(v) * k);
        }
        // A leader's hook direction and its offsets to the annotation turn
        // with it (211-213, with their Y at 221-223).
        if (type != "LEADER") continue;
        auto& p = r.pairs;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            const int c = p[i].first;
            if (c < 211 || c > 213 || p[i + 1].first != c + 10) continue;
            const Point q = x.applyDir({number(p[i].second), number(p[i + 1].second), 0});
            p[i].second = dxf::realText(q.x);
            p[i + 1].second = dxf::realText(q.y);
        }
    }
}

size_t KeptEntity::handlesOnSave() const {
    return records_.empty() ? 0 : Entity::handlesOnSave() + records_.size() - 1;
}
void KeptEntity::writeDxf(dxf::Writer& w) const {
    if (records_.empty()) return;
    w.head(*this, records_[0].type.c_str());
    const std::string self = w.lastHandle();
    for (size_t k = 0; k < records_.size(); ++k) {
        const Record& r = records_[k];
        if (k > 0) {
            if (k == 1) w.tail();
            w.pair(0, r.type);
            w.pair(5, w.newHandle());
            w.pair(330, self);
        }
        size_t link = 0;    // the next of OBJECTLINKS_
        size_t record = 0;  // the next of RECORDLINKS_
        for (size_t n = 0; n < r.pairs.size(); ++n) {
            const auto& [c, v] = r.pairs[n];
            if (k == 0 && link < objectLinks_.size() && objectLinks_[link].first == n) {
                // A link to an object kept: where it is written, or none.
                const uint32_t object = objectLinks_[link++].second;
                const auto* handles = w.objectHandles;
                w.pair(c, handles && object < handles->size() && !(*handles)[object].empty()
                              ? (*handles)[object]
                              : std::string("0"));
            } else if (k == 0 && record < recordLinks_.size() && recordLinks_[record].pair == n) {
                // A link to a table record or block: the one of its name
                // written, or none.
                const RecordLink& l = recordLinks_[record++];
                const std::string* h = w.recordHandle ? w.recordHandle(l.to, l.name) : nullptr;
                w.pair(c, h ? *h : std::string("0"));
            } else if (k == 0 && c == 360 && w.imageReactors && w.imageReactors->count(this)) {
                w.pair(360, w.imageReactors->at(this));  // an image's reactor, made for this save
            } else if (k > 0 && c == 8) {
                w.text(8, common_.layer);
            } else if (c == 2 && picture_) {
                const std::string* block = w.dimBlock(this);
                w.text(2, block ? *block : v);
            } else if (dxf::isTextCode(c)) {
                w.text(c, v);
            } else {
                w.pair(c, v);
            }
        }
    }
}
// The dimension style of a dimension, tolerance or leader, the text style
// of an attribute or its definition.
void KeptEntity::styleNames(const std::function<void(std::string& name, bool dimStyle)>& f) {
    const std::string type = DxfName();
    for (auto& [c, v] : records_[0].pairs) {
        if (c == 3 && (type == "DIMENSION" || type == "TOLERANCE" || type == "LEADER")) f(v, true);
        if (c == 7 && (type == "ATTDEF" || type == "ATTRIB")) f(v, false);
    }
}

}  // namespace acad

namespace acad {

void ModelSpace::forgetKept(Document& src) {
    auto& s = src.state();
    auto strip = [](const EntityPtr& e) {
        e->common_.kept = nullptr;
        if (auto h = dynamic_cast<Hatch*>(e.get())) h->tail_.clear();
        if (auto r = dynamic_cast<BlockReference*>(e.get())) {
            r->array_.clear();
            r->columns_ = r->rows_ = 1;
            r->columnSpacing_ = r->rowSpacing_ = 0;
            r->attributes_.clear();
        }
    };
    for (auto& e : s.entities) strip(e);
    for (auto& b : s.blocks)
        for (auto& e : b->entities) strip(e);
    // Kept entities that link to objects of their file (a multiline to its
    // style) cannot come into a drawing that has not those objects.
    auto linked = [](const EntityPtr& e) {
        auto k = dynamic_cast<const KeptEntity*>(e.get());
        return k && !k->objectLinks_.empty();
    };
    std::erase_if(s.entities, linked);
    for (auto& b : s.blocks) std::erase_if(b->entities, linked);
    for (auto& l : s.layers) {
        l->kept_ = nullptr;
        l->off_ = false;
        l->flags_ = 0;
    }
    for (auto& t : s.textStyles) t->kept_ = nullptr;
    for (auto& lt : s.linetypes) {
        lt->elements_.clear();
        lt->elementStyles_.clear();
        lt->length_ = -1;
        lt->xdata_.clear();
    }
}

const std::map<std::string, size_t>& Document::DroppedOnSave() const { return s_->dropped; }

std::string Document::DroppedOnSaveText() const {
    if (s_->dropped.empty()) return {};
    std::string t = "El dibujo contiene elementos que este programa no puede conservar:";
    for (auto& [kind, n] : s_->dropped) t += "\n- " + kind + ": " + std::to_string(n);
    t += "\nSi lo guarda, se perderán.";
    return t;
}

// An R12 viewport keeps its view in the extended data "MVIEW" of ACAD:
// given the codes later readers look for, the extended data staying
// as read. A viewport with a view of its own, or without one whole,
// stays as it is.
void KeptEntity::readR12View() {
    auto& pairs = records_[0].pairs;
    const KeptProps* k = common_.kept.get();
    if (!k || std::any_of(pairs.begin(), pairs.end(), [](auto& p) { return p.first == 12; })) return;
    // The values of the list after "MVIEW", in order: version, target,
    // direction, twist, height, centre, lens, clips, view mode, circle
    // zoom, fast zoom, UCS icon, snap, grid, snap style and isopair,
    // snap angle, base and spacing, grid spacing, hidden in plot.
    static const int kinds[30] = {1070, 1010, 1020, 1030, 1010, 1020, 1030, 1040, 1040, 1040,
                                  1040, 1040, 1040, 1040, 1070, 1070, 1070, 1070, 1070, 1070,
                                  1070, 1070, 1040, 1040, 1040, 1040, 1040, 1040, 1040, 1070};
    std::vector<const std::string*> at;
    const auto& x = k->xdata;
    for (size_t i = 0; i + 2 < x.size(); ++i) {
        if (x[i] != std::pair<int, std::string>{1001, "ACAD"} || x[i + 1].first != 1000 ||
            x[i + 1].second != "MVIEW" || x[i + 2] != std::pair<int, std::string>{1002, "{"})
            continue;
        for (size_t j = i + 3; j < x.size() && at.size() < 30 && x[j].first == kinds[at.size()]; ++j)
            at.push_back(&x[j].second);
        break;
    }
    if (at.size() < 30) return;
    auto whole = [&](size_t i) { return std::atol(at[i]->c_str()); };
    const long status = (whole(14) & 31) | (whole(17) & 3) << 5 | (whole(16) != 0) << 7 |
                        (whole(18) != 0) << 8 | (whole(19) != 0) << 9 | (whole(20) != 0) << 10 |
                        (whole(29) != 0) << 11;
    const std::pair<int, size_t> codes[] = {{12, 9},  {22, 10}, {13, 23}, {23, 24}, {14, 25}, {24, 26},
                                            {15, 27}, {25, 28}, {16, 4},  {26, 5},  {36, 6},  {17, 1},
                                            {27, 2},  {37, 3},  {42, 11}, {43, 12}, {44, 13}, {45, 8},
                                            {50, 22}, {51, 7},  {72, 15}};
    for (auto [code, i] : codes) pairs.push_back({code, *at[i]});
    pairs.push_back({90, std::to_string(status)});
}

}  // namespace acad
