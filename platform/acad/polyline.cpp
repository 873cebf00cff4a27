/*
 * Models the plane polylines of both kinds over one shared vertex list, each vertex holding a
 * place, a bulge and start and end widths: the POLYLINE, with its VERTEX and SEQEND records, and
 * the LWPOLYLINE, with every vertex in one record. Edits go through PolylineBase, which calls
 * check() or checkIndex() before changing anything and touch() after. eachSpan walks the drawn
 * segments for both primitives and extents. Reading builds the vertex list from the file's group
 * codes and ends with fromMirroredPlane; writing emits each kind's codes, and a Polyline takes one
 * extra handle per vertex plus one for SEQEND.
 */
#include <algorithm>
#include <cmath>

#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"

namespace acad {

void PolylineBase::refuseIndex(int index) const {
    check();
    // Called for an index out of range; the message names that index.
    throw Error("Índice de vértice fuera de rango: " + std::to_string(index), errors::kInvalidArgument);
}
bool PolylineBase::Closed() const {
    check();
    return closed_;
}
void PolylineBase::Closed(bool closed) {
    check();
    // Setting what it already is changes nothing: the drawing stays saved
    // (the outline pick closes a polyline that may be closed already).
    if (closed == closed_) return;
    closed_ = closed;
    touch();
}
int PolylineBase::NumberOfVertices() const {
    check();
    return static_cast<int>(vertices_.size());
}
void PolylineBase::SetBulge(int index, double bulge) {
    checkIndex(index);
    // The bulge must pass limits::coordinate; when it does not, the vertex keeps its old bulge and
    // the drawing is not touched.
    if (!limits::coordinate(bulge)) throw Error("Curvatura no válida", errors::kInvalidArgument);
    vertices_[index].bulge = bulge;
    touch();
}
void PolylineBase::GetWidth(int index, double& startWidth, double& endWidth) const {
    checkIndex(index);
    startWidth = vertices_[index].startWidth;
    endWidth = vertices_[index].endWidth;
}
void PolylineBase::SetWidth(int index, double startWidth, double endWidth) {
    checkIndex(index);
    if (!limits::width(startWidth) || !limits::width(endWidth))
        throw Error("Anchura no válida", errors::kInvalidArgument);
    vertices_[index].startWidth = startWidth;
    vertices_[index].endWidth = endWidth;
    touch();
}
double PolylineBase::ConstantWidth() const {
    check();
    return constantWidth_;
}
void PolylineBase::ConstantWidth(double width) {
    check();
    if (!limits::width(width)) throw Error("Anchura no válida", errors::kInvalidArgument);
    constantWidth_ = width;
    // Overwrites every vertex's start and end widths, so any earlier per-vertex widths are lost.
    for (auto& v : vertices_) v.startWidth = v.endWidth = width;
    touch();
}

// Calls F(a, b) with the vertices of each drawn segment (a's bulge makes
// it an arc), leaving out those of no length in the plan; false when there
// is none (every vertex on one point).
template <class F>
bool PolylineBase::eachSpan(F&& f) const {
    size_t n = vertices_.size();
    // A closed polyline has n spans, the last one from the final vertex back to the first; an open
    // one has n - 1, and an empty one has none. Example: three closed vertices give 0-1, 1-2 and
    // 2-0.
    size_t segs = closed_ ? n : (n ? n - 1 : 0);
    bool any = false;
    for (size_t i = 0; i < segs; ++i) {
        const Vertex& a = vertices_[i];
        const Vertex& b = vertices_[i + 1 < n ? i + 1 : 0];
        if (geom::samePlace(a.p, b.p)) continue;
        f(a, b);
        any = true;
    }
    return any;
}
void PolylineBase::primitives(std::vector<geom::Prim>& out, bool) const {
    // Polylines are never extended.
    eachSpan([&](const Vertex& a, const Vertex& b) { out.push_back(geom::Prim::bulged(a.p, b.p, a.bulge)); });
    // When every span is skipped, a zero-length segment at the first vertex still gives a
    // one-point polyline a primitive.
    if (out.empty() && !vertices_.empty()) out.push_back(geom::Prim::segment(vertices_[0].p, vertices_[0].p));
}
// Asked of every polyline on each save: measured without a list.
bool PolylineBase::GetBoundingBox(Point& mn, Point& mx) const {
    bool any = false;
    // In a tilted plane each span is measured through extendInPlane, with the vertices'
    // coordinates taken in that plane.
    if (const Point* n = tiltedPlane()) {
        eachSpan([&](const Vertex& a, const Vertex& b) {
            geom::Prim span = geom::Prim::bulged(a.p, b.p, a.bulge);
            span.c.z = a.p.z;  // an arc's centre at the polyline's elevation
            geom::extendInPlane(*n, span, mn, mx, any);
        });
        // If every vertex sits on one point, the extents are that point brought out of the plane.
        if (!any && !vertices_.empty()) geom::extendPoint(geom::fromPlane(*n, vertices_[0].p), mn, mx, any);
        return any;
    }
    eachSpan([&](const Vertex& a, const Vertex& b) { geom::extendBulged(a.p, b.p, a.bulge, mn, mx, any); });
    if (!any && !vertices_.empty()) geom::extendPoint(vertices_[0].p, mn, mx, any);
    return any;
}
bool PolylineBase::planeElevation(double& z) const {
    // The elevation is the first vertex's z, or 0 when there are no vertices; the result is true
    // in every case.
    z = vertices_.empty() ? 0 : vertices_[0].p.z;
    return true;
}
bool PolylineBase::withinLimits() const {
    if (!Entity::withinLimits() || vertices_.size() > limits::kMostVertices || !limits::width(constantWidth_))
        return false;
    for (auto& v : vertices_)
        if (!limits::point(v.p) || !limits::coordinate(v.bulge) || !limits::width(v.startWidth) ||
            !limits::width(v.endWidth))
            return false;
    return true;
}
void PolylineBase::transformBy(const geom::Xform& x) {
    for (auto& v : vertices_) {
        v.p = x.apply(v.p);
        // A mirror reverses the turn of each arc, so the bulge changes sign. The widths are left
        // as they were.
        if (x.mirrors()) v.bulge = -v.bulge;
    }
}

// Both kinds pass vertices as a flat list: x,y,z triples (STRIDE 3) or x,y
// pairs (STRIDE 2, the polyline's elevation kept). Bulges and widths stay
// with the vertex index.
DoubleList PolylineBase::flatCoordinates(size_t stride) const {
    check();
    DoubleList r;
    r.reserve(vertices_.size() * stride);
    for (auto& v : vertices_) {
        r.push_back(v.p.x);
        r.push_back(v.p.y);
        if (stride == 3) r.push_back(v.p.z);
    }
    return r;
}
void PolylineBase::setFlatCoordinates(const DoubleList& list, size_t stride) {
    check();
    // A list shorter than one vertex, or not a whole number of vertices, is refused; for example,
    // 7 numbers at stride 3.
    if (list.size() < stride || list.size() % stride != 0)
        throw Error("Lista de vértices no válida", errors::kInvalidArgument);
    // A list no drawing file may hold is refused whole.
    if (list.size() / stride > limits::kMostVertices)
        throw Error(
            "Demasiados vértices: una polilínea tiene a lo sumo " + std::to_string(limits::kMostVertices),
            errors::kInvalidArgument);
    // Every number is checked before anything changes, so a refusal leaves the vertices as they
    // were.
    for (double d : list) checkCoordinate(d);
    std::vector<Vertex> v(list.size() / stride);
    // At stride 2 every new vertex takes the current first vertex's z, or 0 when the polyline is
    // empty.
    const double z = vertices_.empty() ? 0 : vertices_[0].p.z;
    for (size_t i = 0; i < v.size(); ++i) {
        v[i].p = {list[stride * i], list[stride * i + 1], stride == 3 ? list[stride * i + 2] : z};
        // New vertices take bulges and widths from the old ones by index; those beyond the old
        // count keep a fresh Vertex's values. Example: going from 3 vertices to 5, the first 3
        // keep theirs.
        if (i < vertices_.size()) {
            v[i].bulge = vertices_[i].bulge;
            v[i].startWidth = vertices_[i].startWidth;
            v[i].endWidth = vertices_[i].endWidth;
        }
    }
    vertices_ = std::move(v);
    touch();
}

DoubleList Polyline::Coordinates() const { return flatCoordinates(3); }
void Polyline::Coordinates(const DoubleList& xyz) { setFlatCoordinates(xyz, 3); }
EntityPtr Polyline::clone() const { return std::make_shared<Polyline>(*this); }
// Counts one handle for each VERTEX and one for SEQEND, on top of the entity's own.
size_t Polyline::handlesOnSave() const { return Entity::handlesOnSave() + vertices_.size() + 1; }
void Polyline::writeDxf(dxf::Writer& w) const {
    w.head(*this, "POLYLINE");
    // The polyline's own handle, taken right after head(), becomes the owner (code 330) of every
    // VERTEX and of the SEQEND.
    std::string self = w.lastHandle();
    std::string layer = common_.layer;
    w.pair(100, "AcDb2dPolyline");
    w.pair(66, 1);
    // Point 10 carries only the elevation, the first vertex's z; each vertex's own place follows
    // in its VERTEX.
    w.point(10, {0, 0, vertices_.empty() ? 0 : vertices_[0].p.z});
    if (double t = keptThickness()) w.real(39, t);
    w.pair(70, closed_ ? 1 : 0);
    if (constantWidth_ != 0) {
        w.real(40, constantWidth_);
        w.real(41, constantWidth_);
    }
    if (const Point* x = tiltedPlane()) w.point(210, *x);
    w.tail();
    // What every vertex repeats, made once.
    const std::string same = "330\n" + self + "\n100\nAcDbEntity\n  8\n" + w.value(layer) +
                             "\n100\nAcDbVertex\n100\nAcDb2dVertex\n";
    for (auto& v : vertices_) {
        w.raw("  0\nVERTEX\n");
        // Each vertex gets a new handle of its own; flag 70 is written as 0 for every vertex.
        w.pairNewHandle(5);
        w.raw(same);
        w.point(10, v.p);
        if (v.startWidth != 0) w.real(40, v.startWidth);
        if (v.endWidth != 0) w.real(41, v.endWidth);
        if (v.bulge != 0) w.real(42, v.bulge);
        w.raw(" 70\n0\n");
    }
    // SEQEND closes the sequence with its own new handle, owned by the polyline and on its layer.
    w.pair(0, "SEQEND");
    w.pair(5, w.newHandle());
    w.pair(330, self);
    w.pair(100, "AcDbEntity");
    w.text(8, layer);
}

DoubleList LWPolyline::Coordinates() const { return flatCoordinates(2); }
void LWPolyline::Coordinates(const DoubleList& xy) { setFlatCoordinates(xy, 2); }
EntityPtr LWPolyline::clone() const { return std::make_shared<LWPolyline>(*this); }
EntityPtr Polyline::readDxf(dxf::Reading& in) {
    using Record = dxf::Reading::Record;
    const Record& r = in.record();
    const size_t line = in.line();
    long flags = in.intOf(r, 70, 0);
    auto e = std::make_shared<Polyline>();
    e->closed_ = (flags & 1) != 0;
    // Codes 40 and 41 give the widths of vertices that have none of their own, taken as absolute
    // values.
    double w0 = std::fabs(in.realOf(r, 40, 0)), w1 = std::fabs(in.realOf(r, 41, 0));
    double z = in.pointOf(r, 10).z;
    // Any of flags 8, 16 or 64 sends the record and its vertices unchanged to keepAsRead.
    bool plane = !(flags & (8 | 16 | 64));
    std::vector<std::pair<std::string, Record>> subs;
    Record& vr = in.vertexRoom();
    // Vertices gather in room used again, then go to the polyline in one
    // allocation of their size.
    auto& vertices = in.verticesRoom();
    vertices.clear();
    // Vertices follow until SEQEND.
    for (;;) {
        dxf::Reading::Pair p = in.nextName();
        std::string_view v = io::trim(p.value);
        if (v == "SEQEND") {
            in.nextRecord(in.skippedRoom());
            if (!plane) subs.push_back({"SEQEND", in.skippedRoom()});
            break;
        }
        if (v != "VERTEX")
            in.fail(p.line,
                    "se esperaba VERTEX o SEQEND en la polilínea de la línea " + std::to_string(line));
        in.nextRecord(vr);
        // Vertices kept as read count toward the same limit as plane ones; reaching kMostVertices
        // fails the read.
        if (vertices.size() + subs.size() >= limits::kMostVertices) in.fail(p.line, "demasiados vértices");
        if (!plane) {
            subs.push_back({"VERTEX", std::move(vr)});
            continue;
        }
        long vf = in.intOf(vr, 70, 0);
        if (vf & 16) continue;  // spline frame point
        Vertex vx;
        vx.p = in.pointOf(vr, 10);
        // Each plane vertex takes the elevation from the polyline's point 10.
        if (!(flags & 8)) vx.p.z = z;
        vx.startWidth = std::fabs(in.realOf(vr, 40, w0));
        vx.endWidth = std::fabs(in.realOf(vr, 41, w1));
        vx.bulge = in.realOf(vr, 42, 0);
        vertices.push_back(vx);
    }
    // 3D polylines, meshes and polyface meshes are not plane polylines:
    // they are kept as read.
    if (!plane) return in.keepAsRead("POLYLINE", r, subs);
    // A polyline with no vertex left yields no entity.
    if (vertices.empty()) return nullptr;
    e->vertices_.assign(vertices.begin(), vertices.end());
    // A constant width is recorded only when both default widths are equal and positive.
    if (w0 == w1 && w0 > 0) e->constantWidth_ = w0;
    e->fromMirroredPlane(in);
    return e;
}

void LWPolyline::writeDxf(dxf::Writer& w) const {
    w.head(*this, "LWPOLYLINE");
    w.pair(100, "AcDbPolyline");
    // Code 90 is the vertex count, and the reader checks it against the number of code 10 points.
    w.pair(90, static_cast<int>(vertices_.size()));
    w.pair(70, closed_ ? 1 : 0);
    if (constantWidth_ != 0) w.real(43, constantWidth_);
    // The elevation (code 38) comes from the first vertex and is written only when it is not zero.
    if (!vertices_.empty() && vertices_[0].p.z != 0) w.real(38, vertices_[0].p.z);
    if (double t = keptThickness()) w.real(39, t);
    for (auto& v : vertices_) {
        w.point(10, v.p, false);
        // Per-vertex widths are written only when there is no constant width, and then both are
        // written even if one is zero.
        if (constantWidth_ == 0 && (v.startWidth != 0 || v.endWidth != 0)) {
            w.real(40, v.startWidth);
            w.real(41, v.endWidth);
        }
        if (v.bulge != 0) w.real(42, v.bulge);
    }
    if (const Point* x = tiltedPlane()) w.point(210, *x);
}

// Reads the Entity's version_ counter through the base class.
unsigned long changeStamp(const PolylineBase& pl) { return static_cast<const Entity&>(pl).version_; }

EntityPtr LWPolyline::readDxf(dxf::Reading& in) {
    const auto& r = in.record();
    const size_t line = in.line();
    auto e = std::make_shared<LWPolyline>();
    // The default of -1 means no count was declared. Any other value must lie between 0 and
    // kMostVertices.
    long declared = in.intOf(r, 90, -1);
    if (declared < -1 || declared > static_cast<long>(limits::kMostVertices))
        in.fail(line, "número de vértices no válido: " + std::to_string(declared));
    double z = in.realOf(r, 38, 0);
    size_t points = 0;
    // Counts the code 10 points first so the reservation matches them, capped at the limit.
    for (auto& p : r) points += p.code == 10;
    e->vertices_.reserve(std::min(points, limits::kMostVertices));
    // Each code 10 starts a vertex, and the 20, 40, 41 and 42 codes after it fill that latest
    // vertex; those before any 10 are dropped.
    for (auto& p : r) {
        switch (p.code) {
            case 10:
                if (e->vertices_.size() >= limits::kMostVertices) in.fail(p.line, "demasiados vértices");
                e->vertices_.push_back({});
                e->vertices_.back().p = {in.real(p), 0, z};
                break;
            case 20:
                if (!e->vertices_.empty()) e->vertices_.back().p.y = in.real(p);
                break;
            case 40:
                if (!e->vertices_.empty()) e->vertices_.back().startWidth = std::fabs(in.real(p));
                break;
            case 41:
                if (!e->vertices_.empty()) e->vertices_.back().endWidth = std::fabs(in.real(p));
                break;
            case 42:
                if (!e->vertices_.empty()) e->vertices_.back().bulge = in.real(p);
                break;
            case 43:
                e->constantWidth_ = std::fabs(in.real(p));
                break;
            case 70:
                e->closed_ = (in.integer(p) & 1) != 0;
                break;
            default:
                break;
        }
    }
    // A declared count must match the points found; for example, declaring 4 with only 3 points
    // fails.
    if (declared >= 0 && static_cast<size_t>(declared) != e->vertices_.size())
        in.fail(line, "la polilínea declara " + std::to_string(declared) + " vértices y tiene " +
                          std::to_string(e->vertices_.size()));
    if (e->vertices_.empty()) return nullptr;
    // A constant width fills in the vertices that have neither a start nor an end width of their
    // own.
    if (e->constantWidth_ > 0)
        for (auto& v : e->vertices_)
            if (v.startWidth == 0 && v.endWidth == 0) v.startWidth = v.endWidth = e->constantWidth_;
    e->fromMirroredPlane(in);
    return e;
}

}  // namespace acad
