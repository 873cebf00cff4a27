// Multi-line text, as other programs' drawings bring it.
#include <algorithm>
#include <cmath>

#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"

namespace acad {

namespace {
constexpr double kDeg = 180.0 / geom::kPi;
}  // namespace

const std::string& MText::TextString() const {
    check();
    return text_;
}
Point MText::InsertionPoint() const {
    check();
    return insertion_;
}
double MText::Height() const {
    check();
    return height_;
}
double MText::Width() const {
    check();
    return width_;
}
double MText::Rotation() const {
    check();
    return rotation_;
}
int MText::AttachmentPoint() const {
    check();
    return attachment_;
}

// Estimates the text's four corners, counter-clockwise from the lower left of its unrotated box:
// it counts lines split at each \P and, in each line, the bytes that begin a UTF-8 character
// (continuation bytes 10xxxxxx are skipped), so the longest line sets the width when no width is
// given.
std::vector<Point> MText::corners() const {
    const MText& m = *this;
    size_t lines = 1, longest = 0, cur = 0;
    for (size_t i = 0; i < m.text_.size(); ++i) {
        if (m.text_.compare(i, 2, "\\P") == 0) {
            ++lines;
            longest = std::max(longest, cur);
            cur = 0;
            // Steps past the P of \P as well, so that the P is not counted as a character of the
            // next line.
            ++i;
        } else if ((static_cast<unsigned char>(m.text_[i]) & 0xC0) != 0x80) {
            ++cur;
        }
    }
    longest = std::max(longest, cur);
    // Example: "ab\Pcde" at height 2 with width 0 gives 2 lines and a longest line of 3, so w = 3
    // * 2 * 0.7 = 4.2 and h = 2 * 2 * 1.67 = 6.68.
    double w = m.width_ > 0 ? m.width_ : static_cast<double>(longest) * m.height_ * 0.7;
    double h = static_cast<double>(lines) * m.height_ * 1.67;
    int a = std::clamp(m.attachment_, 1, 9) - 1;
    // Attachment values 1..9 map to a three-by-three grid, and values outside that range are
    // clamped first. For example, 5 gives a = 4, fx = 0.5 and fy = 0.5, which centres the box on
    // the insertion point; 9 gives fx = 1 and fy = 0, which puts the insertion point at the lower
    // right.
    double fx = (a % 3) * 0.5, fy = 1.0 - (a / 3) * 0.5;  // attachment 1 = top left
    double cs = std::cos(m.rotation_), sn = std::sin(m.rotation_);
    double x0 = -fx * w, y0 = -fy * h;
    // Without a tilted plane, the rotated offsets are added in XY and every corner keeps the
    // insertion point's z.
    if (const Point* n = tiltedPlane()) {
        // Its plane's: the offsets turned along the plane's axes, from the
        // insertion point.
        Point ax, ay;
        geom::planeAxes(*n, ax, ay);
        auto at = [&](double x, double y) {
            const double u = x * cs - y * sn, v = x * sn + y * cs;
            return geom::add(m.insertion_, geom::add(geom::mul(ax, u), geom::mul(ay, v)));
        };
        return {at(x0, y0), at(x0 + w, y0), at(x0 + w, y0 + h), at(x0, y0 + h)};
    }
    auto at = [&](double x, double y) {
        return Point{m.insertion_.x + x * cs - y * sn, m.insertion_.y + x * sn + y * cs, m.insertion_.z};
    };
    return {at(x0, y0), at(x0 + w, y0), at(x0 + w, y0 + h), at(x0, y0 + h)};
}

// Returns false when the text lies in the XY plane. Otherwise it fills the plane's axes and an
// origin such that origin + ax * insertion.x + ay * insertion.y gives the insertion point back.
bool MText::planeToDrawing(Point& ax, Point& ay, Point& origin) const {
    const Point* n = tiltedPlane();
    if (!n) return false;
    geom::planeAxes(*n, ax, ay);
    origin = geom::sub(insertion_, geom::add(geom::mul(ax, insertion_.x), geom::mul(ay, insertion_.y)));
    return true;
}

bool MText::withinLimits() const {
    return Entity::withinLimits() && limits::point(insertion_) && limits::size(height_) &&
           limits::width(width_) && limits::angle(rotation_);
}
bool MText::GetBoundingBox(Point& mn, Point& mx) const {
    bool any = false;
    // Uses the corners rather than the insertion point, so rotation, attachment and plane all move
    // the extents.
    for (Point p : corners()) geom::extendPoint(p, mn, mx, any);
    return true;
}
EntityPtr MText::clone() const { return std::make_shared<MText>(*this); }
void MText::transformBy(const geom::Xform& x) {
    insertion_ = x.apply(insertion_);
    height_ *= x.scale();
    width_ *= x.scale();
    double r = x.angleOf(rotation_);
    // When a mirror leaves the direction pointing into the left half (cosine below -1e-9), half a
    // turn is added, so the text keeps a rightward direction; the tolerance leaves a vertical
    // direction as it is.
    if (x.mirrors() && std::cos(r) < -1e-9) r += geom::kPi;
    rotation_ = geom::normAngle(r);
}
double MText::distanceTo(Point p) const { return geom::distanceToArea(corners(), p); }
void MText::writeDxf(dxf::Writer& w) const {
    w.head(*this, "MTEXT");
    w.pair(100, "AcDbMText");
    w.point(10, insertion_);
    w.real(40, height_);
    w.real(41, width_);
    w.pair(71, std::clamp(attachment_, 1, 9));
    // Code 72 is written with the value read when there was one, otherwise "1". The loop at the
    // end skips 72, so the code is not written twice.
    std::string direction = "1";
    for (auto& [c, v] : kept_)
        if (c == 72) direction = v;
    w.pair(72, direction);
    // Long contents travel in 250-byte chunks (code 3), the rest in code 1.
    std::string enc = w.encoded(text_);
    const bool wide = w.otherCodePage();
    size_t pos = 0;
    // Example: 600 encoded bytes with no backslash or high byte at the cuts give chunks of 250 and
    // 250 in code 3, then 100 in code 1. The cut backs off while the chunk's last byte is a
    // backslash or, in a two-byte code page, any byte of 0x80 or more. If every byte qualifies, it
    // falls back to 250.
    while (enc.size() - pos > 250) {
        size_t cut = 250;
        // Keep an escape sequence in one chunk, and a character of two bytes.
        while (cut > 0 && (enc[pos + cut - 1] == '\\' ||
                           (wide && static_cast<unsigned char>(enc[pos + cut - 1]) >= 0x80)))
            --cut;
        if (cut == 0) cut = 250;
        w.pair(3, enc.substr(pos, cut));
        pos += cut;
    }
    w.pair(1, enc.substr(pos));
    w.text(7, style_);
    if (const Point* x = tiltedPlane()) w.point(210, *x);
    // The rotation is kept in radians and written in degrees, and only when it is not zero.
    if (rotation_ != 0) w.real(50, rotation_ * kDeg);
    for (auto& [c, v] : kept_)
        if (c != 72) w.pair(c, v);
}

EntityPtr MText::readDxf(dxf::Reading& in) {
    const auto& r = in.record();
    auto e = std::make_shared<MText>();
    e->insertion_ = in.pointOf(r, 10);
    double h = in.realOf(r, 40, 1);
    // A height of zero or less becomes 1, a negative width becomes 0, and an attachment outside
    // 1..9 becomes 1.
    e->height_ = h > 0 ? h : 1;
    e->width_ = std::max(0.0, in.realOf(r, 41, 0));
    long a = in.intOf(r, 71, 1);
    e->attachment_ = a >= 1 && a <= 9 ? static_cast<int>(a) : 1;
    std::string raw;
    // The code 3 chunks are joined first, then code 1, and only then decoded, so a character whose
    // bytes span two chunks decodes whole.
    for (auto& p : r)
        if (p.code == 3) raw += std::string(p.value);
    for (auto& p : r)
        if (p.code == 1) raw += std::string(p.value);
    e->text_ = in.decoded(raw);
    e->rotation_ = in.angleOf(r, 50, 0);
    // A direction given is the drawing's: its angle is taken in the text's
    // plane, from the plane's x axis, as the rotation is.
    Point n, ax{1, 0, 0}, ay{0, 1, 0};
    if (dxf::Reading::multilinePlane(r, n)) geom::planeAxes(n, ax, ay);
    auto along = [](Point d, Point axis) { return d.x * axis.x + d.y * axis.y + d.z * axis.z; };
    // A code 11 direction overrides the code 50 angle. A direction with no component along either
    // plane axis leaves the rotation as read.
    for (auto& p : r)
        if (p.code == 11) {
            const Point d = in.pointOf(r, 11);
            const double u = along(d, ax), v = along(d, ay);
            if (u != 0 || v != 0) e->rotation_ = geom::normAngle(std::atan2(v, u));
        }
    for (auto& p : r)
        if (p.code == 7) e->style_ = in.symbol(p);
    // These codes are read as numbers through in.integer or in.real, then kept as trimmed text;
    // writeDxf writes them back after the style and plane.
    for (auto& p : r) {
        int c = p.code;
        if (c == 72 || c == 73 || c == 90 || c == 63 || c == 421 || c == 441) {
            in.integer(p);
            e->kept_.push_back({c, std::string(io::trim(p.value))});
        } else if (c == 44 || c == 45) {
            in.real(p);
            e->kept_.push_back({c, std::string(io::trim(p.value))});
        }
    }
    in.namesStyle();
    return e;
}
void MText::styleNames(const std::function<void(std::string& name, bool dimStyle)>& f) { f(style_, false); }

}  // namespace acad
