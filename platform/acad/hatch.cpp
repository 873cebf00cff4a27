/*
 * Keeps a hatch as loops of polyline vertices with bulges: each vertex's bulge shapes the segment
 * to the next vertex, and the last vertex joins the first. Loops come from boundary entities
 * through AppendOuterLoop or from a DXF record through readDxf. A loop read as edges keeps those
 * edges in edges_, which writeDxf writes back as read, while loops_ holds their approximation,
 * which bounds, distances and limit checks use. The pairs read after the loops stay in tail_ as
 * text; transformTail keeps them in step with the loops, and writeDxf writes them in place of its
 * defaults.
 */
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"
#include "platform/acad/state.h"

namespace acad {

const std::string& Hatch::PatternName() const {
    check();
    return pattern_;
}
int Hatch::PatternType() const {
    check();
    return patternType_;
}
bool Hatch::AssociativeHatch() const {
    check();
    return associative_;
}
int Hatch::NumberOfLoops() const {
    check();
    return static_cast<int>(loops_.size());
}
// Indexes loops_, so a loop read as edges comes back as its approximation, not as its edges.
const HatchLoop& Hatch::Loop(int index) const {
    check();
    if (index < 0 || index >= static_cast<int>(loops_.size()))
        throw Error("Índice de contorno fuera de rango");
    return loops_[index];
}

// Closed by its flag or by repeating its first vertex.
HatchLoop Hatch::loopOfPolyline(const PolylineBase& pl, double eps) {
    // Copies each vertex with its bulge. When there are more than two and the last lies within eps
    // of the first, the repeat is dropped: a square given as five points, the fifth on the first,
    // becomes four vertices and needs no closed flag.
    HatchLoop loop;
    loop.reserve(pl.vertices_.size());
    for (const auto& v : pl.vertices_) loop.push_back({v.p.x, v.p.y, v.bulge});
    bool repeated = loop.size() > 2 &&
                    geom::dist({loop.front().x, loop.front().y, 0}, {loop.back().x, loop.back().y, 0}) <= eps;
    if (repeated) loop.pop_back();
    if (!pl.Closed() && !repeated)
        throw Error("El contorno del sombreado no es cerrado", errors::kInvalidArgument, "AppendOuterLoop");
    // Fewer than two vertices, or two vertices joined by straight segments both ways, give no
    // area; two vertices with bulges, such as two half circles, are accepted.
    if (loop.size() < 2 || (loop.size() == 2 && loop[0].bulge == 0 && loop[1].bulge == 0))
        throw Error("El contorno del sombreado no encierra ninguna superficie", errors::kInvalidArgument,
                    "AppendOuterLoop");
    return loop;
}

namespace {

// A line or an arc, as its start, its end and the bulge between them.
struct Piece {
    Point a, b;
    double bulge;
};

// A chain of lines and arcs, each starting where the last one ended.
HatchLoop loopOfPieces(const std::vector<EntityPtr>& items, double eps) {
    // Pieces are used in the given order and never reordered; each may be reversed to start where
    // the last one ended. Items must not be empty, since pieces[0] is read without a check;
    // AppendOuterLoop rejects an empty boundary first.
    std::vector<Piece> pieces;
    for (auto& e : items) {
        if (auto l = std::dynamic_pointer_cast<Line>(e)) {
            pieces.push_back({l->StartPoint(), l->EndPoint(), 0});
        } else if (auto a = std::dynamic_pointer_cast<Arc>(e)) {
            // An arc runs counterclockwise from its start angle to its end, so its bulge is the
            // tangent of a quarter of that sweep: a quarter circle gives tan(π/8), about 0.414,
            // and a half circle gives 1.
            double sweep = geom::normAngle(a->EndAngle() - a->StartAngle());
            pieces.push_back({a->StartPoint(), a->EndPoint(), std::tan(sweep / 4)});
        } else {
            throw Error("Objeto no válido para el contorno del sombreado", errors::kInvalidArgument,
                        "AppendOuterLoop");
        }
    }
    HatchLoop loop;
    Point at = pieces[0].a;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece p = pieces[i];
        // A piece that ends, rather than starts, where the chain is gets its ends swapped and its
        // bulge negated, because an arc walked the other way turns the other way. The first piece
        // is never flipped, since the chain starts at its start.
        if (geom::dist(p.a, at) > eps) {
            if (geom::dist(p.b, at) > eps)
                throw Error("El contorno del sombreado no es cerrado", errors::kInvalidArgument,
                            "AppendOuterLoop");
            std::swap(p.a, p.b);
            p.bulge = -p.bulge;
        }
        loop.push_back({p.a.x, p.a.y, p.bulge});
        at = p.b;
    }
    if (geom::dist(at, pieces[0].a) > eps)
        throw Error("El contorno del sombreado no es cerrado", errors::kInvalidArgument, "AppendOuterLoop");
    return loop;
}

}  // namespace

// Builds one loop from the boundary, checks it against the limits, then stores it, so a step that
// throws stores nothing. A lone polyline or circle makes a loop by itself; anything else must
// chain as lines and arcs.
void Hatch::AppendOuterLoop(const std::vector<EntityPtr>& boundary) {
    check();
    if (boundary.empty()) throw Error("Contorno vacío", errors::kInvalidArgument, "AppendOuterLoop");
    Point mn, mx;
    bool any = false;
    for (auto& e : boundary) {
        if (!e)
            throw Error("Objeto no válido para el contorno del sombreado", errors::kInvalidArgument,
                        "AppendOuterLoop");
        e->check();
        Point a, b;
        if (e->GetBoundingBox(a, b)) {
            geom::extendPoint(a, mn, mx, any);
            geom::extendPoint(b, mn, mx, any);
        }
    }
    // Closeness scales with the boundary: 1e-9 times its larger extent, and at least 1e-9. A
    // boundary 5000 units across joins ends up to 5e-6 apart.
    double eps = 1e-9 * (any ? std::max({1.0, mx.x - mn.x, mx.y - mn.y}) : 1.0);
    HatchLoop loop;
    if (boundary.size() == 1) {
        if (auto pl = dynamic_cast<const PolylineBase*>(boundary[0].get())) {
            loop = loopOfPolyline(*pl, eps);
        } else if (auto c = dynamic_cast<const Circle*>(boundary[0].get())) {
            // A circle becomes two vertices at opposite ends of its horizontal diameter, each with
            // bulge 1, making two counterclockwise half circles.
            loop = {{c->center_.x + c->radius_, c->center_.y, 1},
                    {c->center_.x - c->radius_, c->center_.y, 1}};
        } else {
            loop = loopOfPieces(boundary, eps);
        }
    } else {
        loop = loopOfPieces(boundary, eps);
    }
    // An arc's ends lie up to its radius off its centre: a loop of arcs at
    // the edge of the limits may reach beyond them.
    if (loops_.size() >= limits::kMostLoops || loopVertices_ + loop.size() > limits::kMostVertices ||
        !withinLimits(loop))
        refuseResult();
    // loopVertices_ is the running total across all loops that the vertex limit above is checked
    // against.
    loopVertices_ += loop.size();
    loops_.push_back(std::move(loop));
    // Sources are kept only for an associative hatch; writeDxf writes them only while they still
    // live in the same document with a handle.
    if (associative_)
        for (auto& e : boundary) sources_.push_back(e);
    touch();
}

bool Hatch::withinLimits(const HatchLoop& loop) {
    for (auto& v : loop)
        if (!limits::coordinate(v.x) || !limits::coordinate(v.y) || !limits::coordinate(v.bulge))
            return false;
    return true;
}
// Its pattern's name and its gradient's (470).
bool Hatch::textsFit() const {
    if (!dxf::fitsLine(pattern_, common_.doc)) return false;
    for (auto& [c, v] : tail_)
        if (c == 470 && !dxf::fitsLine(v, common_.doc)) return false;
    return true;
}
// Loops read as edges are written as read, within what the reader let in;
// what is drawn of them is worked out and never written.
bool Hatch::withinLimits() const {
    if (!Entity::withinLimits() || loops_.size() > limits::kMostLoops) return false;
    size_t vertices = 0;
    for (size_t i = 0; i < loops_.size(); ++i) {
        vertices += loops_[i].size();
        // A loop with edges skips the coordinate check because its vertices are only an
        // approximation, but its vertex count still goes into the total.
        if ((i >= edges_.size() || edges_[i].empty()) && !withinLimits(loops_[i])) return false;
    }
    if (vertices > limits::kMostVertices || !textsFit()) return false;
    // The pattern and seeds read, as a move or scale left them.
    for (auto& [c, v] : tail_)
        if ((c == 10 || c == 20 || c == 41 || (c >= 43 && c <= 46) || c == 49) &&
            !limits::number(std::strtod(v.c_str(), nullptr)))
            return false;
    return true;
}

static void loopPrims(const HatchLoop& loop, std::vector<geom::Prim>& out) {
    // Makes one primitive per vertex, from it to the next with its bulge; the modulo joins the
    // last vertex to the first, so n vertices give n primitives.
    for (size_t i = 0; i < loop.size(); ++i) {
        const HatchVertex& a = loop[i];
        const HatchVertex& b = loop[(i + 1) % loop.size()];
        out.push_back(geom::Prim::bulged({a.x, a.y, 0}, {b.x, b.y, 0}, a.bulge));
    }
}

// Asked of every hatch on each save: measured without a list.
bool Hatch::GetBoundingBox(Point& mn, Point& mx) const {
    bool any = false;
    for (auto& l : loops_)
        for (size_t i = 0; i < l.size(); ++i) {
            const HatchVertex& a = l[i];
            const HatchVertex& b = l[(i + 1) % l.size()];
            // Walks the same segments as loopPrims, with each bulged segment widening the box
            // directly; with no loops nothing is set and false is returned.
            geom::extendBulged({a.x, a.y, 0}, {b.x, b.y, 0}, a.bulge, mn, mx, any);
        }
    return any;
}
EntityPtr Hatch::clone() const {
    auto h = std::make_shared<Hatch>(*this);
    h->sources_.clear();  // a copy is no longer tied to the original's boundary
    h->associative_ = false;
    return h;
}
// An edge placed by X: places and directions move; a mirror turns the
// sense of arcs (whose angles, for a clockwise arc, are written negated).
static void transformEdge(HatchEdge& e, const geom::Xform& x) {
    constexpr double kDeg = 180.0 / geom::kPi;
    switch (e.type) {
        case 1:
            e.p = x.apply(e.p);
            e.q = x.apply(e.q);
            break;
        case 2: {
            // The start point's new angle; the written sweep stays, whatever
            // the sense (a full circle stays whole).
            double s0 = x.angleOf((e.ccw ? e.start : -e.start) / kDeg) * kDeg;
            if (x.mirrors()) e.ccw = !e.ccw;
            double sweep = e.end - e.start;
            e.p = x.apply(e.p);
            e.radius *= x.scale();
            // A clockwise arc stores its angles negated, so s0 comes from the true start angle and
            // its sign follows the sense after any mirror. Example: a counterclockwise arc stored
            // 30 to 120 is mirrored in the x axis; if its start goes to -30, it becomes a
            // clockwise arc stored 30 to 120, running from -30 to -120.
            e.start = e.ccw ? s0 : -s0;
            e.end = e.start + sweep;
            break;
        }
        // Type 3 is an elliptical arc whose q is its major axis, a direction, so only its centre
        // takes the translation.
        case 3:
            e.p = x.apply(e.p);
            e.q = x.applyDir(e.q);
            if (x.mirrors()) e.ccw = !e.ccw;
            break;
        // A spline: each control point's z holds its weight, so only x and y move; fit points move
        // as places, and the end tangents move as directions.
        default:
            for (auto& c : e.control) {
                Point t = x.apply(c);
                c.x = t.x;
                c.y = t.y;
            }
            for (auto& f : e.fit) f = x.apply(f);
            e.t0 = x.applyDir(e.t0);
            e.t1 = x.applyDir(e.t1);
            break;
    }
}

void Hatch::transformBy(const geom::Xform& x) {
    // Loops and edges move together so that the approximation stays on the edges writeDxf writes;
    // the tail follows so that the pattern and seeds stay with them.
    for (auto& l : loops_)
        for (auto& v : l) {
            Point p = x.apply({v.x, v.y, 0});
            v.x = p.x;
            v.y = p.y;
            // A mirror reverses the turn of every arc, so each bulge changes sign.
            if (x.mirrors()) v.bulge = -v.bulge;
        }
    for (auto& loop : edges_)
        for (auto& e : loop) transformEdge(e, x);
    transformTail(x);
}

// The pattern and seeds read with a hatch lie where its loops lay: they
// follow them, angles turned, lengths scaled, so that the pattern stays
// on the hatch and the seeds inside it.
void Hatch::transformTail(const geom::Xform& x) {
    const double k = x.scale();
    const double deg = 180 / 3.14159265358979323846;
    auto num = [](const std::string& s) { return std::strtod(s.c_str(), nullptr); };
    // Converts a stored angle by unit into radians, turns it with x, then writes it back
    // normalised in the same unit.
    auto angle = [&](std::string& v, double unit) {
        v = dxf::realText(geom::normAngle(x.angleOf(num(v) / unit)) * unit);
    };
    for (size_t i = 0; i < tail_.size(); ++i) {
        auto& [c, v] = tail_[i];
        switch (c) {
            case 52:  // the pattern's angle and its lines' (degrees)
            case 53:
                angle(v, deg);
                break;
            case 460:  // the gradient's (radians)
                angle(v, 1);
                break;
            case 41:  // the pattern's scale and its dashes
            case 49:
                v = dxf::realText(num(v) * k);
                break;
            case 43:  // a pattern line's base point, then its offset
            case 45:
            case 10: {  // a seed point
                // A coordinate's y pair is the next code up, or 20 for a seed's 10. The pair is
                // moved only when that y comes right after, and i then skips it. The offset (45,
                // 46) is a direction, so it takes no translation.
                int y = c == 10 ? 20 : c + 1;
                if (!(i + 1 < tail_.size() && tail_[i + 1].first == y)) break;
                Point p{num(v), num(tail_[i + 1].second), 0};
                Point q = c == 45 ? x.applyDir(p) : x.apply(p);
                v = dxf::realText(q.x);
                tail_[i + 1].second = dxf::realText(q.y);
                ++i;
                break;
            }
            default:
                break;
        }
    }
}
// Rebuilds pattern lines from tail_. Codes before 78 are skipped, each 53 after it opens a line,
// and 43 to 46 and 49 fill the newest line; 79 is accepted but sets nothing. Pairs 78, 53 45, 43
// 0, 44 0, 45 0, 46 1, 79 0 give one line at π/4 through the origin with offset (0, 1) and no
// dashes.
std::vector<Hatch::PatternLine> Hatch::PatternLines() const {
    check();
    std::vector<PatternLine> out;
    auto num = [](const std::string& s) { return std::strtod(s.c_str(), nullptr); };
    bool lines = false;
    for (auto& [c, v] : tail_) {
        if (c == 78) {
            lines = true;
            continue;
        }
        if (!lines) continue;
        if (c == 53) {
            out.emplace_back();
            out.back().angle = num(v) / 180 * 3.14159265358979323846;
            continue;
        }
        if (out.empty() || !(c == 43 || c == 44 || c == 45 || c == 46 || c == 49 || c == 79)) {
            if (!out.empty()) break;  // past the lines: pixel size, seeds, gradient
            continue;
        }
        PatternLine& l = out.back();
        const double x = num(v);
        if (c == 43) l.base.x = x;
        if (c == 44) l.base.y = x;
        if (c == 45) l.offset.x = x;
        if (c == 46) l.offset.y = x;
        if (c == 49) l.dashes.push_back(x);
    }
    // A line the file gives no finite numbers for draws nothing.
    std::erase_if(out, [](const PatternLine& l) {
        bool finite = std::isfinite(l.angle) && std::isfinite(l.base.x) && std::isfinite(l.base.y) &&
                      std::isfinite(l.offset.x) && std::isfinite(l.offset.y);
        for (double d : l.dashes) finite = finite && std::isfinite(d);
        return !finite;
    });
    return out;
}

// Returns zero inside any loop of more than two vertices, judged by its straight-edged polygon,
// which ignores bulges. Otherwise returns the least distance to any segment, bulges included; with
// no loops the result is infinity.
double Hatch::distanceTo(Point p) const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& l : loops_) {
        std::vector<Point> poly;
        for (auto& v : l) poly.push_back({v.x, v.y, 0});
        if (poly.size() > 2 && geom::insidePolygon(poly, p)) return 0;
        std::vector<geom::Prim> prims;
        loopPrims(l, prims);
        for (auto& pr : prims) best = std::min(best, geom::distance(pr, p));
    }
    return best;
}

// Gives h the properties of like, in color, filled SOLID, with loop added after any loops h
// already has; the handle and kept pointer copied from like are cleared.
void Hatch::solidFill(Hatch& h, const Entity& like, int color, HatchLoop loop) {
    h.common_ = like.common_;
    h.common_.handle.clear();
    h.common_.kept = nullptr;
    h.common_.color = color;
    h.pattern_ = "SOLID";
    h.patternType_ = 1;
    h.loops_.push_back(std::move(loop));
}

static void writeEdge(dxf::Writer& w, const HatchEdge& e) {
    // Writes an edge in the layout edge() reads: type 72, then its pairs. Types 2 and 3 differ
    // only by the ellipse's axis 11.
    w.pair(72, e.type);
    switch (e.type) {
        case 1:
            w.point(10, e.p, false);
            w.point(11, e.q, false);
            return;
        case 2:
        case 3:
            w.point(10, e.p, false);
            if (e.type == 3) w.point(11, e.q, false);
            w.real(40, e.radius);
            w.real(50, e.start);
            w.real(51, e.end);
            w.pair(73, e.ccw ? 1 : 0);
            return;
        default:
            w.pair(94, e.degree);
            w.pair(73, e.rational ? 1 : 0);
            w.pair(74, e.periodic ? 1 : 0);
            w.pair(95, static_cast<int>(e.knots.size()));
            w.pair(96, static_cast<int>(e.control.size()));
            for (double k : e.knots) w.real(40, k);
            for (auto& c : e.control) {
                w.point(10, c, false);
                if (e.rational) w.real(42, c.z);
            }
            // The fit count is written whenever one was read, even a count of zero, so the record
            // keeps its shape.
            if (e.fitCount || !e.fit.empty()) {
                w.pair(97, static_cast<int>(e.fit.size()));
                for (auto& f : e.fit) w.point(11, f, false);
            }
            if (e.startTangent) w.point(12, e.t0, false);
            if (e.endTangent) w.point(13, e.t1, false);
    }
}

static void writeEdges(dxf::Writer& w, int flags, const std::vector<HatchEdge>& edges) {
    // Bit 2 marks a polyline loop; it is cleared because this loop is written as edges.
    w.pair(92, flags & ~2);
    w.pair(93, static_cast<int>(edges.size()));
    for (auto& e : edges) writeEdge(w, e);
}

static void writeSources(dxf::Writer& w, bool assoc, const std::vector<std::string>& refs) {
    // 97 counts the boundary handles that follow as 330 pairs; a loop without any handles writes
    // 0.
    if (assoc) {
        w.pair(97, static_cast<int>(refs.size()));
        for (auto& r : refs) w.pair(330, r);
    } else {
        w.pair(97, 0);
    }
}

void Hatch::writeDxf(dxf::Writer& w) const {
    w.head(*this, "HATCH");
    w.pair(100, "AcDbHatch");
    w.point(10, {0, 0, 0});
    w.point(210, {0, 0, 1});
    w.text(2, pattern_);
    bool solid = pattern_ == "SOLID";
    w.pair(70, solid ? 1 : 0);
    // Associativity needs the boundary objects written with the loop.
    std::vector<std::string> refs;
    // Only sources still alive, not erased, in this document and holding a handle are written.
    // With none left the hatch is written as not associative, and handles only ever go on the
    // first loop.
    for (auto& s : sources_)
        if (auto e = s.lock();
            e && !e->common_.erased && e->common_.doc == common_.doc && !e->common_.handle.empty())
            refs.push_back(e->common_.handle);
    bool assoc = associative_ && !refs.empty();
    w.pair(71, assoc ? 1 : 0);
    w.pair(91, static_cast<int>(loops_.size()));
    for (size_t i = 0; i < loops_.size(); ++i) {
        const HatchLoop& l = loops_[i];
        bool bulges = false;
        // 72 says whether bulges follow; bulges are written only when some vertex has one.
        for (auto& v : l) bulges = bulges || v.bulge != 0;
        if (i < edges_.size() && !edges_[i].empty()) {
            writeEdges(w, i < loopFlags_.size() ? loopFlags_[i] : 1, edges_[i]);
            writeSources(w, i == 0 && assoc, refs);
            continue;
        }
        w.pair(92, i == 0 ? 3 : 2);  // polyline loop, the first one external
        w.pair(72, bulges ? 1 : 0);
        w.pair(73, 1);
        w.pair(93, static_cast<int>(l.size()));
        for (auto& v : l) {
            w.real(10, v.x);
            w.real(20, v.y);
            if (bulges) w.real(42, v.bulge);
        }
        writeSources(w, i == 0 && assoc, refs);
    }
    // A tail read from the file stands for everything that follows. Otherwise the defaults go out:
    // style 75, pattern type 76 (1 for SOLID), then, for a pattern, angle 52 of 0, scale 41 of 1,
    // 77 not doubled and 78 no lines; finally 98, no seed points.
    if (!tail_.empty()) return w.kept(tail_);
    w.pair(75, 0);
    w.pair(76, solid ? 1 : patternType_);
    if (!solid) {
        w.real(52, 0);
        w.real(41, 1);
        w.pair(77, 0);
        w.pair(78, 0);
    }
    w.pair(98, 0);
}

namespace {

using dxf::Reading;

// One boundary edge of TYPE, its pairs taken from the hatch's record as
// NEED, TAKE and NEXT walk it.
template <class Need, class Take, class Next>
HatchEdge edge(long type, Need& need, Take& take, Next& next, size_t line) {
    // need scans forward to the next pair of its code, skipping others; take reads a pair only if
    // it is the very next one; next(k) gives the code k pairs ahead, or -1 past the end. A point
    // is its x code and the code ten above.
    HatchEdge e;
    e.type = static_cast<int>(type);
    auto point = [&](int code) {
        return Point{Reading::real(need(code)), Reading::real(need(code + 10)), 0};
    };
    switch (type) {
        case 1:
            e.p = point(10);
            e.q = point(11);
            return e;
        case 2:
        case 3:
            e.p = point(10);
            // For an ellipse, q is the major axis and radius is the minor-to-major ratio, as
            // approximate uses them.
            if (type == 3) e.q = point(11);
            e.radius = Reading::real(need(40));
            e.start = Reading::real(need(50));
            e.end = Reading::real(need(51));
            e.ccw = Reading::integer(need(73)) != 0;
            if (!(e.radius > 0)) Reading::fail(line, "arco de sombreado no válido");
            return e;
        case 4: {
            e.degree = static_cast<int>(Reading::integer(need(94)));
            if (next(0) == 73) e.rational = Reading::integer(need(73)) != 0;
            if (next(0) == 74) e.periodic = Reading::integer(need(74)) != 0;
            long knots = Reading::integer(need(95)), ctrl = Reading::integer(need(96));
            if (knots < 0 || ctrl < 0 || knots > 100000 || ctrl > 100000 || e.degree < 1 || e.degree > 30)
                Reading::fail(line, "spline de sombreado no válida");
            for (long k = 0; k < knots; ++k) e.knots.push_back(Reading::real(need(40)));
            for (long c = 0; c < ctrl; ++c) {
                Point p = point(10);
                // A weight 42 is read only when it comes right after its control point; otherwise
                // it is 1. The weight is kept in z.
                p.z = take(42, 1);
                e.control.push_back(p);
            }
            // Fit points follow in place when their count does: a count
            // of the boundary objects (also 97) is followed by handles,
            // the next loop or the end of the loops instead.
            int after = next(1);
            // 97 3 followed by 11 reads three fit points. 97 0 followed by the boundary count 97
            // reads no fit points. 97 1 followed by 330 is left for the loop's handles.
            if (next(0) == 97 && (after == 11 || after == 12 || after == 13 || after == 72 || after == 97)) {
                long fit = Reading::integer(need(97));
                if (fit < 0 || fit > 100000) Reading::fail(line, "spline de sombreado no válida");
                e.fitCount = true;
                for (long f = 0; f < fit; ++f) e.fit.push_back(point(11));
            }
            if (next(0) == 12) {
                e.startTangent = true;
                e.t0 = point(12);
            }
            if (next(0) == 13) {
                e.endTangent = true;
                e.t1 = point(13);
            }
            if (e.control.empty() && e.fit.empty()) Reading::fail(line, "spline de sombreado sin puntos");
            return e;
        }
        default:
            Reading::fail(line, "tipo de borde de sombreado no válido: " + std::to_string(type));
    }
}

// What is drawn of an edge: its start as a polyline vertex (an arc's
// bulge on it), an ellipse by points along it, a spline by its fit
// points or its control polygon.
void approximate(const HatchEdge& e, HatchLoop& loop) {
    // Adds only an edge's start and the points before its end, since the next edge's start closes
    // each segment and the last vertex joins the first.
    switch (e.type) {
        case 1:
            loop.push_back({e.p.x, e.p.y, 0});
            return;
        case 2: {
            double a0 = e.start * dxf::kRad, a1 = e.end * dxf::kRad;
            if (!e.ccw) {
                a0 = -a0;
                a1 = -a1;
            }
            double sweep = a1 - a0;
            // Brings the sweep into the arc's sense. Counterclockwise 300 to 30 degrees gives
            // -270, plus a full turn, 90. Equal angles give zero and a bulge of 0, while 0 to 360
            // counts as a whole circle.
            if (e.ccw && sweep < 0) sweep += 2 * geom::kPi;
            if (!e.ccw && sweep > 0) sweep -= 2 * geom::kPi;
            if (std::fabs(sweep) >= 2 * geom::kPi - 1e-12) {
                // A whole circle: two half turns.
                double b = e.ccw ? 1 : -1;
                loop.push_back({e.p.x + e.radius * std::cos(a0), e.p.y + e.radius * std::sin(a0), b});
                loop.push_back({e.p.x - e.radius * std::cos(a0), e.p.y - e.radius * std::sin(a0), b});
                return;
            }
            loop.push_back(
                {e.p.x + e.radius * std::cos(a0), e.p.y + e.radius * std::sin(a0), std::tan(sweep / 4)});
            return;
        }
        case 3: {
            double a0 = e.start * dxf::kRad, a1 = e.end * dxf::kRad;
            if (!e.ccw) {
                a0 = -a0;
                a1 = -a1;
            }
            double sweep = a1 - a0;
            // Unlike a circular arc, an ellipse whose start and end are equal makes a whole turn.
            if (e.ccw && sweep <= 0) sweep += 2 * geom::kPi;
            if (!e.ccw && sweep >= 0) sweep -= 2 * geom::kPi;
            // The minor axis is the major axis turned a quarter turn counterclockwise and scaled
            // by the ratio; sixteen points are taken along the sweep, the end left to the next
            // edge.
            Point minor{-e.q.y * e.radius, e.q.x * e.radius, 0};
            constexpr int kSteps = 16;
            for (int k = 0; k < kSteps; ++k) {
                double t = a0 + sweep * k / kSteps;
                loop.push_back({e.p.x + e.q.x * std::cos(t) + minor.x * std::sin(t),
                                e.p.y + e.q.y * std::cos(t) + minor.y * std::sin(t), 0});
            }
            return;
        }
        default: {
            // Uses the spline's fit points when it has any, else its control points, each but the
            // last; a lone point is still added.
            const auto& pts = e.fit.empty() ? e.control : e.fit;
            for (size_t k = 0; k + 1 < pts.size(); ++k) loop.push_back({pts[k].x, pts[k].y, 0});
            if (pts.size() == 1) loop.push_back({pts[0].x, pts[0].y, 0});
            return;
        }
    }
}

}  // namespace

// Returns nullptr when the record has no loop count 91 or keeps no loop. Before 91 only the
// pattern name, uppercased, and the associative flag are taken; after it the loops are read in
// order through need, take and next.
EntityPtr Hatch::readDxf(dxf::Reading& in) {
    using Pair = Reading::Pair;
    const auto& r = in.record();
    const size_t line = in.line();
    auto e = std::make_shared<Hatch>();
    size_t i = 0, n = r.size();
    auto need = [&](int code) -> const Pair& {
        while (i < n && r[i].code != code) ++i;
        if (i >= n)
            in.fail(line, "contorno de sombreado incompleto (falta el código " + std::to_string(code) + ")");
        return r[i++];
    };
    auto take = [&](int code, double fallback) {
        if (i < n && r[i].code == code) return in.real(r[i++]);
        return fallback;
    };
    auto next = [&](size_t k) { return i + k < n ? r[i + k].code : -1; };
    for (; i < n && r[i].code != 91; ++i) {
        if (r[i].code == 2) e->pattern_ = upper(in.text(r[i]));
        if (r[i].code == 71) e->associative_ = in.integer(r[i]) != 0;
    }
    if (i >= n) return nullptr;
    // A count out of range is told at its own line.
    const Pair& loopCount = r[i++];
    long loops = in.integer(loopCount);
    if (loops < 0 || loops > static_cast<long>(limits::kMostLoops))
        in.fail(loopCount.line, "número de contornos no válido: " + std::to_string(loops));
    size_t total = 0;
    for (long k = 0; k < loops; ++k) {
        long flags = in.integer(need(92));
        HatchLoop loop;
        std::vector<HatchEdge> edges;
        // Bit 2 of the flags marks a polyline loop of vertices with optional bulges; otherwise the
        // loop is a list of edges, kept and also approximated into vertices.
        if (flags & 2) {
            const Pair& count = need(93);
            long nv = in.integer(count);
            if (nv < 0 || nv > static_cast<long>(limits::kMostVertices))
                in.fail(count.line, "número de vértices no válido: " + std::to_string(nv));
            for (long v = 0; v < nv; ++v) {
                HatchVertex hv;
                hv.x = in.real(need(10));
                hv.y = in.real(need(20));
                hv.bulge = take(42, 0);
                loop.push_back(hv);
            }
        } else {
            const Pair& count = need(93);
            long ne = in.integer(count);
            if (ne < 0 || ne > static_cast<long>(limits::kMostVertices))
                in.fail(count.line, "número de bordes no válido: " + std::to_string(ne));
            for (long ed = 0; ed < ne; ++ed) {
                edges.push_back(edge(in.integer(need(72)), need, take, next, line));
                approximate(edges.back(), loop);
                if (loop.size() > limits::kMostVertices) in.fail(line, "demasiados vértices de sombreado");
            }
        }
        const Pair& sources = need(97);
        long ns = in.integer(sources);
        if (ns < 0 || ns > static_cast<long>(limits::kMostVertices))
            in.fail(sources.line, "número de objetos de contorno no válido: " + std::to_string(ns));
        for (long s = 0; s < ns; ++s) {
            std::string h(io::trim(need(330).value));
            // Every loop's handles are consumed, but only the first loop's are registered as
            // sources.
            if (k == 0) in.boundarySource(e, h);
        }
        total += loop.size();
        if (total > limits::kMostVertices) in.fail(line, "demasiados vértices de sombreado");
        // A polyline loop with fewer than two vertices is dropped, though total still counts it.
        // edges_ and loopFlags_ are padded with empty edges and flag 1 so that their indices match
        // loops_: a polyline loop followed by an edge loop gives edges_ of {{}, edges}.
        if (loop.size() >= 2 || !edges.empty()) {
            if (!edges.empty()) {
                e->edges_.resize(e->loops_.size());
                e->loopFlags_.resize(e->loops_.size(), 1);
                e->edges_.push_back(std::move(edges));
                e->loopFlags_.push_back(static_cast<int>(flags));
            }
            e->loops_.push_back(std::move(loop));
        }
    }
    e->patternType_ = static_cast<int>(in.intOf(r, 76, 1));
    if (e->loops_.empty()) return nullptr;
    e->loopVertices_ = total;
    // The rest as read: style, pattern, gradient, seeds (not the
    // extended data, which the entity keeps).
    for (; i < n && r[i].code < 1000; ++i) {
        const Pair& p = r[i];
        // Each value is read as the number its code carries and the result is discarded; 470, the
        // gradient name, is text. What is stored is the trimmed text, so writing gives back what
        // was read.
        if (p.code == 47 || p.code == 52 || p.code == 41 || (p.code >= 43 && p.code <= 46) || p.code == 49 ||
            p.code == 53 || p.code == 10 || p.code == 20 || (p.code >= 460 && p.code <= 469))
            in.real(p);
        else if (p.code != 470)
            in.integer(p);
        e->tail_.push_back({p.code, p.code == 470 ? in.text(p) : std::string(io::trim(p.value))});
    }
    return e;
}

}  // namespace acad
