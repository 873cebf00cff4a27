/*
 * Keeps a circle as a center and a radius, with checked setters that call touch, and derives its
 * box, primitive, transform and DXF CIRCLE record from those two values.
 */
#include <cmath>

#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"

namespace acad {

Point Circle::Center() const {
    check();
    return center_;
}
void Circle::Center(Point p) {
    check();
    checkPoint(p);
    center_ = p;
    touch();
}
double Circle::Radius() const {
    check();
    return radius_;
}
void Circle::Radius(double r) {
    check();
    if (!limits::size(r)) throw Error("Radio no válido", errors::kInvalidArgument);
    radius_ = r;
    touch();
}
bool Circle::withinLimits() const {
    return Entity::withinLimits() && limits::point(center_) && limits::size(radius_);
}
// With no tilted plane, the box is the center plus and minus the radius in X and Y, at the
// center's Z: radius 2 about (1,1) gives (-1,-1) to (3,3).
bool Circle::GetBoundingBox(Point& mn, Point& mx) const {
    if (const Point* n = tiltedPlane()) {
        bool any = false;
        geom::extendInPlane(*n, geom::Prim::circle(center_, radius_), mn, mx, any);
        return true;
    }
    mn = {center_.x - radius_, center_.y - radius_, center_.z};
    mx = {center_.x + radius_, center_.y + radius_, center_.z};
    return true;
}
bool Circle::planeElevation(double& z) const {
    z = center_.z;
    return true;
}
EntityPtr Circle::clone() const { return std::make_shared<Circle>(*this); }
// Only the center moves and the radius scales; a circle has no angles to map or swap under a
// mirror.
void Circle::transformBy(const geom::Xform& x) {
    center_ = x.apply(center_);
    radius_ *= x.scale();
}
void Circle::primitives(std::vector<geom::Prim>& out, bool) const {
    out.push_back(geom::Prim::circle(center_, radius_));
}
void Circle::writeDxf(dxf::Writer& w) const {
    w.head(*this, "CIRCLE");
    w.pair(100, "AcDbCircle");
    if (double t = keptThickness()) w.real(39, t);
    w.point(10, center_);
    w.real(40, radius_);
    if (const Point* x = tiltedPlane()) w.point(210, *x);
}

EntityPtr Circle::readDxf(dxf::Reading& in) {
    const auto& r = in.record();
    double rad = in.realOf(r, 40, 0);
    // A missing, non-positive or NaN radius drops the record by returning null.
    if (!(rad > 0)) return nullptr;
    auto e = std::make_shared<Circle>();
    e->center_ = in.pointOf(r, 10);
    e->radius_ = rad;
    e->fromMirroredPlane(in);
    return e;
}

}  // namespace acad
