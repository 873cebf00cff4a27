/*
 * Implements the plane geometry declared beside it: vector helpers, affine transforms built and
 * chained as Xform, curve primitives (segments, rays, lines and counter-clockwise arcs whose a1
 * exceeds a0), and the queries on them. intersect sends each pair by kind to a line-line, line-arc
 * or arc-arc routine; these share linearForm (base, unit direction, parameter range) and
 * lineCircle. Winding about a point is counted two ways: RayWinding by ray crossings, and
 * windingAngle by summed chord angles, each adding an arc's whole turn from arcTurnOf. Extents
 * take arc ends plus axis extremes, flat or through a plane's arbitrary axes.
 */
#include "platform/acad/geometry.h"

#include <algorithm>
#include <cmath>

namespace acad::geom {

double len(Point a) { return std::hypot(a.x, a.y); }
double dist(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
Point unit(Point a) {
    double l = len(a);
    // A zero vector gives (1,0,0) rather than a division by zero; a NaN length passes the test and
    // gives NaN.
    if (l == 0) return {1, 0, 0};
    return {a.x / l, a.y / l, 0};
}
double normAngle(double a) {
    double r = std::fmod(a, 2 * kPi);
    if (r < 0) r += 2 * kPi;
    // Adding 2 pi to a tiny negative remainder such as -1e-17 rounds to exactly 2 pi; folding that
    // to 0 keeps the range half-open.
    if (r >= 2 * kPi) r = 0;
    return r;
}

// A similarity's determinant is the square of its linear scale (scale 3 with any rotation gives 9,
// hence 3); fabs keeps a mirror's negative determinant from giving NaN.
double Xform::scale() const { return std::sqrt(std::fabs(det())); }
double Xform::angleOf(double angle) const {
    // Mapped as a direction, so translation plays no part; atan2 puts the result in (-pi, pi].
    Point v = applyDir({std::cos(angle), std::sin(angle), 0});
    return std::atan2(v.y, v.x);
}
Xform Xform::move(Point from, Point to) {
    Xform x;
    x.tx = to.x - from.x;
    x.ty = to.y - from.y;
    return x;
}
Xform Xform::rotate(Point base, double angle) {
    double cs = std::cos(angle), sn = std::sin(angle);
    Xform x{cs, -sn, sn, cs, 0, 0};
    // The translation is BASE minus the rotated BASE, which keeps BASE fixed: base (1,0) and angle
    // pi/2 give tx 1 and ty -1, mapping (2,0) to (1,1).
    x.tx = base.x - (cs * base.x - sn * base.y);
    x.ty = base.y - (sn * base.x + cs * base.y);
    return x;
}
Xform Xform::mirror(Point p1, Point p2) {
    // Equal P1 and P2 give unit's (1,0), so the mirror is then about the horizontal through P1.
    Point u = unit(sub(p2, p1));
    // Reflection matrix about the direction u through p1.
    double a = u.x * u.x - u.y * u.y, b = 2 * u.x * u.y;
    Xform x{a, b, b, -a, 0, 0};
    // The translation keeps P1 fixed: P1 (0,1) and P2 (1,1) give a 1, b 0, tx 0 and ty 2, so (0,0)
    // maps to (0,2).
    x.tx = p1.x - (a * p1.x + b * p1.y);
    x.ty = p1.y - (b * p1.x - a * p1.y);
    return x;
}
Xform Xform::scaleRotateMove(double sx, double sy, double rotation, Point base, Point insertion) {
    double cs = std::cos(rotation), sn = std::sin(rotation);
    Xform x{cs * sx, -sn * sy, sn * sx, cs * sy, 0, 0};
    // BASE goes through the scale and rotation alone, and the translation then lands its image on
    // INSERTION: scale 2, no rotation, base (1,1) and insertion (5,5) give a translation of (3,3).
    Point b = x.applyDir(base);
    x.tx = insertion.x - b.x;
    x.ty = insertion.y - b.y;
    return x;
}
Xform Xform::then(const Xform& n) const {
    Xform r;
    // The linear part is N's matrix times this one's, and the translation is this one's put
    // through N's matrix plus N's own, so applying the result equals n.apply(apply(p)).
    r.a = n.a * a + n.b * c;
    r.b = n.a * b + n.b * d;
    r.c = n.c * a + n.d * c;
    r.d = n.c * b + n.d * d;
    r.tx = n.a * tx + n.b * ty + n.tx;
    r.ty = n.c * tx + n.d * ty + n.ty;
    return r;
}

Prim Prim::segment(Point p, Point q) {
    Prim r;
    r.kind = Segment;
    r.p = p;
    r.q = q;
    return r;
}
Prim Prim::ray(Point base, Point dir) {
    Prim r;
    r.kind = Ray;
    r.p = base;
    r.q = unit(dir);
    return r;
}
Prim Prim::line(Point base, Point dir) {
    Prim r = ray(base, dir);
    r.kind = Line;
    return r;
}
Prim Prim::arc(Point c, double rad, double start, double end) {
    Prim r;
    r.kind = Arc;
    r.c = c;
    r.r = rad;
    r.a0 = normAngle(start);
    // Start and end equal modulo 2 pi give a full circle. From 350° to 10° gives a0 350° and a1
    // 370°: a1 may pass 2 pi, though a0 never does.
    double sweep = normAngle(end - start);
    if (sweep == 0) sweep = 2 * kPi;
    r.a1 = r.a0 + sweep;
    return r;
}
Prim Prim::circle(Point c, double rad) {
    Prim r;
    r.kind = Arc;
    r.c = c;
    r.r = rad;
    r.a0 = 0;
    r.a1 = 2 * kPi;
    return r;
}
namespace {

// The arc from P to Q with bulge B, given the chord's length D and its unit
// direction U.
Prim arcOfBulge(Point p, Point q, double b, double d, Point u) {
    Point nl{-u.y, u.x, 0};
    Point mid{(p.x + q.x) / 2, (p.y + q.y) / 2, 0};
    // With b the tangent of a quarter of the included angle, the centre lies h along the chord's
    // left normal from its midpoint; b of 1 (a half circle) gives h 0, a negative b puts the
    // centre on the right, and |b| over 1 puts it past the chord.
    double h = d * (1 - b * b) / (4 * b);
    Point c = add(mid, mul(nl, h));
    double rad = dist(c, p);
    double ap = std::atan2(p.y - c.y, p.x - c.x), aq = std::atan2(q.y - c.y, q.x - c.x);
    // The stored arc always runs counter-clockwise, so a negative bulge takes it from Q to P. For
    // P (0,0), Q (2,0), b 1: centre (1,0), radius 1, a0 pi, a1 2 pi, passing (1,-1).
    return b > 0 ? Prim::arc(c, rad, ap, aq) : Prim::arc(c, rad, aq, ap);
}

}  // namespace

Prim Prim::bulged(Point p, Point q, double b) {
    double d = dist(p, q);
    // A zero or non-finite bulge, or coincident ends, gives a straight segment, as arcOfBulge
    // would divide by b or d.
    if (b == 0 || d == 0 || !std::isfinite(b)) return segment(p, q);
    return arcOfBulge(p, q, b, d, unit(sub(q, p)));
}

Span Span::of(Point a, Point b, double bulge) {
    Span s;
    s.a = a;
    s.b = b;
    s.bulge = bulge;
    const double d = dist(a, b);
    // The same cases fall back to a segment as in bulged; a and b stay as given even when the
    // arc's own angles run from b to a.
    s.shape = bulge == 0 || d == 0 || !std::isfinite(bulge)
                  ? Prim::segment(a, b)
                  : arcOfBulge(a, b, bulge, d, mul(sub(b, a), 1 / d));
    return s;
}

bool angleOnArc(double angle, double a0, double a1, double tolAngle) {
    // A sweep within 1e-15 of a whole turn takes every angle.
    if (a1 - a0 >= 2 * kPi - 1e-15) return true;
    double t = normAngle(angle - a0);
    double sweep = a1 - a0;
    // T is the angle's counter-clockwise offset from a0, so the tolerance is granted past the end
    // and, by T near 2 pi, before the start: a0 0, a1 pi/2, tolerance 0.01 takes -0.005.
    return t <= sweep + tolAngle || t >= 2 * kPi - tolAngle;
}

namespace {

// Parameter range along a linear primitive's direction (segments: 0..length).
void linearForm(const Prim& l, Point& base, Point& dir, double& tmin, double& tmax) {
    base = l.p;
    if (l.kind == Prim::Segment) {
        // A segment is measured by length along its unit direction; a zero-length one gets
        // direction (1,0) and range 0 to 0.
        double L = dist(l.p, l.q);
        dir = unit(sub(l.q, l.p));
        tmin = 0;
        tmax = L;
    } else {
        // A ray or line already keeps a unit direction in q.
        dir = l.q;
        tmin = l.kind == Prim::Ray ? 0 : -HUGE_VAL;
        tmax = HUGE_VAL;
    }
}

bool onArc(const Prim& a, Point p, double eps) {
    // The length tolerance becomes an angle by dividing by the radius; a zero radius gets no
    // slack.
    double tolA = a.r > 0 ? eps / a.r : 0;
    return angleOnArc(std::atan2(p.y - a.c.y, p.x - a.c.x), a.a0, a.a1, tolA);
}

void lineLine(const Prim& A, const Prim& B, double eps, std::vector<Point>& out) {
    Point pa, da, pb, db;
    double a0, a1, b0, b1;
    linearForm(A, pa, da, a0, a1);
    linearForm(B, pb, db, b0, b1);
    double den = cross(da, db);
    Point w = sub(pb, pa);
    if (std::fabs(den) < 1e-12) {
        // Parallel: only a collinear overlap meets.
        if (std::fabs(cross(w, da)) > eps) return;
        double s = dot(db, da);  // +-1
        // B's range is carried into A's parameter: A from 0 to 4 along x and B from (2,0) to (6,0)
        // give 2 and 6, an overlap from 2 to 4 and the points (2,0) and (4,0). Infinite ends are
        // never pushed.
        double t0 = dot(w, da) + s * b0, t1 = dot(w, da) + s * b1;
        if (t0 > t1) std::swap(t0, t1);
        double lo = std::max(a0, t0), hi = std::min(a1, t1);
        if (lo > hi + eps) return;
        if (std::isfinite(lo)) out.push_back(add(pa, mul(da, lo)));
        if (std::isfinite(hi) && hi - lo > eps) out.push_back(add(pa, mul(da, hi)));
        return;
    }
    // Solving pa + t da = pb + u db by cross products; each parameter must lie within its own
    // range widened by EPS.
    double t = cross(w, db) / den;
    double u = cross(w, da) / den;
    if (t < a0 - eps || t > a1 + eps || u < b0 - eps || u > b1 + eps) return;
    out.push_back(add(pa, mul(da, t)));
}

// Where the line through P with unit direction D meets the circle of C, as
// distances from P into TS (at most two); returns how many.
int lineCircle(Point p, Point d, const Prim& C, double eps, double ts[2]) {
    Point f = sub(p, C.c);
    double bq = dot(f, d);
    double cq = dot(f, f) - C.r * C.r;
    // With D a unit vector, |f + t d|² = r² becomes t² + 2 bq t + cq = 0, with roots -bq ±
    // sqrt(disc).
    double disc = bq * bq - cq;
    // Tangency within tolerance counts as one point.
    double distLine = std::fabs(cross(f, d));
    // Tested before the discriminant, so a near-tangent line gives one point at the foot of the
    // perpendicular even when disc is slightly positive.
    if (std::fabs(distLine - C.r) <= eps) {
        ts[0] = -bq;
        return 1;
    }
    // Also rejects a NaN discriminant.
    if (!(disc > 0)) return 0;
    double sq = std::sqrt(disc);
    ts[0] = -bq - sq;
    ts[1] = -bq + sq;
    return 2;
}

void lineArc(const Prim& L, const Prim& C, double eps, std::vector<Point>& out) {
    Point p, d;
    double t0, t1;
    linearForm(L, p, d, t0, t1);
    double ts[2];
    const int n = lineCircle(p, d, C, eps, ts);
    for (int k = 0; k < n; ++k) {
        const double t = ts[k];
        if (t < t0 - eps || t > t1 + eps) continue;
        Point x = add(p, mul(d, t));
        if (onArc(C, x, eps)) out.push_back(x);
    }
}

void arcArc(const Prim& A, const Prim& B, double eps, std::vector<Point>& out) {
    double d = dist(A.c, B.c);
    if (d <= eps && std::fabs(A.r - B.r) <= eps) {
        // Same circle: the overlap's ends are the arc ends lying on the other.
        auto endsOf = [](const Prim& a) {
            return std::vector<Point>{{a.c.x + a.r * std::cos(a.a0), a.c.y + a.r * std::sin(a.a0), 0},
                                      {a.c.x + a.r * std::cos(a.a1), a.c.y + a.r * std::sin(a.a1), 0}};
        };
        // A full circle has no ends to give; the same end may be pushed from both arcs.
        if (A.a1 - A.a0 < 2 * kPi)
            for (Point p : endsOf(A))
                if (onArc(B, p, eps)) out.push_back(p);
        if (B.a1 - B.a0 < 2 * kPi)
            for (Point p : endsOf(B))
                if (onArc(A, p, eps)) out.push_back(p);
        return;
    }
    // Concentric circles of different radii never meet.
    if (d <= eps) return;
    if (d > A.r + B.r + eps || d < std::fabs(A.r - B.r) - eps) return;
    // A is the distance from A's centre to the common chord along the line of centres, h2 the
    // squared half chord: radii 5 and 5 with centres 8 apart give a 4 and h2 9, the points (4,±3).
    double a = (A.r * A.r - B.r * B.r + d * d) / (2 * d);
    double h2 = A.r * A.r - a * a;
    Point u = unit(sub(B.c, A.c));
    Point m = add(A.c, mul(u, a));
    std::vector<Point> cand;
    // Near tangency, inner or outer, the two points merge into M.
    if (h2 <= eps * eps * 4 || std::fabs(d - (A.r + B.r)) <= eps ||
        std::fabs(d - std::fabs(A.r - B.r)) <= eps) {
        cand.push_back(m);
    } else {
        double h = std::sqrt(h2);
        Point n{-u.y, u.x, 0};
        cand.push_back(add(m, mul(n, h)));
        cand.push_back(sub(m, mul(n, h)));
    }
    for (Point x : cand)
        if (onArc(A, x, eps) && onArc(B, x, eps)) out.push_back(x);
}

}  // namespace

void lineCuts(Point o, Point u, const Span& s, double eps, std::vector<double>& out) {
    auto onLine = [&](Point x) { return std::fabs(cross(u, sub(x, o))) <= eps; };
    auto along = [&](Point x) { return dot(u, sub(x, o)); };
    // An end within EPS of the line is pushed itself, so a crossing is looked for only between
    // ends clear of it.
    if (onLine(s.a)) out.push_back(along(s.a));
    if (onLine(s.b)) out.push_back(along(s.b));
    if (!s.isArc()) {
        // By the ends' distances off the line, so that a crossing near an
        // end lies between the ends' own distances along it.
        const double da = cross(u, sub(s.a, o)), db = cross(u, sub(s.b, o));
        if (std::fabs(da) > eps && std::fabs(db) > eps && (da < 0) != (db < 0)) {
            const double ta = along(s.a), tb = along(s.b);
            // O (0,0), U (1,0), ends (1,-1) and (3,1) give da -1 and db 1, so the cut lies at 1 +
            // 2 × ½ = 2.
            out.push_back(ta + (tb - ta) * da / (da - db));
        }
        return;
    }
    double ts[2];
    const int n = lineCircle(o, u, s.shape, eps, ts);
    for (int k = 0; k < n; ++k)
        if (onArc(s.shape, add(o, mul(u, ts[k])), eps)) out.push_back(ts[k]);
}

namespace {

// arcTurn of the arc with ends A and B, bulge BULGE, centre C and radius R.
int arcTurnOf(Point a, Point b, double bulge, Point c, double r, Point m) {
    // The side first: it is cheaper than the distance to the centre.
    const double side = cross(sub(b, a), sub(m, a));
    // A positive bulge's arc bulges to the right of the chord from A to B, so M must lie on that
    // side for the arc to add a turn.
    if (!((bulge > 0 && side < 0) || (bulge < 0 && side > 0))) return 0;
    // Beyond the circle's box by more than rounding could hide: outside it,
    // without measuring the distance.
    const Point v = sub(m, c);
    const double outside = r * (1 + 1e-9);
    if (std::fabs(v.x) > outside || std::fabs(v.y) > outside) return 0;
    // Strictly inside only; a NaN distance also gives 0.
    if (!(len(v) < r)) return 0;
    return bulge > 0 ? 1 : -1;
}

// A quarter turn clockwise: exact, and it keeps every winding number.
Point quarterClockwise(Point p) { return {p.y, -p.x, 0}; }

}  // namespace

int arcTurn(const Span& s, Point m) {
    if (!s.isArc()) return 0;
    return arcTurnOf(s.a, s.b, s.bulge, s.shape.c, s.shape.r, m);
}

// The upward ray is counted on the loop turned a quarter clockwise, where it
// points right.
RayWinding::RayWinding(Point m, bool upwards) : o_(upwards ? quarterClockwise(m) : m), upwards_(upwards) {}

void RayWinding::add(const Span& s) {
    // Once unclear, later spans change nothing.
    if (!clear_) return;
    const Point a = upwards_ ? quarterClockwise(s.a) : s.a;
    const Point b = upwards_ ? quarterClockwise(s.b) : s.b;
    const Point pa = sub(a, o_), pb = sub(b, o_);
    const double c = cross(pa, pb);
    // Compares the squared sine of the angle between the ends seen from O: a chord nearly through
    // O, or an end on O, makes the count unclear.
    if (!(c * c > 1e-12 * dot(pa, pa) * dot(pb, pb))) {
        clear_ = false;
        return;
    }
    // An upward crossing with O to the chord's left adds one, a downward one subtracts; the
    // half-open test on y counts a vertex lying on the ray once. Ends (1,-1) and (1,1) about O
    // give c 2 and one turn.
    if (pa.y <= 0) {
        if (pb.y > 0 && c > 0) ++turns_;
    } else if (pb.y <= 0 && c < 0) {
        --turns_;
    }
    if (s.isArc())
        turns_ += arcTurnOf(a, b, s.bulge, upwards_ ? quarterClockwise(s.shape.c) : s.shape.c, s.shape.r, o_);
}

double windingAngle(const std::vector<Span>& spans, Point m) {
    double turned = 0;
    for (const Span& s : spans) {
        const Point pa = sub(s.a, m), pb = sub(s.b, m);
        // atan2(cross, dot) is the signed angle from one end to the other, in (-pi, pi]; an end on
        // M adds atan2(0,0), that is 0.
        turned += std::atan2(cross(pa, pb), dot(pa, pb));
        turned += 2 * kPi * arcTurn(s, m);
    }
    return turned;
}

void intersect(const Prim& a, const Prim& b, double eps, std::vector<Point>& out) {
    if (a.isLinear() && b.isLinear()) return lineLine(a, b, eps, out);
    // lineArc takes the linear piece first, so the arguments swap when only B is linear.
    if (a.isLinear()) return lineArc(a, b, eps, out);
    if (b.isLinear()) return lineArc(b, a, eps, out);
    arcArc(a, b, eps, out);
}

double distance(const Prim& pr, Point p) {
    if (pr.kind == Prim::Arc) {
        double ang = std::atan2(p.y - pr.c.y, p.x - pr.c.x);
        // Within the sweep the nearest point lies on the radius through P; otherwise it is the
        // nearer end.
        if (angleOnArc(ang, pr.a0, pr.a1, 0)) return std::fabs(dist(p, pr.c) - pr.r);
        Point e0{pr.c.x + pr.r * std::cos(pr.a0), pr.c.y + pr.r * std::sin(pr.a0), 0};
        Point e1{pr.c.x + pr.r * std::cos(pr.a1), pr.c.y + pr.r * std::sin(pr.a1), 0};
        return std::min(dist(p, e0), dist(p, e1));
    }
    Point base, d;
    double t0, t1;
    linearForm(pr, base, d, t0, t1);
    // The projection is clamped to the range, so for a line nothing is clamped.
    double t = std::clamp(dot(sub(p, base), d), t0, t1);
    return dist(p, add(base, mul(d, t)));
}

void extend(const Prim& pr, Point& mn, Point& mx, bool& any) {
    switch (pr.kind) {
        case Prim::Segment:
            extendPoint(pr.p, mn, mx, any);
            extendPoint(pr.q, mn, mx, any);
            return;
        case Prim::Ray:
        case Prim::Line:
            extendPoint(pr.p, mn, mx, any);
            return;
        case Prim::Arc: {
            auto at = [&](double a) {
                return Point{pr.c.x + pr.r * std::cos(a), pr.c.y + pr.r * std::sin(a), pr.c.z};
            };
            extendPoint(at(pr.a0), mn, mx, any);
            extendPoint(at(pr.a1), mn, mx, any);
            // a0 lies below 2 pi and the sweep is at most 2 pi, so quarter turns up to 7 pi/2
            // cover every extreme; from 350° to 370° the quarter turn at 360° adds the rightmost
            // point.
            for (int k = 0; k < 8; ++k) {
                double q = k * kPi / 2;
                if (q > pr.a0 && q < pr.a1) extendPoint(at(q), mn, mx, any);
            }
            return;
        }
    }
}

void planeAxes(Point n, Point& ax, Point& ay) {
    auto cross3 = [](Point a, Point b) {
        return Point{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto unit3 = [](Point a) {
        const double l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        return l > 0 ? Point{a.x / l, a.y / l, a.z / l} : Point{1, 0, 0};
    };
    n = unit3(n);
    // The arbitrary axis rule: a normal whose x and y are both under 1/64 crosses the world y
    // axis, any other the world z.
    const bool nearZ = std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64;
    ax = unit3(cross3(nearZ ? Point{0, 1, 0} : Point{0, 0, 1}, n));
    // A normal of (0,0,1) gives ax (1,0,0) and ay (0,1,0), the identity.
    ay = unit3(cross3(n, ax));
}

Point fromPlane(Point n, Point p) {
    Point ax, ay;
    planeAxes(n, ax, ay);
    const double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Normalised as planeAxes normalised its own copy, so the elevation is measured along a unit
    // normal.
    if (l > 0) n = {n.x / l, n.y / l, n.z / l};
    return {p.x * ax.x + p.y * ay.x + p.z * n.x, p.x * ax.y + p.y * ay.y + p.z * n.y,
            p.x * ax.z + p.y * ay.z + p.z * n.z};
}

void extendInPlane(Point n, const Prim& pr, Point& mn, Point& mx, bool& any) {
    if (pr.kind != Prim::Arc) {
        extendPoint(fromPlane(n, pr.p), mn, mx, any);
        if (pr.kind == Prim::Segment) extendPoint(fromPlane(n, pr.q), mn, mx, any);
        return;
    }
    auto at = [&](double a) {
        return fromPlane(n, {pr.c.x + pr.r * std::cos(a), pr.c.y + pr.r * std::sin(a), pr.c.z});
    };
    extendPoint(at(pr.a0), mn, mx, any);
    extendPoint(at(pr.a1), mn, mx, any);
    // Seen from above, x (or y) along the arc is a constant plus
    // r (cos t u + sin t v), u and v the axes' x (or y): at its extremes
    // where tan t = v / u.
    Point ax, ay;
    planeAxes(n, ax, ay);
    // Each axis's extreme lies at t and t + pi; each is carried into the sweep's turn from a0 and
    // kept only when before a1, as the ends are already in.
    for (double t : {std::atan2(ay.x, ax.x), std::atan2(ay.y, ax.y)})
        for (double q : {t, t + kPi}) {
            const double on = pr.a0 + normAngle(q - pr.a0);
            if (on < pr.a1) extendPoint(at(on), mn, mx, any);
        }
}

std::vector<Point> distinct(const std::vector<Point>& pts, double eps) {
    std::vector<Point> r;
    for (Point p : pts) {
        bool dup = false;
        for (Point q : r)
            if (dist(p, q) <= eps) dup = true;
        if (!dup) r.push_back(p);
    }
    return r;
}

bool insidePolygon(const std::vector<Point>& poly, Point p) {
    bool in = false;
    size_t n = poly.size();
    // j trails i, closing the ring with the last vertex; an empty polygon runs no step and gives
    // false.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point &a = poly[i], &b = poly[j];
        // The y test takes only edges that straddle P's height, so b.y - a.y is never zero in the
        // division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

double distanceToArea(const std::vector<Point>& poly, Point p) {
    // Fewer than three vertices enclose nothing; one vertex gives the distance to it, none gives
    // HUGE_VAL.
    if (poly.size() > 2 && insidePolygon(poly, p)) return 0;
    double d = HUGE_VAL;
    for (size_t i = 0; i < poly.size(); ++i)
        d = std::min(d, distance(Prim::segment(poly[i], poly[(i + 1) % poly.size()]), p));
    return d;
}

}  // namespace acad::geom
