/*
 * A single-line text entity of the drawing. Each getter and setter calls check() first, and each
 * setter calls touch() after a change; values outside the limits are refused before any field is
 * written. corners() builds the text's rotated box from its glyph count, height, width factor and
 * alignment, and the bounding box, distance, alignment-point edits and mirroring all work from
 * that box. writeDxf and readDxf translate the fifteen alignments to and from the DXF group 72 and
 * 73 pair.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"
#include "platform/acad/state.h"

namespace acad {

namespace {
// Turns radians into degrees for group 50 on writing.
constexpr double kDeg = 180.0 / geom::kPi;

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "Año", four bytes, counts
// as three glyphs.
size_t glyphCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Horizontal (0 left, .5 centre, 1 right) and vertical (0 baseline, .5
// middle, 1 top) anchor of each alignment.
void anchorOf(int align, double& fx, double& fy) {
    static const double h[15] = {0, .5, 1, 0, .5, 0, 0, .5, 1, 0, .5, 1, 0, .5, 1};
    static const double v[15] = {0, 0, 0, 0, .5, 0, 1, 1, 1, .5, .5, .5, 0, 0, 0};
    // An alignment outside 0..14 is treated as 0, left on the baseline; for example, index 4 gives
    // fx .5 and fy .5.
    if (align < 0 || align > 14) align = 0;
    fx = h[align];
    fy = v[align];
}

void checkAlignment(int a) {
    if (a < acAlignmentLeft || a > acAlignmentBottomRight)
        throw Error("Alineación no válida", errors::kInvalidArgument);
}

}  // namespace

const std::string& Text::TextString() const {
    check();
    return text_;
}
void Text::TextString(const std::string& s) {
    check();
    // The text must fit on one DXF line of this document before it is stored.
    if (!dxf::fitsLine(s, common_.doc)) refuseLongText();
    text_ = s;
    touch();
}
Point Text::InsertionPoint() const {
    check();
    return insertion_;
}
void Text::InsertionPoint(Point p) {
    check();
    checkPoint(p);
    // Moving the insertion point moves the whole text.
    const Point alignment = align_ != acAlignmentLeft ? geom::add(alignment_, geom::sub(p, insertion_)) : p;
    if (!limits::point(alignment)) refuseResult();
    alignment_ = alignment;
    insertion_ = p;
    touch();
}
double Text::Height() const {
    check();
    return height_;
}
void Text::Height(double h) {
    check();
    if (!limits::size(h)) throw Error("Altura de texto no válida", errors::kInvalidArgument);
    height_ = h;
    touch();
}
int Text::Alignment() const {
    check();
    return align_;
}
void Text::Alignment(int a) {
    check();
    checkAlignment(a);
    align_ = a;
    touch();
}
Point Text::TextAlignmentPoint() const {
    check();
    return alignment_;
}
void Text::TextAlignmentPoint(Point p) {
    check();
    checkPoint(p);
    // corners() reads alignment_, so the new point is set first and the old one is kept to undo it
    // if the derived insertion point falls outside the limits. For left, aligned and fit, only the
    // alignment point changes.
    const Point before = alignment_;
    alignment_ = p;
    if (align_ != acAlignmentLeft && align_ != acAlignmentAligned && align_ != acAlignmentFit) {
        // The insertion point follows: the text's left end on its baseline.
        const Point insertion = corners()[0];
        if (!limits::point(insertion)) {
            alignment_ = before;
            refuseResult();
        }
        insertion_ = insertion;
    }
    touch();
}
double Text::Rotation() const {
    check();
    return rotation_;
}
void Text::Rotation(double r) {
    check();
    if (!limits::number(r)) throw Error("Ángulo no válido", errors::kInvalidArgument);
    rotation_ = geom::normAngle(r);
    touch();
}
const std::string& Text::StyleName() const {
    check();
    return style_;
}
void Text::StyleName(const std::string& s) {
    check();
    auto style = common_.doc->state().textStyles.find(s);
    if (!style) throw Error("El estilo de texto \"" + s + "\" no existe");
    // The table finds the style under any spelling of its name; the style's own spelling is the
    // one stored.
    style_ = style->Name();
    touch();
}
double Text::ScaleFactor() const {
    check();
    return widthFactor_;
}
void Text::ScaleFactor(double f) {
    check();
    if (!limits::size(f)) throw Error("Factor de anchura no válido", errors::kInvalidArgument);
    widthFactor_ = f;
    touch();
}

std::array<Point, 4> Text::corners() const {
    // Each glyph is estimated at 0.7 of the height times the width factor: 5 glyphs, height 2 and
    // factor 1 give a width of 7.
    double w = static_cast<double>(glyphCount(text_)) * height_ * widthFactor_ * 0.7;
    double fx, fy;
    anchorOf(align_, fx, fy);
    Point anchor = align_ == acAlignmentLeft ? insertion_ : alignment_;
    double rot = rotation_;
    // Aligned and fit text runs from the insertion point to the alignment point: its width is
    // their distance, its angle is their direction, rotation_ is ignored, and the box starts at
    // the insertion point.
    if (align_ == acAlignmentAligned || align_ == acAlignmentFit) {
        anchor = insertion_;
        w = geom::dist(insertion_, alignment_);
        rot = std::atan2(alignment_.y - insertion_.y, alignment_.x - insertion_.x);
        fx = 0;
    }
    double cs = std::cos(rot), sn = std::sin(rot);
    auto at = [&](double x, double y) {
        return Point{anchor.x + x * cs - y * sn, anchor.y + x * sn + y * cs, anchor.z};
    };
    // This is the offset of the lower-left corner from the anchor. With centre-middle, w 7 and
    // height 2, it is (-3.5, -1). The corners run lower left, lower right, upper right, upper
    // left.
    double x0 = -fx * w, y0 = -fy * height_;
    return {at(x0, y0), at(x0 + w, y0), at(x0 + w, y0 + height_), at(x0, y0 + height_)};
}

bool Text::withinLimits() const {
    return Entity::withinLimits() && limits::point(insertion_) && limits::point(alignment_) &&
           limits::size(height_) && limits::size(widthFactor_) && limits::angle(rotation_) && textsFit();
}
bool Text::textsFit() const { return dxf::fitsLine(text_, common_.doc); }
bool Text::GetBoundingBox(Point& mn, Point& mx) const {
    bool any = false;
    const Point* n = tiltedPlane();
    for (Point p : corners()) geom::extendPoint(n ? geom::fromPlane(*n, p) : p, mn, mx, any);
    // Text always has four corners, so a box is always reported.
    return true;
}
bool Text::planeElevation(double& z) const {
    z = insertion_.z;
    return true;
}
EntityPtr Text::clone() const { return std::make_shared<Text>(*this); }
void Text::transformBy(const geom::Xform& x) {
    // With no mirroring, or with MIRRTEXT nonzero, the points are mapped directly and the height
    // and rotation follow the transform.
    bool mirrorText = common_.doc && docNumber(*common_.doc, "MIRRTEXT", 0) != 0;
    if (!x.mirrors() || mirrorText) {
        insertion_ = x.apply(insertion_);
        alignment_ = x.apply(alignment_);
        height_ *= x.scale();
        rotation_ = geom::normAngle(x.angleOf(rotation_));
        return;
    }
    // MIRRTEXT off: the text's box is mirrored but the text still reads
    // left to right, upright, with the same justification.
    std::array<Point, 4> box = corners();
    for (Point& p : box) p = x.apply(p);
    height_ *= x.scale();
    if (align_ == acAlignmentAligned || align_ == acAlignmentFit) {
        Point a = x.apply(insertion_), b = x.apply(alignment_);
        // The endpoints are swapped so that the first has the smaller x, or the smaller y when the
        // x values agree within 1e-12, and the text still runs left to right.
        if (b.x < a.x - 1e-12 || (std::fabs(b.x - a.x) <= 1e-12 && b.y < a.y)) std::swap(a, b);
        insertion_ = a;
        alignment_ = b;
        rotation_ = geom::normAngle(std::atan2(b.y - a.y, b.x - a.x));
        return;
    }
    double r = x.angleOf(rotation_);
    // A mapped angle pointing leftward (cosine below zero), or straight down, is turned by pi so
    // that the text stays upright.
    if (std::cos(r) < -1e-9 || (std::fabs(std::cos(r)) <= 1e-9 && std::sin(r) < 0)) r += geom::kPi;
    rotation_ = geom::normAngle(r);
    Point u{std::cos(rotation_), std::sin(rotation_), 0}, v{-u.y, u.x, 0};
    // The smallest projections of the mirrored corners on the new baseline direction u and its
    // upward normal v give the box's lower-left corner in that frame.
    double mu = HUGE_VAL, mv = HUGE_VAL;
    for (Point p : box) {
        mu = std::min(mu, geom::dot(p, u));
        mv = std::min(mv, geom::dot(p, v));
    }
    double w = geom::dist(box[0], box[1]);
    double fx, fy;
    anchorOf(align_, fx, fy);
    double z = x.apply(insertion_).z;
    Point lowerLeft = geom::add(geom::mul(u, mu), geom::mul(v, mv));
    // The anchor sits at the alignment's fractions of the box: fx .5 with w 7 puts it 3.5 along
    // the baseline.
    Point anchor = geom::add(lowerLeft, geom::add(geom::mul(u, fx * w), geom::mul(v, fy * height_)));
    // u and v have no z, so both points take their height from the mapped insertion point.
    anchor.z = lowerLeft.z = z;
    if (align_ == acAlignmentLeft) {
        insertion_ = alignment_ = anchor;
    } else {
        alignment_ = anchor;
        insertion_ = lowerLeft;
    }
}
double Text::distanceTo(Point p) const {
    const auto box = corners();
    return geom::distanceToArea({box.begin(), box.end()}, p);
}

void Text::writeDxf(dxf::Writer& w) const {
    // These give the DXF horizontal (72) and vertical (73) justification of each alignment; zero
    // values are not written.
    static const int h72[15] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    static const int v73[15] = {0, 0, 0, 0, 0, 0, 3, 3, 3, 2, 2, 2, 1, 1, 1};
    int a = (align_ >= 0 && align_ <= 14) ? align_ : 0;
    w.head(*this, "TEXT");
    w.pair(100, "AcDbText");
    if (double t = keptThickness()) w.real(39, t);
    w.point(10, insertion_);
    w.real(40, height_);
    w.text(1, text_);
    if (rotation_ != 0) w.real(50, rotation_ * kDeg);
    if (widthFactor_ != 1) w.real(41, widthFactor_);
    if (double o = keptOblique()) w.real(51, o);
    w.text(7, style_);
    if (h72[a]) w.pair(72, h72[a]);
    if (a != acAlignmentLeft) w.point(11, alignment_);
    if (const Point* x = tiltedPlane()) w.point(210, *x);
    // Group 73 is written after the second AcDbText marker.
    w.pair(100, "AcDbText");
    if (v73[a]) w.pair(73, v73[a]);
}

EntityPtr Text::readDxf(dxf::Reading& in) {
    const auto& r = in.record();
    auto e = std::make_shared<Text>();
    e->insertion_ = in.pointOf(r, 10);
    bool hasAlign = false;
    for (auto& p : r)
        if (p.code == 11) hasAlign = true;
    e->alignment_ = hasAlign ? in.pointOf(r, 11) : e->insertion_;
    double h = in.realOf(r, 40, 1);
    // A height or width factor of zero or less is read as 1.
    e->height_ = h > 0 ? h : 1;
    for (auto& p : r)
        if (p.code == 1) e->text_ = in.text(p);
    e->rotation_ = in.angleOf(r, 50, 0);
    double wf = in.realOf(r, 41, 1);
    e->widthFactor_ = wf > 0 ? wf : 1;
    for (auto& p : r)
        if (p.code == 7) e->style_ = in.symbol(p);
    long h72 = in.intOf(r, 72, 0), v73 = in.intOf(r, 73, 0);
    int align = 0;
    // A v73 of 0 takes h72 in 0..5 as it is. A v73 of 3, 2 or 1 starts the rows at 6, 9 or 12 and
    // adds an h72 of 0..2: v73 2 with h72 1 gives 10. Any other pair reads as left.
    if (v73 == 0)
        align = h72 >= 0 && h72 <= 5 ? static_cast<int>(h72) : 0;
    else if (v73 >= 1 && v73 <= 3 && h72 >= 0 && h72 <= 2)
        align = static_cast<int>((v73 == 3 ? 6 : v73 == 2 ? 9 : 12) + h72);
    e->align_ = align;
    if (!hasAlign) e->alignment_ = e->insertion_;
    e->fromMirroredPlane(in);
    in.namesStyle();
    return e;
}
// The style name is passed by reference, so the callee can rename it in place; false marks it as a
// text style rather than a dimension style.
void Text::styleNames(const std::function<void(std::string& name, bool dimStyle)>& f) { f(style_, false); }

}  // namespace acad
