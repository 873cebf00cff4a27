/*
 * Holds a line entity as two endpoints, a_ (start) and b_ (end). Every getter calls check() first,
 * and every setter calls check(), then checkPoint() so that only points within the drawing's
 * limits are stored, then touch(). Length and Angle are worked out from the two points on each
 * call; the rest measures, copies, transforms and reads or writes the line.
 */
#include <cmath>

#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"

namespace acad {

Point Line::StartPoint() const {
    check();
    return a_;
}
void Line::StartPoint(Point p) {
    check();
    checkPoint(p);
    a_ = p;
    touch();
}
Point Line::EndPoint() const {
    check();
    return b_;
}
void Line::EndPoint(Point p) {
    check();
    checkPoint(p);
    b_ = p;
    touch();
}
double Line::Length() const {
    check();
    return std::sqrt((b_.x - a_.x) * (b_.x - a_.x) + (b_.y - a_.y) * (b_.y - a_.y) +
                     (b_.z - a_.z) * (b_.z - a_.z));
}
double Line::Angle() const {
    check();
    // The angle runs from start to end; atan2's result in (-pi, pi] is passed through normAngle.
    return geom::normAngle(std::atan2(b_.y - a_.y, b_.x - a_.x));
}

bool Line::GetBoundingBox(Point& mn, Point& mx) const {
    bool any = false;
    geom::extendPoint(a_, mn, mx, any);
    geom::extendPoint(b_, mn, mx, any);
    // Gives true whatever the points are.
    return true;
}
bool Line::withinLimits() const { return Entity::withinLimits() && limits::point(a_) && limits::point(b_); }
EntityPtr Line::clone() const { return std::make_shared<Line>(*this); }
void Line::transformBy(const geom::Xform& x) {
    a_ = x.apply(a_);
    b_ = x.apply(b_);
}
void Line::primitives(std::vector<geom::Prim>& out, bool extended) const {
    // A zero-length line has no direction, so it stays a segment even when extended primitives are
    // asked for.
    if (extended && geom::dist(a_, b_) > 0)
        out.push_back(geom::Prim::line(a_, geom::sub(b_, a_)));
    else
        out.push_back(geom::Prim::segment(a_, b_));
}
void Line::writeDxf(dxf::Writer& w) const {
    w.head(*this, "LINE");
    w.pair(100, "AcDbLine");
    // Thickness (39) and the plane's normal (210) are written only when there is one: a nonzero
    // thickness, a non-null tilted plane.
    if (double t = keptThickness()) w.real(39, t);
    w.point(10, a_);
    w.point(11, b_);
    if (const Point* x = tiltedPlane()) w.point(210, *x);
}

EntityPtr Line::readDxf(dxf::Reading& in) {
    const auto& r = in.record();
    auto e = std::make_shared<Line>();
    // Only codes 10 and 11 are read here.
    e->a_ = in.pointOf(r, 10);
    e->b_ = in.pointOf(r, 11);
    return e;
}

}  // namespace acad
