/*
 * Models a ray as a base point and a unit direction, read from codes 10 and 11, kept unit length
 * through transforms, and measured as having no finite extents.
 */
#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"

namespace acad {

Point Ray::BasePoint() const {
    check();
    return base_;
}
void Ray::BasePoint(Point p) {
    check();
    checkPoint(p);
    base_ = p;
    touch();
}
Point Ray::SecondPoint() const {
    check();
    // The base point moved one unit along the direction.
    return geom::add(base_, dir_);
}
Vector Ray::DirectionVector() const {
    check();
    return dir_;
}
bool Ray::withinLimits() const {
    // The direction is a unit vector: NaN when a transform made it of nothing.
    return Entity::withinLimits() && limits::point(base_) && std::fabs(dir_.x) <= 1 &&
           std::fabs(dir_.y) <= 1 && std::fabs(dir_.z) <= 1;
}
// A ray is unbounded, so it gives no box.
bool Ray::GetBoundingBox(Point&, Point&) const { return false; }
EntityPtr Ray::clone() const { return std::make_shared<Ray>(*this); }
void Ray::transformBy(const geom::Xform& x) {
    base_ = x.apply(base_);
    // The direction is made unit length again after the transform, since scaling changes its
    // length.
    dir_ = geom::unit(x.applyDir(dir_));
}
void Ray::primitives(std::vector<geom::Prim>& out, bool) const {
    // A ray stays a ray when extended.
    out.push_back(geom::Prim::ray(base_, dir_));
}
void Ray::writeDxf(dxf::Writer& w) const {
    w.head(*this, "RAY");
    w.pair(100, "AcDbRay");
    w.point(10, base_);
    w.point(11, dir_);
}

EntityPtr Ray::readDxf(dxf::Reading& in) {
    const auto& r = in.record();
    auto e = std::make_shared<Ray>();
    e->base_ = in.pointOf(r, 10);
    Point d = in.pointOf(r, 11);
    // A direction of no length gives no entity.
    if (geom::len(d) == 0) return nullptr;
    e->dir_ = geom::unit(d);
    return e;
}

}  // namespace acad
