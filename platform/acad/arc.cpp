/*
 * Keeps a circular arc as a center, a radius and start and end angles in radians, each setter
 * checking the entity and its input before storing and calling touch. The angles are normalized on
 * every write, by the setters and by transforms alike, and the arc keeps counter-clockwise order
 * from start to end. The bounding box and the primitive list both come from geom::Prim::arc, and
 * DXF reading and writing turn the angles between radians and the file's degrees.
 */
#include <cmath>

#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"

namespace acad {

namespace {
// Radians to degrees, for the angles written under codes 50 and 51; a start of pi/2 is written as
// 90.
constexpr double kDeg = 180.0 / geom::kPi;
}  // namespace

Point Arc::Center() const {
    check();
    return center_;
}
void Arc::Center(Point p) {
    check();
    checkPoint(p);
    center_ = p;
    touch();
}
double Arc::Radius() const {
    check();
    return radius_;
}
void Arc::Radius(double r) {
    check();
    if (!limits::size(r)) throw Error("Radio no válido", errors::kInvalidArgument);
    radius_ = r;
    touch();
}
double Arc::StartAngle() const {
    check();
    return start_;
}
void Arc::StartAngle(double a) {
    check();
    if (!limits::number(a)) refuseNumber();
    start_ = geom::normAngle(a);
    touch();
}
double Arc::EndAngle() const {
    check();
    return end_;
}
void Arc::EndAngle(double a) {
    check();
    if (!limits::number(a)) refuseNumber();
    end_ = geom::normAngle(a);
    touch();
}
Point Arc::StartPoint() const {
    check();
    // The point on the circle at the start angle, measured in X and Y about the center, at the
    // center's Z.
    return {center_.x + radius_ * std::cos(start_), center_.y + radius_ * std::sin(start_), center_.z};
}
Point Arc::EndPoint() const {
    check();
    return {center_.x + radius_ * std::cos(end_), center_.y + radius_ * std::sin(end_), center_.z};
}
bool Arc::withinLimits() const {
    return Entity::withinLimits() && limits::point(center_) && limits::size(radius_) &&
           limits::angle(start_) && limits::angle(end_);
}
// Always reports a box; for an arc on a tilted plane the extents are taken in that plane.
bool Arc::GetBoundingBox(Point& mn, Point& mx) const {
    bool any = false;
    if (const Point* n = tiltedPlane())
        geom::extendInPlane(*n, geom::Prim::arc(center_, radius_, start_, end_), mn, mx, any);
    else
        geom::extend(geom::Prim::arc(center_, radius_, start_, end_), mn, mx, any);
    return true;
}
bool Arc::planeElevation(double& z) const {
    z = center_.z;
    return true;
}
EntityPtr Arc::clone() const { return std::make_shared<Arc>(*this); }
void Arc::transformBy(const geom::Xform& x) {
    // Both angles are mapped through the transform and renormalized after any swap; the radius
    // follows the transform's scale.
    double s = x.angleOf(start_), e = x.angleOf(end_);
    center_ = x.apply(center_);
    radius_ *= x.scale();
    // A mirror reverses the sense: the arc keeps counter-clockwise order.
    if (x.mirrors()) std::swap(s, e);
    start_ = geom::normAngle(s);
    end_ = geom::normAngle(e);
}
void Arc::primitives(std::vector<geom::Prim>& out, bool) const {
    out.push_back(geom::Prim::arc(center_, radius_, start_, end_));
}
void Arc::writeDxf(dxf::Writer& w) const {
    w.head(*this, "ARC");
    w.pair(100, "AcDbCircle");
    if (double t = keptThickness()) w.real(39, t);
    w.point(10, center_);
    w.real(40, radius_);
    if (const Point* x = tiltedPlane()) w.point(210, *x);
    w.pair(100, "AcDbArc");
    w.real(50, start_ * kDeg);
    w.real(51, end_ * kDeg);
}

EntityPtr Arc::readDxf(dxf::Reading& in) {
    const auto& r = in.record();
    // A radius that is missing, zero, negative or NaN gives no arc: the record is dropped by
    // returning null.
    double rad = in.realOf(r, 40, 0);
    if (!(rad > 0)) return nullptr;
    auto e = std::make_shared<Arc>();
    e->center_ = in.pointOf(r, 10);
    e->radius_ = rad;
    e->start_ = in.angleOf(r, 50, 0);
    // With codes 50 and 51 both absent, the arc runs from 0 to 360, a full turn.
    e->end_ = in.angleOf(r, 51, 360);
    e->fromMirroredPlane(in);
    return e;
}

}  // namespace acad
