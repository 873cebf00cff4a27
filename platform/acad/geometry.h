// Plane geometry of the drawing host: affine transforms, curve primitives,
// pairwise intersections, distances, bulges and extents. Knows no document.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/acad/types.h"

namespace acad::geom {

constexpr double kPi = 3.14159265358979323846;

inline Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point mul(Point a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
inline double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
double len(Point a);
double dist(Point a, Point b);
// Whether dist(A, B) is 0, without the root: exactly when both differences
// are (never for a NaN, as the distance is then no number).
inline bool samePlace(Point a, Point b) { return a.x - b.x == 0 && a.y - b.y == 0; }
Point unit(Point a);         // (1,0) for a null vector
double normAngle(double a);  // into [0, 2 pi)

// x' = a x + b y + tx, y' = c x + d y + ty; z kept.
struct Xform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, p.z}; }
    Point applyDir(Point v) const { return {a * v.x + b * v.y, c * v.x + d * v.y, v.z}; }
    double det() const { return a * d - b * c; }
    bool mirrors() const { return det() < 0; }
    double scale() const;                // linear scale of a similarity
    double angleOf(double angle) const;  // image direction's angle of a direction
    static Xform move(Point from, Point to);
    static Xform rotate(Point base, double angle);
    static Xform mirror(Point p1, Point p2);
    static Xform scaleRotateMove(double sx, double sy, double rotation, Point base, Point insertion);
    Xform then(const Xform& next) const;  // this first, then NEXT
};

// One piece of curve: a bounded segment, a ray, an infinite line, or a
// counter-clockwise arc from a0 to a1 (a1 > a0, a full circle spans 2 pi).
struct Prim {
    enum Kind { Segment, Ray, Line, Arc } kind = Segment;
    Point p, q;  // segment ends; ray/line: base and unit direction
    Point c;
    double r = 0, a0 = 0, a1 = 0;

    static Prim segment(Point p, Point q);
    static Prim ray(Point base, Point dir);
    static Prim line(Point base, Point dir);
    static Prim arc(Point c, double r, double start, double end);  // ccw start -> end
    static Prim circle(Point c, double r);
    // The segment from p to q with bulge b (tan of a quarter of the included
    // angle, positive counter-clockwise).
    static Prim bulged(Point p, Point q, double b);
    bool isLinear() const { return kind != Arc; }
};

// One span of a polyline: from a to b, straight or the arc its bulge makes,
// with the ends kept as given (an arc's ends worked out from its angles
// would not be the vertices to the last digit).
struct Span {
    Point a, b;
    double bulge = 0;
    Prim shape;  // the segment, or the arc from a to b

    // The centre is found along the chord's direction scaled by the
    // reciprocal of its length, where Prim::bulged divides by the length:
    // the outline cuts drawn from spans, and the extents saved from
    // polylines, each keep their last digits.
    static Span of(Point a, Point b, double bulge);
    bool isArc() const { return shape.kind == Prim::Arc; }
};

// Where the infinite line through O with unit direction U meets S, as
// distances from O along the line, appended to OUT: each end of S within EPS
// of the line, and where S crosses the line between them (a straight span
// only when its ends lie beyond EPS on either side; an arc where the line
// meets its circle within its sweep, once where the line touches the circle
// within EPS). Distances rather than points, so that cuts sort and merge
// along the line without a point's rounding.
void lineCuts(Point o, Point u, const Span& s, double eps, std::vector<double>& out);

// +1 (counter-clockwise arc) or -1 when M lies strictly within the circle on
// the arc's side of its chord: the arc then winds one whole turn more, or
// less, about M than its chord does. 0 otherwise, and for a straight span.
int arcTurn(const Span& s, Point m);

// The winding number about M of a closed loop of spans, counted by the
// crossings of a ray from M, to the right or (UPWARDS) straight up, with the
// arcs' whole turns added. Feed it every span the ray may meet or whose arc
// may hold M, in any order. Once M lies almost in line with the chord of one
// of them the count is not clear: the sign of that crossing is not to be
// trusted, and another ray, or windingAngle, must decide.
class RayWinding {
public:
    RayWinding(Point m, bool upwards);
    void add(const Span& s);
    bool clear() const { return clear_; }
    int turns() const { return turns_; }

private:
    Point o_;  // M, turned a quarter clockwise for the upward ray
    bool upwards_;
    bool clear_ = true;
    int turns_ = 0;
};

// How far the loop of SPANS turns about M, in radians (a whole turn is
// 2 pi): each chord's angle seen from M, with the arcs' whole turns. Slower
// than RayWinding, and sound whatever the loop's gaps or M's place.
double windingAngle(const std::vector<Span>& spans, Point m);

// Points where A and B meet, appended to OUT; EPS is the length tolerance.
// A collinear overlap gives its finite ends.
void intersect(const Prim& a, const Prim& b, double eps, std::vector<Point>& out);
double distance(const Prim& pr, Point p);
// Extents of a bounded primitive; rays and lines add their base only.
void extend(const Prim& pr, Point& min, Point& max, bool& any);
// MIN and MAX widened to take in P (set to it when ANY is still false).
inline void extendPoint(Point p, Point& mn, Point& mx, bool& any) {
    if (!any) {
        mn = mx = p;
        any = true;
        return;
    }
    mn.x = std::min(mn.x, p.x);
    mn.y = std::min(mn.y, p.y);
    mn.z = std::min(mn.z, p.z);
    mx.x = std::max(mx.x, p.x);
    mx.y = std::max(mx.y, p.y);
    mx.z = std::max(mx.z, p.z);
}
// MIN and MAX widened to take in Prim::bulged(P, Q, BULGE): a straight one
// (as bulged() makes it) by its ends alone, without making it.
inline void extendBulged(Point p, Point q, double bulge, Point& mn, Point& mx, bool& any) {
    if (bulge == 0 || !std::isfinite(bulge) || (p.x == q.x && p.y == q.y)) {
        extendPoint(p, mn, mx, any);
        extendPoint(q, mn, mx, any);
    } else {
        extend(Prim::bulged(p, q, bulge), mn, mx, any);
    }
}
// The x and y axes, unit vectors of the drawing's space, of the plane whose
// normal is N (not null): the arbitrary axis algorithm of drawing files.
void planeAxes(Point n, Point& ax, Point& ay);
// Where point P of that plane's coordinates (P.z: the plane's elevation)
// lies in the drawing's.
Point fromPlane(Point n, Point p);
// MIN and MAX widened to take in bounded PR, drawn in the plane of normal N
// (its points in that plane's coordinates), as it lies in the drawing: an
// arc's extents are those of the ellipse it becomes seen from above.
void extendInPlane(Point n, const Prim& pr, Point& mn, Point& mx, bool& any);
// Points closer than EPS merged, first kept.
std::vector<Point> distinct(const std::vector<Point>& pts, double eps);
bool angleOnArc(double angle, double a0, double a1, double tolAngle);
// Point in polygon (even-odd) with straight edges through the given vertices.
bool insidePolygon(const std::vector<Point>& poly, Point p);
// 0 inside the polygon, else the distance to its edges.
double distanceToArea(const std::vector<Point>& poly, Point p);

}  // namespace acad::geom
