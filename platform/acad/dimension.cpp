// Dimensions: what they measure and the geometry drawn from the drawing's
// dimension variables (extension lines, dimension line, ticks or arrows, text).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string_view>

#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"
#include "platform/acad/state.h"

namespace acad {

namespace {
constexpr double kDeg = 180.0 / geom::kPi;

static_assert(std::is_sorted(std::begin(DimVars::kNames), std::end(DimVars::kNames)));

// The measured VALUE as a dimension shows it, with its text OVERRIDE.
std::string formatted(double value, const std::string& override, const DimVars& v) {
    value *= v[DimVars::lfac];
    double rnd = v[DimVars::rnd];
    if (rnd > 0) value = std::round(value / rnd) * rnd;
    int dec = static_cast<int>(v[DimVars::dec]);
    if (dec < 0 || dec > 8) dec = 2;
    if (std::fabs(value) < 0.5 * std::pow(10.0, -dec)) value = 0;  // no "-0"
    // The decimal rounded as printf's "%.*f" rounds it (both exact, ties to
    // even), without printf's cost; the rare value too long for the buffer
    // is left to printf, which cuts it as it always has.
    char buf[64];
    std::string s;
    if (auto [end, error] = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::fixed, dec);
        error == std::errc()) {
        s.assign(buf, end);
    } else {
        std::snprintf(buf, sizeof buf, "%.*f", dec, value);
        s = buf;
    }
    // DIMZIN 8 drops trailing zeros of the decimals, 4 the leading zero.
    int zin = static_cast<int>(v[DimVars::zin]);
    if ((zin & 8) && s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if ((zin & 4) && s.rfind("0.", 0) == 0) s.erase(0, 1);
    if ((zin & 4) && s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (auto dot = s.find('.'); dot != std::string::npos && !v.dsepText.empty())
        s.replace(dot, 1, v.dsepText);
    if (!override.empty()) {
        std::string o = override;
        if (auto at = o.find("<>"); at != std::string::npos) o.replace(at, 2, s);
        return o;
    }
    return s;
}

}  // namespace

DimVars::DimVars(const Document* doc) {
    if (!doc) return;
    const auto& vars = doc->state().vars;
    // A merge of two sorted lists: one comparison a step.
    auto it = vars.lower_bound(std::string(kNames[0]));
    for (int k = 0; k < count && it != vars.end();) {
        const int order = std::string_view(it->first).compare(kNames[k]);
        if (order < 0) {
            ++it;
            continue;
        }
        if (order == 0) {
            if (k == dsep || k == txsty) {
                if (auto t = std::get_if<std::string>(&it->second)) (k == dsep ? dsepText : txstyText) = *t;
            } else {
                number[k] = numberOf(it->second, number[k]);
            }
            ++it;
        }
        ++k;
    }
}

Point Dimension::ExtLine1Point() const {
    check();
    return ext1_;
}
Point Dimension::ExtLine2Point() const {
    check();
    return ext2_;
}
Point Dimension::TextPosition() const {
    check();
    return textPos_;
}
const std::string& Dimension::TextOverride() const {
    check();
    return override_;
}
void Dimension::TextOverride(const std::string& s) {
    check();
    if (!dxf::fitsLine(s, common_.doc)) refuseLongText();
    override_ = s;
    touch();
}
const std::string& Dimension::StyleName() const {
    check();
    return style_;
}
double DimRotated::Rotation() const {
    check();
    return rotation_;
}

void Dimension::dimensionLine(Point& q1, Point& q2) const {
    Point u{std::cos(rotation_), std::sin(rotation_), 0};
    q1 = geom::add(linePoint_, geom::mul(u, geom::dot(geom::sub(ext1_, linePoint_), u)));
    q2 = geom::add(linePoint_, geom::mul(u, geom::dot(geom::sub(ext2_, linePoint_), u)));
    q1.z = q2.z = 0;
}

double DimAligned::Measurement() const {
    check();
    return geom::dist(ext1_, ext2_);
}
double DimRotated::Measurement() const {
    check();
    Point u{std::cos(rotation_), std::sin(rotation_), 0};
    return std::fabs(geom::dot(geom::sub(ext2_, ext1_), u));
}
EntityPtr DimAligned::clone() const { return std::make_shared<DimAligned>(*this); }
EntityPtr DimRotated::clone() const { return std::make_shared<DimRotated>(*this); }

std::string Dimension::formattedText() const {
    return formatted(Measurement(), override_, DimVars(common_.doc));
}

std::vector<EntityPtr> Dimension::Geometry() const { return Geometry(DimVars(common_.doc)); }
std::vector<EntityPtr> Dimension::Geometry(const DimVars& vars) const {
    check();
    const acad::Document* doc = common_.doc;
    double scale = vars[DimVars::scale];
    if (scale <= 0) scale = 1;
    // Sizes as the entities of the picture may hold them, so that what is
    // drawn from them can be saved whatever the variables say.
    auto sized = [scale](double v) {
        return std::clamp(v * scale, -limits::kLargestCoordinate, limits::kLargestCoordinate);
    };
    double exo = sized(vars[DimVars::exo]), exe = sized(vars[DimVars::exe]);
    double asz = sized(vars[DimVars::asz]), tsz = sized(vars[DimVars::tsz]);
    double txt = sized(vars[DimVars::txt]), gap = sized(vars[DimVars::gap]);
    double dle = sized(vars[DimVars::dle]);
    int tad = static_cast<int>(vars[DimVars::tad]);
    int clrd = static_cast<int>(vars[DimVars::clrd]), clre = static_cast<int>(vars[DimVars::clre]);
    int clrt = static_cast<int>(vars[DimVars::clrt]);
    // Whatever is drawn ByBlock takes the dimension's own colour.
    auto colour = [&](int c) { return c == acByBlock ? common_.color : c; };

    // Everything the dimension may draw, in one allocation its entities
    // share: on each save every dimension makes them anew.
    struct Drawn {
        Line lines[5];  // two extension lines, the dimension line, two stubs or ticks
        Hatch arrows[2];
        Text text;
    };
    const auto drawn = std::make_shared<Drawn>();
    int linesUsed = 0, arrowsUsed = 0;
    std::vector<EntityPtr> out;
    out.reserve(8);  // the most it makes: five lines, two arrows, the text
    auto addLine = [&](Point a, Point b, int color) {
        Line* l = &drawn->lines[linesUsed++];
        l->common_ = common_;
        l->common_.handle.clear();
        l->common_.kept = nullptr;  // the dimension's own, not its picture's
        l->common_.color = color;
        l->a_ = a;
        l->b_ = b;
        out.emplace_back(drawn, l);
    };
    Point q1, q2;
    dimensionLine(q1, q2);
    Point u = geom::dist(q1, q2) > 0 ? geom::unit(geom::sub(q2, q1))
                                     : Point{std::cos(rotation_), std::sin(rotation_), 0};
    Point n{-u.y, u.x, 0};

    // Extension lines: from the measured point, DIMEXO off it, to DIMEXE past the dimension line.
    const Point ext[2] = {ext1_, ext2_}, q[2] = {q1, q2};
    const bool suppress[2] = {vars[DimVars::se1] != 0, vars[DimVars::se2] != 0};
    for (int i = 0; i < 2; ++i) {
        if (suppress[i]) continue;
        Point d = geom::sub(q[i], ext[i]);
        d.z = 0;
        double L = geom::len(d);
        Point dir = L > 0 ? geom::unit(d) : n;
        if (L <= exo && L > 0) continue;
        addLine(geom::add(Point{ext[i].x, ext[i].y, 0}, geom::mul(dir, exo)),
                geom::add(q[i], geom::mul(dir, exe)), colour(clre));
    }
    // Dimension line, lengthened by DIMDLE past the extension lines when ticked.
    double over = tsz > 0 ? dle : 0;
    addLine(geom::sub(q1, geom::mul(u, over)), geom::add(q2, geom::mul(u, over)), colour(clrd));
    // Arrows that do not fit between the extension lines go outside them,
    // each on a stub of line as long as the arrow.
    bool arrowsOutside = tsz <= 0 && asz > 0 && geom::dist(q1, q2) > 0 && geom::dist(q1, q2) < 2 * asz;
    if (arrowsOutside) {
        addLine(geom::sub(q1, geom::mul(u, 2 * asz)), q1, colour(clrd));
        addLine(q2, geom::add(q2, geom::mul(u, 2 * asz)), colour(clrd));
    }
    // Ticks (DIMTSZ > 0) or closed filled arrows of DIMASZ.
    for (int i = 0; i < 2; ++i) {
        Point inward = i == 0 ? u : geom::mul(u, -1);
        if (arrowsOutside) inward = geom::mul(inward, -1);
        if (tsz > 0) {
            Point v = geom::unit(geom::add(u, n));
            addLine(geom::sub(q[i], geom::mul(v, tsz)), geom::add(q[i], geom::mul(v, tsz)), colour(clrd));
        } else if (asz > 0) {
            Point base = geom::add(q[i], geom::mul(inward, asz));
            Point side = geom::mul(n, asz / 6);
            Point b1 = geom::add(base, side), b2 = geom::sub(base, side);
            Hatch* h = &drawn->arrows[arrowsUsed++];
            Hatch::solidFill(*h, *this, colour(clrd),
                             {{q[i].x, q[i].y, 0}, {b1.x, b1.y, 0}, {b2.x, b2.y, 0}});
            out.emplace_back(drawn, h);
        }
    }
    // Text: readable direction, above the line when DIMTAD is on.
    double ang = std::atan2(u.y, u.x);
    Point up = n;
    if (std::cos(ang) < -1e-9 || (std::fabs(std::cos(ang)) <= 1e-9 && std::sin(ang) < 0)) {
        ang += geom::kPi;
        up = geom::mul(n, -1);
    }
    Point along = geom::add(q1, geom::mul(u, geom::dot(geom::sub(textPos_, q1), u)));
    Text* t = &drawn->text;
    t->common_ = common_;
    t->common_.handle.clear();
    t->common_.kept = nullptr;
    t->common_.color = colour(clrt);
    t->text_ = formatted(Measurement(), override_, vars);
    t->height_ = txt > 0 ? txt : 1;
    t->rotation_ = geom::normAngle(ang);
    t->style_ = "Standard";
    if (auto s = doc ? doc->state().textStyles.find(vars.txstyText) : nullptr) t->style_ = s->Name();
    if (auto s = doc ? doc->state().textStyles.find(t->style_) : nullptr) t->widthFactor_ = s->Width();
    if (tad != 0) {
        t->align_ = acAlignmentBottomCenter;
        t->alignment_ = geom::add(along, geom::mul(up, gap));
    } else {
        t->align_ = acAlignmentMiddleCenter;
        t->alignment_ = along;
    }
    t->insertion_ = t->corners()[0];
    // A text far longer than its line puts its start beyond what a file
    // holds: it starts at the limit instead.
    for (double* c : {&t->insertion_.x, &t->insertion_.y})
        *c = std::clamp(*c, -limits::kLargestCoordinate, limits::kLargestCoordinate);
    out.emplace_back(drawn, t);
    return out;
}

bool Dimension::textsFit() const { return dxf::fitsLine(override_, common_.doc); }
bool Dimension::withinLimits() const {
    // The dimension line's ends are written too (one of them is what the
    // reader takes for the line point).
    if (!(Entity::withinLimits() && limits::point(ext1_) && limits::point(ext2_) && limits::point(textPos_) &&
          limits::point(linePoint_) && limits::angle(rotation_) && textsFit()))
        return false;
    Point q1, q2;
    dimensionLine(q1, q2);
    return limits::point(q1) && limits::point(q2);
}
bool Dimension::GetBoundingBox(Point& mn, Point& mx) const {
    bool any = false;
    for (auto& e : Geometry()) {
        Point a, b;
        if (e->GetBoundingBox(a, b)) {
            geom::extendPoint(a, mn, mx, any);
            geom::extendPoint(b, mn, mx, any);
        }
    }
    return any;
}

void Dimension::transformBy(const geom::Xform& x) {
    ext1_ = x.apply(ext1_);
    ext2_ = x.apply(ext2_);
    textPos_ = x.apply(textPos_);
    linePoint_ = x.apply(linePoint_);
    rotation_ = geom::normAngle(x.angleOf(rotation_));
}

double Dimension::distanceTo(Point p) const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& e : Geometry()) best = std::min(best, e->distanceTo(p));
    return best;
}

void Dimension::writeDxf(dxf::Writer& w) const {
    const std::optional<double> fixed = fixedDirection();
    const bool rotated = fixed.has_value();
    Point q1, q2;
    dimensionLine(q1, q2);
    w.head(*this, "DIMENSION");
    w.pair(100, "AcDbDimension");
    const std::string* block = w.dimBlock(this);
    w.text(2, block ? *block : std::string());
    w.point(10, q2);
    Point mid = textPos_;
    w.point(11, mid);
    w.pair(70, (rotated ? 0 : 1) | 32 | 128);
    if (!override_.empty()) w.text(1, override_);
    w.text(3, style_);
    w.pair(100, "AcDbAlignedDimension");
    w.point(13, ext1_);
    w.point(14, ext2_);
    if (rotated) {
        w.real(50, *fixed * kDeg);
        w.pair(100, "AcDbRotatedDimension");
    }
}

EntityPtr Dimension::readDxf(dxf::Reading& in) {
    const auto& r = in.record();
    long type = in.intOf(r, 70, 0) & 7;
    std::shared_ptr<Dimension> e;
    if (type == 0)
        e = std::make_shared<DimRotated>();
    else if (type == 1)
        e = std::make_shared<DimAligned>();
    else
        return in.keepAsRead("DIMENSION", r, {});  // angular, radial, ordinate: kept as read
    e->ext1_ = in.pointOf(r, 13);
    e->ext2_ = in.pointOf(r, 14);
    e->linePoint_ = in.pointOf(r, 10);
    e->textPos_ = in.pointOf(r, 11);
    if (type == 0) {
        e->rotation_ = in.angleOf(r, 50, 0);
    } else {
        e->rotation_ = geom::dist(e->ext1_, e->ext2_) > 0
                           ? std::atan2(e->ext2_.y - e->ext1_.y, e->ext2_.x - e->ext1_.x)
                           : 0;
    }
    for (auto& p : r) {
        if (p.code == 1) e->override_ = in.text(p);
        if (p.code == 3) e->style_ = in.symbol(p);
    }
    if (e->override_ == "<>") e->override_.clear();
    in.namesStyle();
    return e;
}
void Dimension::styleNames(const std::function<void(std::string& name, bool dimStyle)>& f) {
    f(style_, true);
}

}  // namespace acad
