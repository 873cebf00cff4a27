#include "platform/view/render.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/view/palette.h"

namespace view {

namespace {

constexpr double kPi = 3.14159265358979323846;

QPointF qp(const acad::Point& p) { return {p.x, p.y}; }

int segmentsFor(double radius, double sweep, double pixel) {
    // Chord error under half a pixel, within sane bounds.
    const double r = std::max(radius, 1e-12);
    const double tol = std::max(pixel * 0.5, r * 1e-6);
    double step = 2 * std::acos(std::max(-1.0, 1 - tol / r));
    if (!(step > 0)) step = 0.1;
    const int n = static_cast<int>(std::ceil(std::fabs(sweep) / step));
    return std::clamp(n, 1, 720);
}

// A colour as a frame keeps it: a colour index (0 by block, 256 by
// layer), or a true colour as kTrueColor | 0xRRGGBB.
constexpr int kTrueColor = 1 << 24;

QColor colorOf(int code) {
    if (code >= kTrueColor) return QColor::fromRgb(static_cast<QRgb>(code & 0xffffff));
    return aciColor(code);
}

// What a drawing read kept of an entity or a layer that shows: its true
// colour (code 420) and whether it is invisible (code 60).
struct KeptLook {
    std::optional<int> trueColor;  // a colour code
    bool invisible = false;
};

KeptLook keptLook(const acad::KeptProps* kept) {
    KeptLook look;
    if (!kept) return look;
    for (const auto& [code, value] : kept->props) {
        if (code != 420 && code != 60) continue;
        char* end = nullptr;
        const long v = std::strtol(value.c_str(), &end, 10);
        if (end == value.c_str()) continue;
        if (code == 420) look.trueColor = kTrueColor | static_cast<int>(v & 0xffffff);
        if (code == 60) look.invisible = v == 1;
    }
    return look;
}

// An entity's own colour code: its true colour when it has one, else its
// colour index.
int ownColor(const acad::Entity& e, bool& invisible) {
    const acad::KeptProps* kept = e.keptProps();
    invisible = false;
    if (!kept) return e.Color();  // the host's own entities
    const KeptLook look = keptLook(kept);
    invisible = look.invisible;
    return look.trueColor ? *look.trueColor : e.Color();
}

// Inherited properties of a parent (block reference, dimension).
struct Inherit {
    int color = 7;  // a colour code
    std::string layer = "0";
    std::string linetype = "Continuous";
};

// A text's height: its own, else its style's.
double textHeight(acad::Document& doc, const acad::Text& t) {
    if (t.Height() > 0) return t.Height();
    try {
        return doc.TextStyles().Item(t.StyleName())->Height();
    } catch (...) {
        return 0;
    }
}

// The point a text is placed by: its insertion point when left aligned (or
// fitted between two points), else its alignment point.
acad::Point textAnchor(const acad::Text& t) {
    const int a = t.Alignment();
    if (a == acad::acAlignmentLeft || a == acad::acAlignmentAligned || a == acad::acAlignmentFit)
        return t.InsertionPoint();
    return t.TextAlignmentPoint();
}

// Draws through another painter, everything moved by an offset: one copy
// of an array reference.
class OffsetPainter : public Painter {
public:
    OffsetPainter(Painter& to, QPointF d) : to_(to), d_(d) {}
    void moveBy(QPointF d) { d_ = d; }
    void setColor(const QColor& c) override { to_.setColor(c); }
    void setWidth(double width) override { to_.setWidth(width); }
    void polyline(const Path& points, bool closed) override { to_.polyline(moved(points), closed); }
    void fill(const std::vector<Path>& loops) override {
        std::vector<Path> out = loops;
        for (Path& l : out)
            for (QPointF& p : l) p += d_;
        to_.fill(out);
    }
    void text(const TextSpec& t) override {
        TextSpec m = t;
        m.anchor += d_;
        to_.text(m);
    }
    void clippedLines(const std::vector<Path>& loops, const std::vector<QLineF>& segments) override {
        std::vector<Path> out = loops;
        for (Path& l : out)
            for (QPointF& p : l) p += d_;
        std::vector<QLineF> lines = segments;
        for (QLineF& s : lines) s.translate(d_);
        to_.clippedLines(out, lines);
    }
    void points(std::span<const QPointF> points) override { to_.points(moved(points)); }
    void flush() override { to_.flush(); }
    QRectF visibleArea() const override { return to_.visibleArea().translated(-d_); }
    double pixelSize() const override { return to_.pixelSize(); }

private:
    const Path& moved(std::span<const QPointF> points) {
        buffer_.assign(points.begin(), points.end());
        for (QPointF& p : buffer_) p += d_;
        return buffer_;
    }
    Painter& to_;
    QPointF d_;
    Path buffer_;
};

// Draws through another painter what is given in a tilted plane's own
// coordinates, as it lies in the drawing seen from above (PLANE: from the
// plane's coordinates to the drawing's).
class PlanePainter : public Painter {
public:
    PlanePainter(Painter& to, const QTransform& plane)
        : to_(to), m_(plane), linear_(plane.m11(), plane.m12(), plane.m21(), plane.m22(), 0, 0) {}
    void setColor(const QColor& c) override { to_.setColor(c); }
    void setWidth(double width) override { to_.setWidth(width); }
    void polyline(const Path& points, bool closed) override { to_.polyline(mapped(points), closed); }
    void fill(const std::vector<Path>& loops) override {
        std::vector<Path> out = loops;
        for (Path& l : out)
            for (QPointF& p : l) p = m_.map(p);
        to_.fill(out);
    }
    void text(const TextSpec& t) override {
        TextSpec m = t;
        m.anchor = m_.map(t.anchor);
        m.slant = t.slant * linear_;
        to_.text(m);
    }
    void clippedLines(const std::vector<Path>& loops, const std::vector<QLineF>& segments) override {
        std::vector<Path> out = loops;
        for (Path& l : out)
            for (QPointF& p : l) p = m_.map(p);
        std::vector<QLineF> lines;
        lines.reserve(segments.size());
        for (const QLineF& s : segments) lines.push_back(m_.map(s));
        to_.clippedLines(out, lines);
    }
    void points(std::span<const QPointF> points) override { to_.points(mapped(points)); }
    void flush() override { to_.flush(); }
    // What of the plane is seen: all of it when the plane stands on edge.
    QRectF visibleArea() const override {
        bool invertible = false;
        const QTransform back = m_.inverted(&invertible);
        if (!invertible) return QRectF(-1e300, -1e300, 2e300, 2e300);
        return back.mapRect(to_.visibleArea());
    }
    double pixelSize() const override { return to_.pixelSize(); }

private:
    const Path& mapped(std::span<const QPointF> points) {
        buffer_.resize(points.size());
        for (size_t i = 0; i < points.size(); ++i) buffer_[i] = m_.map(points[i]);
        return buffer_;
    }
    Painter& to_;
    QTransform m_, linear_;
    Path buffer_;
};

// An attribute of a block reference as a drawing read it (ATTRIB's codes):
// the text it shows and where, its layer and colour, and whether it is
// hidden (invisible by its flags or its visibility).
struct Attribute {
    TextSpec spec;
    std::string value, layer = "0", style = "Standard";
    int color = acad::acByLayer;  // a colour code
    bool hidden = false;
};

Attribute attributeOf(const std::vector<std::pair<int, std::string>>& pairs) {
    Attribute a;
    a.spec.widthFactor = 0;  // the style's unless given
    a.spec.height = 0;
    auto num = [](const std::string& v) {
        const double d = std::strtod(v.c_str(), nullptr);
        return std::isfinite(d) ? d : 0.0;
    };
    auto whole = [](const std::string& v) {
        const long n = std::strtol(v.c_str(), nullptr, 10);
        return static_cast<int>(std::clamp<long>(n, -(1L << 30), 1L << 30));
    };
    QPointF first, second;
    bool hasSecond = false;
    int h = 0, v = 0;
    std::optional<int> trueColor;
    for (const auto& [code, value] : pairs) {
        // An embedded multiline text, and the extended data, repeat codes
        // of their own.
        if (code == 101 || code >= 1000) break;
        switch (code) {
            case 1:
                a.value = value;
                break;
            case 7:
                a.style = value;
                break;
            case 8:
                a.layer = value;
                break;
            case 10:
                first.setX(num(value));
                break;
            case 20:
                first.setY(num(value));
                break;
            case 11:
                second.setX(num(value));
                hasSecond = true;
                break;
            case 21:
                second.setY(num(value));
                break;
            case 40:
                a.spec.height = num(value);
                break;
            case 41:
                a.spec.widthFactor = num(value);
                break;
            case 50:
                a.spec.rotation = num(value) * kPi / 180;
                break;
            case 62:
                a.color = std::abs(whole(value));
                break;
            case 420:
                trueColor = kTrueColor | (whole(value) & 0xffffff);
                break;
            case 60:
                a.hidden = a.hidden || whole(value) == 1;
                break;
            case 70:
                a.hidden = a.hidden || (whole(value) & 1) != 0;
                break;
            case 72:
                h = whole(value);
                break;
            case 74:
                v = whole(value);
                break;
            default:
                break;
        }
    }
    if (trueColor) a.color = *trueColor;
    // Left on the baseline, aligned and fitted texts stand on their first
    // point; the others on their second.
    const bool onFirst = (h == 0 && v == 0) || h == 3 || h == 5 || !hasSecond;
    a.spec.anchor = onFirst ? first : second;
    a.spec.h = h == 1 || h == 4 ? HAlign::Center : h == 2 ? HAlign::Right : HAlign::Left;
    a.spec.v = v == 1                         ? VAlign::Bottom
               : v == 2 || (h == 4 && v == 0) ? VAlign::Middle
               : v == 3                       ? VAlign::Top
                                              : VAlign::Baseline;
    return a;
}

class Renderer {
public:
    // LAYERNAMES: the cache's layer list, each looked up on its first use in
    // this frame. DOTS: where the dots are gathered, kept from frame to frame.
    Renderer(acad::Document& doc, Painter& p, const std::vector<std::string>* layerNames = nullptr,
             std::vector<Path>* dots = nullptr)
        : doc_(doc),
          p_(&p),
          area_(p.visibleArea()),
          pixel_(p.pixelSize()),
          layerNames_(layerNames),
          dots_(dots ? *dots : ownDots_) {
        if (dots_.size() != 256) dots_.assign(256, Path());
        dotCount_.fill(0);
        try {
            ltscale_ = std::get<double>(doc.GetVariable("LTSCALE"));
        } catch (...) {
            ltscale_ = 1;
        }
        if (!(ltscale_ > 0)) ltscale_ = 1;
        if (layerNames_) slots_.resize(layerNames_->size());
    }

    // An entity with nothing known of it (a highlight, a single entity).
    void entity(const acad::EntityPtr& e, const Inherit* parent, const QColor* force, int depth = 0) {
        if (!e || depth > 16) return;
        try {
            if (e->Erased()) return;
            draw(*e, parent, force, depth, nullptr, -1);
        } catch (const acad::Error&) {
            // An entity the host refuses to describe is not drawn.
        }
    }

    // What a frame does with model-space entity I.
    enum class Plan {
        Nothing,    // outside the seen area, erased, or a dot already
        FromCache,  // a plain line: drawCachedLine()
        Entity,     // cached()
    };

    // Plans model-space entity I from what the cache knows of it, without a
    // look at the entity itself; an entity smaller than a pixel, or a text
    // too small to read, becomes a dot, drawn with the others of its colour.
    Plan plan(const ExtentsCache& c, size_t i) {
        const ExtentsCache::Box& box = c.boxes[i];
        if (c.layers[i] < 0) return Plan::Nothing;  // erased or invisible
        // A layer turned off hides what lies on it, but a block reference
        // may hold entities of other layers; a frozen one hides all.
        const LayerSlot& layer = slot(c.layers[i]);
        if (layer.state.frozen || (layer.state.off && !box.reference)) return Plan::Nothing;
        if (!box.has) return Plan::Entity;
        bool tiny = false;
        QPointF where;
        if (outside(box.x0, box.y0, box.x1, box.y1, tiny, where)) return Plan::Nothing;
        if (box.textHeight > 0 && box.textHeight < 3 * pixel_) {
            tiny = true;
            where = QPointF(box.dotX, box.dotY);
        }
        if (tiny) {
            dot(where, cachedColor(c, i), nullptr);
            return Plan::Nothing;
        }
        if (box.plainLine && layer.continuous) return Plan::FromCache;
        return Plan::Entity;
    }

    void drawCachedLine(const ExtentsCache& c, size_t i) {
        const ExtentsCache::Box& b = c.boxes[i];
        p_->setColor(colorOf(cachedColor(c, i)));
        p_->setWidth(0);
        path_.clear();
        path_.push_back(QPointF(b.x0, b.falling ? b.y1 : b.y0));
        path_.push_back(QPointF(b.x1, b.falling ? b.y0 : b.y1));
        p_->polyline(path_, false);
    }

    // Draws model-space entity E, number I, planned as Plan::Entity.
    void cached(const acad::Entity& e, const ExtentsCache& c, size_t i) {
        try {
            // Not erased (an erased entity leaves model space and changes the
            // drawing, which renews the cache).
            draw(e, nullptr, nullptr, 0, &c.boxes[i], c.layers[i], c.colors[i]);
        } catch (const acad::Error&) {
        }
    }

    // Draws the dots gathered for the entities smaller than a pixel, one
    // batch per colour, then whatever the painter holds back.
    void finish() {
        p_->setWidth(0);
        for (size_t c = 0; c < dots_.size(); ++c) {
            if (dotCount_[c] == 0) continue;
            p_->setColor(aciColor(static_cast<int>(c)));
            // What is past the count is room left from an earlier frame.
            p_->points(std::span<const QPointF>(dots_[c].data(), dotCount_[c]));
            dotCount_[c] = 0;
        }
        for (auto& [code, points] : trueDots_) {
            p_->setColor(colorOf(code));
            p_->points(points);
        }
        trueDots_.clear();
        p_->flush();
    }

private:
    // What a frame needs of a layer; a layer the drawing lacks is white,
    // continuous and shown.
    struct LayerState {
        int color = 7;  // a colour code: its true colour when it has one
        std::string linetype = "Continuous";
        bool off = false, frozen = false;
    };
    struct LayerSlot {
        bool resolved = false;
        LayerState state;
        bool continuous = true;  // its linetype draws a plain line
    };

    int cachedColor(const ExtentsCache& c, size_t i) {
        int index = c.colors[i];
        if (index == acad::acByBlock) index = 7;
        if (index == acad::acByLayer) index = slot(c.layers[i]).state.color;
        return index;
    }

    const LayerState& layerOf(const std::string& name) {
        auto it = layers_.find(name);
        if (it != layers_.end()) return it->second;
        LayerState st;
        try {
            const std::shared_ptr<acad::Layer> l = doc_.Layers().Item(name);
            const KeptLook look = keptLook(l->keptProps());
            st.color = look.trueColor ? *look.trueColor : std::abs(l->Color());
            st.linetype = l->Linetype();
            st.off = !l->LayerOn();
            st.frozen = l->Freeze();
        } catch (...) {
        }
        return layers_.emplace(name, std::move(st)).first->second;
    }

    // The slot of layer NAME (of a block's entity), given one the first time.
    int slotFor(const std::string& name) {
        auto [it, added] = moreSlots_.try_emplace(name, static_cast<int>(slots_.size()));
        if (added) {
            slots_.emplace_back();
            moreLayerNames_.push_back(name);
        }
        return it->second;
    }

    LayerSlot& slot(int i) {
        LayerSlot& s = slots_[static_cast<size_t>(i)];
        if (!s.resolved) [[unlikely]]
            resolve(s, i);
        return s;
    }
    void resolve(LayerSlot& s, int i) {
        s.resolved = true;
        const size_t k = static_cast<size_t>(i), cached = layerNames_ ? layerNames_->size() : 0;
        s.state = layerOf(k < cached ? (*layerNames_)[k] : moreLayerNames_[k - cached]);
        s.continuous = pattern(s.state.linetype) == nullptr;
    }

    // The colour code of E: its own, its parent's (by block) or its layer's.
    int colorIndex(int c, const acad::Entity& e, const Inherit* parent, int layerSlot) {
        if (c == acad::acByBlock) c = parent ? parent->color : 7;
        if (c == acad::acByLayer) {
            if (layerSlot >= 0) return slot(layerSlot).state.color;
            c = layerOf(effectiveLayer(e, parent)).color;
        }
        return c;
    }

    // Whether a layer hides what lies on it (a block reference on a layer
    // turned off still shows what its block holds on other layers).
    bool hiddenBy(const std::string& layer, bool reference) {
        const LayerState& st = layerOf(layer);
        return st.frozen || (st.off && !reference);
    }

    const std::string& effectiveLayer(const acad::Entity& e, const Inherit* parent) {
        // Entities of a block on layer "0" take the reference's layer.
        if (parent && e.Layer() == "0") return parent->layer;
        return e.Layer();
    }

    static bool same(const std::string& a, const char* b) {
        if (a.size() != std::strlen(b)) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

    std::string layerLinetype(const acad::Entity& e, const Inherit* parent, int layerSlot) {
        if (layerSlot >= 0) return slot(layerSlot).state.linetype;
        return layerOf(effectiveLayer(e, parent)).linetype;
    }

    std::string linetypeName(const acad::Entity& e, const Inherit* parent, int layerSlot) {
        const std::string& own = e.Linetype();
        if (own == "ByLayer") return layerLinetype(e, parent, layerSlot);
        std::string lt = own;
        if (same(lt, "ByBlock")) lt = parent ? parent->linetype : "Continuous";
        if (same(lt, "ByLayer") || lt.empty()) lt = layerLinetype(e, parent, layerSlot);
        return lt;
    }

    const std::vector<double>* pattern(const std::string& name) {
        if (name == "Continuous") return nullptr;
        if (same(name, "Continuous") || same(name, "ByLayer") || same(name, "ByBlock")) return nullptr;
        auto it = patterns_.find(name);
        if (it == patterns_.end()) {
            std::vector<double> pat;
            try {
                pat = doc_.Linetypes().Item(name)->Pattern();
            } catch (...) {
            }
            it = patterns_.emplace(name, std::move(pat)).first;
        }
        return it->second.empty() ? nullptr : &it->second;
    }

    // Draws PATH with the entity's linetype (dashes along the whole path).
    void stroke(const Path& path, bool closed, const acad::Entity& e, const Inherit* parent, int layerSlot) {
        // The common case, a continuous line of its layer, without building
        // any name.
        if (layerSlot >= 0 && slot(layerSlot).continuous && e.Linetype() == "ByLayer")
            return p_->polyline(path, closed);
        const std::vector<double>* pat = pattern(linetypeName(e, parent, layerSlot));
        if (!pat) return p_->polyline(path, closed);
        const double scale = ltscale_ * (e.LinetypeScale() > 0 ? e.LinetypeScale() : 1);
        double total = 0;
        for (double d : *pat) total += std::fabs(d) * scale;
        // A pattern finer than a few pixels reads as a continuous line.
        if (!(total > 4 * pixel_)) return p_->polyline(path, closed);
        Path pts = path;
        if (closed && !pts.empty()) pts.push_back(pts.front());
        size_t k = 0;
        double left = std::fabs((*pat)[0]) * scale;
        bool on = (*pat)[0] >= 0;
        Path dash;
        auto flush = [&] {
            if (dash.size() >= 2) p_->polyline(dash, false);
            dash.clear();
        };
        for (size_t i = 1; i < pts.size(); ++i) {
            QPointF a = pts[i - 1];
            const QPointF b = pts[i];
            double seg = std::hypot(b.x() - a.x(), b.y() - a.y());
            if (on && dash.empty()) dash.push_back(a);
            int guard = 0;
            while (seg > left && ++guard < 100000) {
                const double t = left / seg;
                const QPointF m(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t);
                if (on) {
                    dash.push_back(m);
                    if ((*pat)[k] == 0) dash.push_back(QPointF(m.x() + pixel_, m.y()));  // a dot
                    flush();
                }
                seg -= left;
                a = m;
                k = (k + 1) % pat->size();
                left = std::fabs((*pat)[k]) * scale;
                on = (*pat)[k] >= 0;
                if (on) dash.push_back(a);
            }
            left -= seg;
            if (on) dash.push_back(b);
        }
        flush();
    }

    // Whether the extents MN..MX lie outside the seen area; TINY tells an
    // entity smaller than a pixel or two, drawn as a dot at WHERE.
    bool outside(double x0, double y0, double x1, double y1, bool& tiny, QPointF& where) const {
        return outsideOf(area_, x0, y0, x1, y1, tiny, where);
    }
    // The same, for the area SEEN.
    bool outsideOf(const QRectF& seen, double x0, double y0, double x1, double y1, bool& tiny,
                   QPointF& where) const {
        const double m = 2 * pixel_;
        if (x1 + m < seen.left() || x0 - m > seen.right() || y0 - m > seen.bottom() || y1 + m < seen.top())
            return true;
        tiny = std::max(x1 - x0, y1 - y0) < 2.5 * pixel_;
        where = QPointF((x0 + x1) / 2, (y0 + y1) / 2);
        return false;
    }

    // A dot of colour INDEX, with the others of its colour at the end.
    [[gnu::always_inline]] void dot(QPointF p, int index, const QColor* force) {
        if (force || index >= kTrueColor || shifted_) [[unlikely]]
            return otherDot(p, index, force);
        if (index < 1 || index > 255) index = 7;  // what aciColor makes of it
        addDot(static_cast<size_t>(index), p);
    }
    // A store and a count in the common case: one call per dot would cost
    // as much as the rest of a tiny entity's way.
    [[gnu::always_inline]] void addDot(size_t index, QPointF p) {
        Path& v = dots_[index];
        size_t& n = dotCount_[index];
        if (n == v.size()) [[unlikely]]
            v.resize(std::max<size_t>(64, 2 * n));
        v[n++] = p;
    }
    [[gnu::noinline]] void otherDot(QPointF p, int index, const QColor* force) {
        if (force || planed_) {
            if (index < kTrueColor && (index < 1 || index > 255)) index = 7;
            p_->setColor(force ? *force : colorOf(index));
            p_->setWidth(0);
            p_->polyline({p}, false);
            return;
        }
        p += offset_;  // drawn at the end, by the frame's own painter
        if (index >= kTrueColor) {
            trueDots_[index].push_back(p);
            return;
        }
        if (index < 1 || index > 255) index = 7;
        addDot(static_cast<size_t>(index), p);
    }

    // Draws each kind as it is drawn, in the colour and width draw() set.
    class Drawer : public acad::EntityVisitor {
    public:
        Drawer(Renderer& r, const Inherit* parent, const QColor* force, int depth, int index, int layerSlot)
            : r_(r), parent_(parent), force_(force), depth_(depth), index_(index), layerSlot_(layerSlot) {}

        void visit(const acad::Line& l) override {
            r_.path_.clear();
            r_.path_.push_back(qp(l.StartPoint()));
            r_.path_.push_back(qp(l.EndPoint()));
            r_.stroke(r_.path_, false, l, parent_, layerSlot_);
        }
        void visit(const acad::Polyline& pl) override { r_.polyline(pl, parent_, layerSlot_); }
        void visit(const acad::LWPolyline& pl) override { r_.polyline(pl, parent_, layerSlot_); }
        void visit(const acad::Ray& ray) override { r_.ray(ray, parent_, layerSlot_); }
        void visit(const acad::Arc& a) override {
            r_.path_.clear();
            double end = a.EndAngle();
            while (end <= a.StartAngle()) end += 2 * kPi;
            appendArc(r_.path_, qp(a.Center()), a.Radius(), a.StartAngle(), end, r_.pixel_);
            r_.stroke(r_.path_, false, a, parent_, layerSlot_);
        }
        void visit(const acad::Circle& c) override {
            r_.path_.clear();
            appendArc(r_.path_, qp(c.Center()), c.Radius(), 0, 2 * kPi, r_.pixel_);
            r_.stroke(r_.path_, true, c, parent_, layerSlot_);
        }
        void visit(const acad::Text& t) override { r_.text(t, index_, force_); }
        void visit(const acad::MText& m) override { r_.mtext(m); }
        void visit(const acad::Hatch& h) override {
            std::vector<Path> loops;
            for (int i = 0; i < h.NumberOfLoops(); ++i) {
                const acad::HatchLoop& loop = h.Loop(i);
                Path path;
                for (size_t v = 0; v < loop.size(); ++v) {
                    const auto& p = loop[v];
                    const auto& q = loop[(v + 1) % loop.size()];
                    if (path.empty()) path.push_back({p.x, p.y});
                    if (v + 1 < loop.size() || p.bulge != 0)
                        appendBulgeArc(path, {p.x, p.y}, {q.x, q.y}, p.bulge, r_.pixel_);
                }
                loops.push_back(std::move(path));
            }
            if (h.PatternName() != "SOLID") {
                const std::vector<acad::Hatch::PatternLine> lines = h.PatternLines();
                if (!lines.empty()) return r_.pattern(lines, loops, force_ ? *force_ : colorOf(index_));
            }
            r_.p_->fill(loops);
        }
        void visit(const acad::DimAligned& d) override { dimension(d); }
        void visit(const acad::DimRotated& d) override { dimension(d); }
        void visit(const acad::BlockReference& b) override {
            const Inherit inh = inherited(b);
            r_.reference(b, inh, force_, depth_);
            r_.attributes(b, inh, force_);
        }
        // Entities kept as read are drawn as nothing (but as a dot when tiny).

    private:
        void dimension(const acad::Dimension& d) {
            const Inherit inh = inherited(d);
            for (const acad::EntityPtr& g : d.Geometry()) r_.entity(g, &inh, force_, depth_ + 1);
        }
        Inherit inherited(const acad::Entity& e) const {
            return {index_, r_.effectiveLayer(e, parent_), r_.linetypeName(e, parent_, layerSlot_)};
        }

        Renderer& r_;
        const Inherit* parent_;
        const QColor* force_;
        int depth_, index_, layerSlot_;
    };

    // BOX: what the cache knows of a model-space entity, planned already
    // (then OWN is its own colour code).
    void draw(const acad::Entity& e, const Inherit* parent, const QColor* force, int depth,
              const ExtentsCache::Box* box, int layerSlot, int own = 0) {
        bool tiny = false;
        QPointF where;
        if (box) {
            if (box->has && outside(box->x0, box->y0, box->x1, box->y1, tiny, where)) return;
        } else {
            bool invisible = false;
            own = ownColor(e, invisible);
            if (invisible) return;
            const LayerState& layer = layerOf(effectiveLayer(e, parent));
            if (layer.frozen || (layer.off && !dynamic_cast<const acad::BlockReference*>(&e))) return;
            acad::Point mn, mx;
            if (e.GetBoundingBox(mn, mx) && outside(mn.x, mn.y, mx.x, mx.y, tiny, where)) return;
        }
        const int index = colorIndex(own, e, parent, layerSlot);
        if (tiny) return dot(where, index, force);
        p_->setColor(force ? *force : colorOf(index));
        p_->setWidth(0);
        Drawer drawer(*this, parent, force, depth, index, layerSlot);
        acad::Point ax, ay, origin;
        if (e.tiltedPlane() && e.planeToDrawing(ax, ay, origin)) [[unlikely]] {
            // Its points are its plane's: drawn as they lie seen from above
            // (a circle an ellipse, a text slanted).
            Planed planed(*this, QTransform(ax.x, ax.y, ay.x, ay.y, origin.x, origin.y));
            e.accept(drawer);
            return;
        }
        e.accept(drawer);
    }

    void polyline(const acad::PolylineBase& pl, const Inherit* parent, int layerSlot) {
        const int n = pl.NumberOfVertices();
        if (n == 0) return;
        const bool closed = pl.Closed();
        const int segs = closed ? n : n - 1;
        bool wide = false;
        for (int i = 0; i < n && !wide; ++i) {
            double s = 0, w = 0;
            pl.GetWidth(i, s, w);
            wide = (s > 0 || w > 0);
        }
        if (!wide) {
            path_.clear();
            path_.push_back(qp(pl.Coordinate(0)));
            for (int i = 0; i < segs; ++i)
                appendBulgeArc(path_, qp(pl.Coordinate(i)), qp(pl.Coordinate((i + 1) % n)), pl.GetBulge(i),
                               pixel_);
            if (closed && path_.size() > 1) path_.pop_back();
            stroke(path_, closed, pl, parent, layerSlot);
            return;
        }
        // Wide segments: each one filled as a band between its two widths.
        for (int i = 0; i < segs; ++i) {
            double sw = 0, ew = 0;
            pl.GetWidth(i, sw, ew);
            Path centre{qp(pl.Coordinate(i))};
            appendBulgeArc(centre, qp(pl.Coordinate(i)), qp(pl.Coordinate((i + 1) % n)), pl.GetBulge(i),
                           pixel_);
            if (sw <= 0 && ew <= 0) {
                p_->polyline(centre, false);
                continue;
            }
            band(centre, sw, ew);
        }
    }

    void band(const Path& c, double sw, double ew) {
        const size_t m = c.size();
        if (m < 2) return;
        double total = 0;
        std::vector<double> along(m, 0);
        for (size_t i = 1; i < m; ++i)
            along[i] = total += std::hypot(c[i].x() - c[i - 1].x(), c[i].y() - c[i - 1].y());
        if (!(total > 0)) return;
        Path left, right;
        for (size_t i = 0; i < m; ++i) {
            const QPointF a = c[i == 0 ? 0 : i - 1], b = c[i == 0 ? 1 : i];
            const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
            if (!(len > 0)) continue;
            const QPointF nrm(-(b.y() - a.y()) / len, (b.x() - a.x()) / len);
            const double w = (sw + (ew - sw) * along[i] / total) / 2;
            left.push_back(c[i] + nrm * w);
            right.push_back(c[i] - nrm * w);
        }
        Path outline = left;
        outline.insert(outline.end(), right.rbegin(), right.rend());
        p_->fill({outline});
    }

    void ray(const acad::Ray& r, const Inherit* parent, int layerSlot) {
        const acad::Point b = r.BasePoint();
        const acad::Vector d = r.DirectionVector();
        const double len = std::hypot(d.x, d.y);
        if (!(len > 0)) return;
        // Clip the ray to the seen area (Liang-Barsky on t >= 0).
        const QRectF box = area_.adjusted(-pixel_, -pixel_, pixel_, pixel_);
        double t0 = 0, t1 = 1e300;
        const double px[2] = {d.x, d.y};
        const double p0[2] = {b.x, b.y};
        const double lo[2] = {box.left(), box.top()};
        const double hi[2] = {box.right(), box.bottom()};
        for (int k = 0; k < 2; ++k) {
            if (px[k] == 0) {
                if (p0[k] < lo[k] || p0[k] > hi[k]) return;
                continue;
            }
            double ta = (lo[k] - p0[k]) / px[k], tb = (hi[k] - p0[k]) / px[k];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
        }
        if (t0 > t1) return;
        stroke({QPointF(b.x + d.x * t0, b.y + d.y * t0), QPointF(b.x + d.x * t1, b.y + d.y * t1)}, false, r,
               parent, layerSlot);
    }

    double styleHeight(const std::string& style) {
        try {
            return doc_.TextStyles().Item(style)->Height();
        } catch (...) {
            return 0;
        }
    }

    double styleWidth(const std::string& style) {
        try {
            return doc_.TextStyles().Item(style)->Width();
        } catch (...) {
            return 1;
        }
    }

    void text(const acad::Text& t, int index, const QColor* force) {
        TextSpec s;
        s.height = textHeight(doc_, t);
        const bool unreadable = s.height > 0 && s.height < 3 * pixel_;
        s.widthFactor = t.ScaleFactor() > 0 ? t.ScaleFactor() : styleWidth(t.StyleName());
        s.rotation = t.Rotation();
        const int a = t.Alignment();
        s.anchor = qp(textAnchor(t));
        switch (a) {
            case acad::acAlignmentCenter:
                s.h = HAlign::Center;
                break;
            case acad::acAlignmentRight:
                s.h = HAlign::Right;
                break;
            case acad::acAlignmentMiddle:
                s.h = HAlign::Center;
                s.v = VAlign::Middle;
                break;
            case acad::acAlignmentAligned:
            case acad::acAlignmentFit:
                break;
            case acad::acAlignmentTopLeft:
                s.v = VAlign::Top;
                break;
            case acad::acAlignmentTopCenter:
                s.h = HAlign::Center;
                s.v = VAlign::Top;
                break;
            case acad::acAlignmentTopRight:
                s.h = HAlign::Right;
                s.v = VAlign::Top;
                break;
            case acad::acAlignmentMiddleLeft:
                s.v = VAlign::Middle;
                break;
            case acad::acAlignmentMiddleCenter:
                s.h = HAlign::Center;
                s.v = VAlign::Middle;
                break;
            case acad::acAlignmentMiddleRight:
                s.h = HAlign::Right;
                s.v = VAlign::Middle;
                break;
            case acad::acAlignmentBottomLeft:
                s.v = VAlign::Bottom;
                break;
            case acad::acAlignmentBottomCenter:
                s.h = HAlign::Center;
                s.v = VAlign::Bottom;
                break;
            case acad::acAlignmentBottomRight:
                s.h = HAlign::Right;
                s.v = VAlign::Bottom;
                break;
            default:
                break;
        }
        (void)unreadable;
        drawText(s, t.TextString(), index, force);
    }

    // S with the text STR, of colour code INDEX.
    void drawText(TextSpec& s, const std::string& str, int index, const QColor* force) {
        // Too small to read: a dot where it is, with the other dots (the
        // painter would draw the same dot, one call each).
        if (s.height > 0 && s.height < 3 * pixel_) {
            if (!str.empty()) dot(s.anchor, index, force);
            return;
        }
        s.text = QString::fromStdString(str);
        p_->text(s);
    }

    // The attributes of B, each a text of its own layer and colour (layer
    // "0" and by block: the reference's, as its block's entities).
    void attributes(const acad::BlockReference& b, const Inherit& inh, const QColor* force) {
        for (const acad::KeptEntity::Record& rec : b.keptAttributes()) {
            Attribute a = attributeOf(rec.pairs);
            if (a.hidden || a.value.empty()) continue;
            const std::string& layer = a.layer == "0" ? inh.layer : a.layer;
            if (hiddenBy(layer, false)) continue;
            int code = a.color;
            if (code == acad::acByBlock) code = inh.color;
            if (code == acad::acByLayer) code = layerOf(layer).color;
            if (!(a.spec.height > 0)) a.spec.height = styleHeight(a.style);
            if (!(a.spec.widthFactor > 0)) a.spec.widthFactor = styleWidth(a.style);
            if (!(a.spec.height > 0)) continue;
            p_->setColor(force ? *force : colorOf(code));
            p_->setWidth(0);
            drawText(a.spec, a.value, code, force);
        }
    }

    // Draws B's block, or every copy of an array that may be seen.
    void reference(const acad::BlockReference& b, const Inherit& inh, const QColor* force, int depth) {
        const int cols = std::max(b.columnCount(), 1), rows = std::max(b.rowCount(), 1);
        if (cols > 1 || rows > 1) return array(b, cols, rows, inh, force, depth);
        // A frame expands references only while its budget lasts; past
        // it, a reference is drawn as its extents.
        const double n = depth == 0 ? b.ExpandedCount() : 0;
        if (expanded_ + n > kExpansionBudget) {
            acad::Point mn, mx;
            if (b.GetBoundingBox(mn, mx)) outline(mn.x, mn.y, mx.x, mx.y);
            return;
        }
        expanded_ += n;
        for (const acad::EntityPtr& g : b.placedEntities()) entity(g, &inh, force, depth + 1);
    }

    // An array's copies, each its block moved by its column and row
    // spacings along the reference's axes; only those that may be seen are
    // looked at, and no more than a frame can afford (past that, the
    // array's extents).
    void array(const acad::BlockReference& b, int cols, int rows, const Inherit& inh, const QColor* force,
               int depth) {
        const QColor own = force ? *force : colorOf(inh.color);
        acad::Point mn, mx;
        b.GetBoundingBox(mn, mx);  // of the whole array
        const double c = std::cos(b.Rotation()), s = std::sin(b.Rotation());
        const double colStep = b.columnSpacing(), rowStep = b.rowSpacing();
        auto offset = [&](double i, double j) {
            return QPointF(i * colStep * c - j * rowStep * s, i * colStep * s + j * rowStep * c);
        };
        // The first copy's extents: the whole array's, less the reach of
        // the corner copies.
        double lx = 0, ly = 0, hx = 0, hy = 0;
        for (int i : {0, cols - 1})
            for (int j : {0, rows - 1}) {
                const QPointF d = offset(i, j);
                lx = std::min(lx, d.x());
                ly = std::min(ly, d.y());
                hx = std::max(hx, d.x());
                hy = std::max(hy, d.y());
            }
        const QRectF first(QPointF(mn.x - lx, mn.y - ly), QPointF(mx.x - hx, mx.y - hy));
        // The columns and rows whose copies may meet the seen area, measured
        // along the array's own axes.
        const QRectF seen = area_.adjusted(-2 * pixel_, -2 * pixel_, 2 * pixel_, 2 * pixel_);
        auto reach = [&](const QRectF& r, double ux, double uy, double& lo, double& hi) {
            lo = std::numeric_limits<double>::infinity();
            hi = -lo;
            for (const QPointF& p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
                const double t = p.x() * ux + p.y() * uy;
                lo = std::min(lo, t);
                hi = std::max(hi, t);
            }
        };
        auto span = [](double step, double lo, double hi, int count, int& from, int& to) {
            from = 0;
            to = count - 1;
            if (step == 0) {
                if (!(lo <= 0 && 0 <= hi)) to = -1;
                return;
            }
            double a = lo / step, z = hi / step;
            if (a > z) std::swap(a, z);
            if (!(a <= count - 1 && z >= 0)) {
                to = -1;
                return;
            }
            from = std::max(0, static_cast<int>(std::ceil(std::max(a, 0.0) - 1e-9)));
            to = std::min(count - 1, static_cast<int>(std::floor(std::min(z, count - 1.0) + 1e-9)));
        };
        double f0, f1, g0, g1, a0, a1, b0, b1;
        reach(first, c, s, f0, f1);
        reach(first, -s, c, g0, g1);
        reach(seen, c, s, a0, a1);
        reach(seen, -s, c, b0, b1);
        int i0, i1, j0, j1;
        span(colStep, a0 - f1, a1 - f0, cols, i0, i1);
        span(rowStep, b0 - g1, b1 - g0, rows, j0, j1);
        if (i1 < i0 || j1 < j0) return;
        const double copies = (i1 - i0 + 1.0) * (j1 - j0 + 1.0);
        if (copies_ + copies > kMostCopies) {
            p_->setColor(own);
            p_->setWidth(0);
            outline(mn.x, mn.y, mx.x, mx.y);
            return;
        }
        copies_ += copies;
        // What one copy stands for (the count is of them all).
        const double n = b.ExpandedCount() / b.copyCount();
        std::vector<acad::EntityPtr> placed;
        std::vector<Part> parts;
        bool placedYet = false;
        OffsetPainter copyPainter(*p_, QPointF());
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const QPointF d = offset(i, j);
                const QRectF box = first.translated(d);
                bool tiny = false;
                QPointF where;
                if (outside(box.left(), box.top(), box.right(), box.bottom(), tiny, where)) continue;
                if (tiny) {
                    dot(where, inh.color, force);
                    continue;
                }
                if (expanded_ + n > kExpansionBudget) {
                    p_->setColor(own);
                    p_->setWidth(0);
                    outline(box.left(), box.top(), box.right(), box.bottom());
                    continue;
                }
                expanded_ += n;
                if (!placedYet) {
                    placed = b.placedEntities();
                    parts.resize(placed.size());
                    for (size_t k = 0; k < placed.size(); ++k) placePart(placed[k], inh, depth + 1, parts[k]);
                    placedYet = true;
                }
                // What of the frame is seen from this copy's place.
                const QRectF seen = area_.translated(-d);
                for (const Part& part : parts) copyPart(part, d, seen, inh, force, depth + 1, copyPainter);
            }
    }

    // What a frame knows of one entity of an array's block, placed as the
    // first copy, so that each copy draws it moved with no look at the
    // entity but for what only the entity can draw (as a model-space entity
    // is drawn from the cache).
    struct Part {
        enum class Way : unsigned char {
            Nothing,  // not drawn: invisible, on a hidden layer, too deep
            Line,     // a line of a continuous linetype, from A to B
            TextDot,  // a text too small to read: a dot at A, unless EMPTY
            Entity,   // the entity drawn moved
        };
        const acad::Entity* e = nullptr;
        Way way = Way::Nothing;
        ExtentsCache::Box box;  // its extents, in the first copy
        int own = 0;            // its own colour code
        int color = 0;          // the colour code it is drawn in
        int layerSlot = -1;
        QPointF a, b;
        bool empty = false;
    };

    // Learns of placed entity G, at DEPTH, what draw() would find of it in
    // every copy.
    void placePart(const acad::EntityPtr& g, const Inherit& inh, int depth, Part& part) {
        part.e = g.get();
        if (!g || depth > 16) return;
        try {
            if (g->Erased()) return;
            bool invisible = false;
            part.own = ownColor(*g, invisible);
            if (invisible) return;
            const std::string& layerName = effectiveLayer(*g, &inh);
            const LayerState& layer = layerOf(layerName);
            if (layer.frozen || (layer.off && !dynamic_cast<const acad::BlockReference*>(g.get()))) return;
            acad::Point mn, mx;
            if (g->GetBoundingBox(mn, mx)) {
                part.box.has = true;
                part.box.x0 = mn.x;
                part.box.y0 = mn.y;
                part.box.x1 = mx.x;
                part.box.y1 = mx.y;
            }
            part.layerSlot = slotFor(layerName);
            part.color = colorIndex(part.own, *g, &inh, part.layerSlot);
            part.way = Part::Way::Entity;
            if (g->tiltedPlane()) return;
            PartKind kind(*this, inh, part);
            g->accept(kind);
        } catch (const acad::Error&) {
            part.way = Part::Way::Nothing;  // as the entity, refused in every copy
        }
    }

    // The lines and unreadable texts among a block's entities.
    class PartKind : public acad::EntityVisitor {
    public:
        PartKind(Renderer& r, const Inherit& inh, Part& part) : r_(r), inh_(inh), part_(part) {}
        void visit(const acad::Line& l) override {
            if (r_.pattern(r_.linetypeName(l, &inh_, part_.layerSlot))) return;
            part_.way = Part::Way::Line;
            part_.a = qp(l.StartPoint());
            part_.b = qp(l.EndPoint());
        }
        void visit(const acad::Text& t) override {
            const double h = textHeight(r_.doc_, t);
            if (!(h > 0 && h < 3 * r_.pixel_)) return;
            part_.way = Part::Way::TextDot;
            part_.a = qp(textAnchor(t));
            part_.empty = t.TextString().empty();
        }

    private:
        Renderer& r_;
        const Inherit& inh_;
        Part& part_;
    };

    // Draws PART in the copy moved by D, from whose place SEEN is seen, as
    // draw() draws the entity moved; MOVED: a painter to move it by.
    void copyPart(const Part& part, QPointF d, const QRectF& seen, const Inherit& inh, const QColor* force,
                  int depth, OffsetPainter& moved) {
        if (part.way == Part::Way::Nothing) return;
        bool tiny = false;
        QPointF where;
        const ExtentsCache::Box& box = part.box;
        if (box.has && outsideOf(seen, box.x0, box.y0, box.x1, box.y1, tiny, where)) return;
        if (tiny) return copyDot(where, part.color, force, d);
        switch (part.way) {
            case Part::Way::Line:
                p_->setColor(force ? *force : colorOf(part.color));
                p_->setWidth(0);
                path_.clear();
                path_.push_back(part.a + d);
                path_.push_back(part.b + d);
                p_->polyline(path_, false);
                return;
            case Part::Way::TextDot:
                if (!part.empty) copyDot(part.a, part.color, force, d);
                return;
            default: {
                Shifted shifted(*this, moved, d);
                try {
                    draw(*part.e, &inh, force, depth, &part.box, part.layerSlot, part.own);
                } catch (const acad::Error&) {
                }
            }
        }
    }

    // A dot at P of the copy moved by D, as dot() draws it within that copy.
    void copyDot(QPointF p, int index, const QColor* force, QPointF d) {
        if (force || planed_) {
            if (index < kTrueColor && (index < 1 || index > 255)) index = 7;
            p_->setColor(force ? *force : colorOf(index));
            p_->setWidth(0);
            p_->polyline({p + d}, false);
            return;
        }
        p += offset_ + d;  // drawn at the end, by the frame's own painter
        if (index >= kTrueColor) {
            trueDots_[index].push_back(p);
            return;
        }
        if (index < 1 || index > 255) index = 7;
        addDot(static_cast<size_t>(index), p);
    }

    // While it lives, the frame draws everything moved by D (one copy of
    // an array) through PAINTER, which moves what it draws to the painter
    // the frame had.
    class Shifted {
    public:
        Shifted(Renderer& r, OffsetPainter& painter, QPointF d)
            : r_(r), p_(r.p_), area_(r.area_), offset_(r.offset_), shifted_(r.shifted_) {
            painter.moveBy(d);
            r.p_ = &painter;
            r.area_ = area_.translated(-d);
            r.offset_ = offset_ + d;
            r.shifted_ = true;
        }
        ~Shifted() {
            r_.p_ = p_;
            r_.area_ = area_;
            r_.offset_ = offset_;
            r_.shifted_ = shifted_;
        }
        Shifted(const Shifted&) = delete;
        Shifted& operator=(const Shifted&) = delete;

    private:
        Renderer& r_;
        Painter* p_;
        QRectF area_;
        QPointF offset_;
        bool shifted_;
    };

    // While it lives, the frame draws what it is given in a tilted plane's
    // coordinates (PLANE: to the drawing's); dots go through the painter.
    class Planed {
    public:
        Planed(Renderer& r, const QTransform& plane)
            : r_(r), painter_(*r.p_, plane), p_(r.p_), area_(r.area_), shifted_(r.shifted_) {
            r.p_ = &painter_;
            r.area_ = painter_.visibleArea();
            r.shifted_ = true;  // dots through otherDot()
            r.planed_ = true;
        }
        ~Planed() {
            r_.p_ = p_;
            r_.area_ = area_;
            r_.shifted_ = shifted_;
            r_.planed_ = false;
        }
        Planed(const Planed&) = delete;
        Planed& operator=(const Planed&) = delete;

    private:
        Renderer& r_;
        PlanePainter painter_;
        Painter* p_;
        QRectF area_;
        bool shifted_;
    };

    void outline(double x0, double y0, double x1, double y1) {
        p_->polyline({QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)}, true);
    }

    // A hatch's pattern: its LINES, clipped to its LOOPS, in COLOR. A
    // pattern whose lines would lie closer than a pixel or two, or more
    // than a frame can afford, is a fill at half strength instead.
    void pattern(const std::vector<acad::Hatch::PatternLine>& lines, const std::vector<Path>& loops,
                 const QColor& color) {
        double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
        for (const Path& loop : loops)
            for (const QPointF& p : loop) {
                x0 = std::min(x0, p.x());
                y0 = std::min(y0, p.y());
                x1 = std::max(x1, p.x());
                y1 = std::max(y1, p.y());
            }
        // Only the part that is seen.
        const QRectF seen = area_.adjusted(-2 * pixel_, -2 * pixel_, 2 * pixel_, 2 * pixel_);
        x0 = std::max(x0, seen.left());
        y0 = std::max(y0, seen.top());
        x1 = std::min(x1, seen.right());
        y1 = std::min(y1, seen.bottom());
        if (!(x0 <= x1 && y0 <= y1)) return;
        const double diag = std::hypot(x1 - x0, y1 - y0);
        const QPointF corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        segments_.clear();
        bool dense = false;
        for (const acad::Hatch::PatternLine& l : lines) {
            const double ux = std::cos(l.angle), uy = std::sin(l.angle);
            // How far apart the lines lie, across them.
            const double across = -l.offset.x * uy + l.offset.y * ux;
            double k0 = 0, k1 = 0;
            if (across != 0) {
                if (std::fabs(across) < kFinestPattern * pixel_) {
                    dense = true;
                    break;
                }
                double lo = std::numeric_limits<double>::infinity(), hi = -lo;
                for (const QPointF& p : corners) {
                    const double t = -(p.x() - l.base.x) * uy + (p.y() - l.base.y) * ux;
                    lo = std::min(lo, t);
                    hi = std::max(hi, t);
                }
                double a = lo / across, z = hi / across;
                if (a > z) std::swap(a, z);
                k0 = std::ceil(a);
                k1 = std::floor(z);
                if (!(std::fabs(k0) < 1e15 && std::fabs(k1) < 1e15)) continue;
            }
            double period = 0;
            for (double d : l.dashes) period += std::fabs(d);
            // Dashes finer than a few pixels read as a continuous line, and
            // so do more of them than a hatch may draw.
            bool dashed = !l.dashes.empty() && period > kFinestDash * pixel_;
            if (dashed && (k1 - k0 + 1) * (diag / period + 1) * static_cast<double>(l.dashes.size()) >
                              kMostPatternSegments)
                dashed = false;
            for (double k = k0; k <= k1; ++k) {
                const double ox = l.base.x + k * l.offset.x, oy = l.base.y + k * l.offset.y;
                double t0 = 0, t1 = 0;
                if (!within(ox, oy, ux, uy, x0, y0, x1, y1, t0, t1)) continue;
                if (!dashed) {
                    segments_.emplace_back(QPointF(ox + ux * t0, oy + uy * t0),
                                           QPointF(ox + ux * t1, oy + uy * t1));
                    continue;
                }
                // From the start of the period where the line enters the
                // area, so that the lengths summed stay small.
                const double m = std::floor(t0 / period) * period;
                const double sx = ox + ux * m, sy = oy + uy * m;
                auto at = [&](double t) { return QPointF(sx + ux * t, sy + uy * t); };
                t0 -= m;
                t1 -= m;
                double t = 0;
                for (int guard = 0; t < t1 && guard < 1'000'000; ++guard) {
                    for (double d : l.dashes) {
                        const double len = std::fabs(d);
                        if (d > 0 && t + len > t0 && t < t1)
                            segments_.emplace_back(at(std::max(t, t0)), at(std::min(t + len, t1)));
                        else if (d == 0 && t >= t0 && t <= t1)
                            segments_.emplace_back(at(t), at(t + pixel_));  // a dot
                        t += len;
                    }
                }
            }
            if (segments_.size() > kMostPatternSegments) {
                dense = true;
                break;
            }
        }
        if (dense || patternSegments_ + static_cast<double>(segments_.size()) > kPatternBudget) {
            QColor faint = color;
            faint.setAlpha(128);
            p_->setColor(faint);
            p_->fill(loops);
            p_->setColor(color);
            return;
        }
        patternSegments_ += static_cast<double>(segments_.size());
        p_->clippedLines(loops, segments_);
    }

    // The stretch T0..T1 of the line through O along U that lies within
    // X0..X1 by Y0..Y1; false when it misses.
    static bool within(double ox, double oy, double ux, double uy, double x0, double y0, double x1, double y1,
                       double& t0, double& t1) {
        t0 = -std::numeric_limits<double>::infinity();
        t1 = -t0;
        const double o[2] = {ox, oy}, u[2] = {ux, uy}, lo[2] = {x0, y0}, hi[2] = {x1, y1};
        for (int k = 0; k < 2; ++k) {
            if (std::fabs(u[k]) < 1e-12) {
                if (o[k] < lo[k] || o[k] > hi[k]) return false;
                continue;
            }
            double a = (lo[k] - o[k]) / u[k], b = (hi[k] - o[k]) / u[k];
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
        }
        return t0 < t1;
    }

    void mtext(const acad::MText& t) {
        QString raw = QString::fromStdString(t.TextString());
        raw.replace(QLatin1String("\\P"), QLatin1String("\n"));
        raw.remove(QRegularExpression(QStringLiteral(R"(\\[A-Za-z][^;\\{}]*;)")));
        raw.remove(QLatin1Char('{'));
        raw.remove(QLatin1Char('}'));
        const QStringList lines = raw.split('\n');
        const int attach = std::clamp(t.AttachmentPoint(), 1, 9);
        const HAlign h = attach % 3 == 1 ? HAlign::Left : attach % 3 == 2 ? HAlign::Center : HAlign::Right;
        const double lineStep = t.Height() * 5.0 / 3.0;
        const int rowBase = (attach - 1) / 3;  // 0 top, 1 middle, 2 bottom
        const double blockH = lineStep * (lines.size() - 1);
        const double first = rowBase == 0 ? 0 : rowBase == 1 ? blockH / 2 : blockH;
        const QPointF ins = qp(t.InsertionPoint());
        const double c = std::cos(t.Rotation()), s = std::sin(t.Rotation());
        for (int i = 0; i < lines.size(); ++i) {
            const double off = first - i * lineStep;
            TextSpec spec;
            spec.text = lines[i];
            spec.anchor = QPointF(ins.x() - s * off, ins.y() + c * off);
            spec.height = t.Height();
            spec.rotation = t.Rotation();
            spec.h = h;
            spec.v = rowBase == 0 ? VAlign::Top : rowBase == 1 ? VAlign::Middle : VAlign::Bottom;
            p_->text(spec);
        }
    }

    // Entities a frame draws of expanded block references at most.
    static constexpr double kExpansionBudget = 200'000;
    double expanded_ = 0;
    // Copies of arrays a frame looks at, at most.
    static constexpr double kMostCopies = 200'000;
    double copies_ = 0;
    // Hatch patterns: lines closer than this many pixels are a fill; dashes
    // shorter than this many pixels a continuous line; the segments one
    // hatch, and a whole frame, may draw.
    static constexpr double kFinestPattern = 1.5;
    static constexpr double kFinestDash = 3;
    static constexpr double kMostPatternSegments = 200'000;
    static constexpr double kPatternBudget = 1'000'000;
    double patternSegments_ = 0;
    std::vector<QLineF> segments_;
    QPointF offset_;        // of the array copy being drawn, from the frame's painter
    bool shifted_ = false;  // an array copy is being drawn
    bool planed_ = false;   // an entity of a tilted plane is being drawn
    acad::Document& doc_;
    Painter* p_;  // another while an array's copy is drawn
    QRectF area_;
    double pixel_;
    double ltscale_ = 1;
    const std::vector<std::string>* layerNames_;
    std::vector<LayerSlot> slots_;
    // Layers of blocks' entities given slots of their own in this frame,
    // after the cache's.
    std::vector<std::string> moreLayerNames_;
    std::unordered_map<std::string, int> moreSlots_;
    std::map<std::string, LayerState> layers_;
    std::map<std::string, std::vector<double>> patterns_;
    // The dots by colour index: the first DOTCOUNT_ of each are this
    // frame's.
    std::vector<Path> ownDots_;
    std::vector<Path>& dots_;
    std::array<size_t, 256> dotCount_;
    std::map<int, Path> trueDots_;  // by true colour
    Path path_;                     // reused for each entity's outline
};

}  // namespace

void appendArc(Path& out, QPointF center, double radius, double start, double end, double pixel) {
    const int n = segmentsFor(radius, end - start, pixel);
    // Each point is the previous one turned by the step: one sine and cosine
    // per arc, not per point.
    const double step = (end - start) / n;
    const double cs = std::cos(step), sn = std::sin(step);
    double dx = radius * std::cos(start), dy = radius * std::sin(start);
    if (out.empty()) out.push_back({center.x() + dx, center.y() + dy});
    for (int i = 1; i <= n; ++i) {
        const double nx = dx * cs - dy * sn;
        dy = dx * sn + dy * cs;
        dx = nx;
        out.push_back({center.x() + dx, center.y() + dy});
    }
}

void appendBulgeArc(Path& out, QPointF a, QPointF b, double bulge, double pixel) {
    if (out.empty()) out.push_back(a);
    const double chord = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (bulge == 0 || !(chord > 0) || !std::isfinite(bulge)) {
        out.push_back(b);
        return;
    }
    const double theta = 4 * std::atan(bulge);  // included angle, signed
    const double radius = chord / (2 * std::sin(std::fabs(theta) / 2));
    // Centre: from the chord's midpoint along its normal.
    const QPointF mid((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    const QPointF dir((b.x() - a.x()) / chord, (b.y() - a.y()) / chord);
    const QPointF nrm(-dir.y(), dir.x());
    const double sagitta = bulge * chord / 2;
    // Signed distance of the centre from the chord's midpoint, to the left.
    const double d = (chord * chord / 4 - sagitta * sagitta) / (2 * sagitta);
    const QPointF center = mid + nrm * d;
    const int n = segmentsFor(radius, theta, pixel);
    const double step = theta / n;
    const double cs = std::cos(step), sn = std::sin(step);
    double dx = a.x() - center.x(), dy = a.y() - center.y();
    for (int i = 1; i < n; ++i) {
        const double nx = dx * cs - dy * sn;
        dy = dx * sn + dy * cs;
        dx = nx;
        out.push_back({center.x() + dx, center.y() + dy});
    }
    out.push_back(b);
}

void renderEntity(acad::Document& doc, const acad::EntityPtr& e, Painter& painter) {
    Renderer r(doc, painter);
    r.entity(e, nullptr, nullptr);
    r.finish();
}

void renderHighlight(acad::Document& doc, const acad::EntityPtr& e, Painter& painter, const QColor& color) {
    Renderer r(doc, painter);
    r.entity(e, nullptr, &color);
    r.finish();
}

namespace {

// What the cache keeps of a line or a text beyond its extents BOX, so that a
// frame can draw the line, or a dot for the text, without the entity.
class CacheHints : public acad::EntityVisitor {
public:
    CacheHints(acad::Document& doc, ExtentsCache::Box& box) : doc_(doc), b_(box) {}

    void visit(const acad::Line& l) override {
        if (l.Linetype() != "ByLayer") return;
        b_.plainLine = true;
        b_.falling = (l.EndPoint().x - l.StartPoint().x) * (l.EndPoint().y - l.StartPoint().y) < 0;
    }
    void visit(const acad::BlockReference& r) override {
        b_.reference = true;
        // Its attributes may stand beyond its block: each within a few of
        // its heights per letter of its anchor.
        for (const acad::KeptEntity::Record& rec : r.keptAttributes()) {
            const Attribute a = attributeOf(rec.pairs);
            if (a.value.empty()) continue;
            const double reach =
                std::max(a.spec.height, 0.0) * (2 + 1.5 * static_cast<double>(a.value.size()));
            b_.x0 = std::min(b_.x0, a.spec.anchor.x() - reach);
            b_.y0 = std::min(b_.y0, a.spec.anchor.y() - reach);
            b_.x1 = std::max(b_.x1, a.spec.anchor.x() + reach);
            b_.y1 = std::max(b_.y1, a.spec.anchor.y() + reach);
        }
    }
    void visit(const acad::Text& t) override {
        if (t.TextString().empty()) return;
        b_.textHeight = textHeight(doc_, t);
        acad::Point at = textAnchor(t), ax, ay, origin;
        if (t.planeToDrawing(ax, ay, origin))
            at = {origin.x + at.x * ax.x + at.y * ay.x, origin.y + at.x * ax.y + at.y * ay.y, 0};
        b_.dotX = at.x;
        b_.dotY = at.y;
    }

private:
    acad::Document& doc_;
    ExtentsCache::Box& b_;
};

}  // namespace

void updateExtentsCache(acad::Document& doc, ExtentsCache& cache) {
    const acad::ModelSpace& ms = doc.ModelSpace();
    const size_t n = static_cast<size_t>(ms.Count());
    if (cache.valid && cache.doc == &doc && cache.revision == doc.Revision() && cache.boxes.size() == n)
        return;
    cache.boxes.clear();
    cache.colors.clear();
    cache.layers.clear();
    cache.layerNames.clear();
    cache.boxes.reserve(n);
    cache.colors.reserve(n);
    cache.layers.reserve(n);
    std::unordered_map<std::string, int> byName;
    for (const acad::EntityPtr& e : ms) {
        ExtentsCache::Box b;
        int layer = -1, color = acad::acByLayer;
        try {
            if (e && !e->Erased()) {
                acad::Point mn, mx;
                if (e->GetBoundingBox(mn, mx)) {
                    b.has = true;
                    b.x0 = mn.x;
                    b.y0 = mn.y;
                    b.x1 = mx.x;
                    b.y1 = mx.y;
                }
                bool invisible = false;
                color = ownColor(*e, invisible);
                if (b.has) {
                    CacheHints hints(doc, b);
                    e->accept(hints);
                }
                auto [it, added] = byName.try_emplace(e->Layer(), static_cast<int>(cache.layerNames.size()));
                if (added) cache.layerNames.push_back(e->Layer());
                layer = invisible ? -1 : it->second;
            }
        } catch (const acad::Error&) {
            b = {};
            layer = -1;
        }
        cache.boxes.push_back(b);
        cache.colors.push_back(color);
        cache.layers.push_back(layer);
    }
    cache.doc = &doc;
    cache.revision = doc.Revision();
    cache.valid = true;
}

void renderDocument(acad::Document& doc, Painter& painter, const RenderOptions& options,
                    ExtentsCache* cache) {
    ExtentsCache local;
    ExtentsCache& c = cache ? *cache : local;
    updateExtentsCache(doc, c);
    Renderer r(doc, painter, &c.layerNames, &c.dots);
    // First what the cache alone tells (culling, dots), then the entities
    // left, each asked for from memory a little ahead of its turn: they lie
    // apart on the heap.
    std::vector<size_t>& todo = c.visible;
    todo.clear();
    constexpr size_t kFromCache = size_t(1) << (sizeof(size_t) * 8 - 1);
    for (size_t i = 0; i < c.boxes.size(); ++i) {
        const Renderer::Plan p = r.plan(c, i);
        if (p != Renderer::Plan::Nothing) todo.push_back(p == Renderer::Plan::FromCache ? i | kFromCache : i);
    }
    const auto first = doc.ModelSpace().begin();
    auto entityAt = [&](size_t i) { return first[static_cast<std::ptrdiff_t>(i)].get(); };
    constexpr size_t kAhead = 8;
    for (size_t k = 0; k < todo.size(); ++k) {
        if (k + kAhead < todo.size() && !(todo[k + kAhead] & kFromCache)) {
            const char* ahead = reinterpret_cast<const char*>(entityAt(todo[k + kAhead]));
            for (int line = 0; line < 4; ++line) __builtin_prefetch(ahead + 64 * line);
        }
        if (todo[k] & kFromCache)
            r.drawCachedLine(c, todo[k] & ~kFromCache);
        else
            r.cached(*entityAt(todo[k]), c, todo[k]);
    }
    r.finish();
    if (options.highlight) {
        painter.setWidth(0);
        r.entity(options.highlight, nullptr, &options.highlightColor);
        r.finish();
    }
}

QRectF drawingExtents(acad::Document& doc) {
    acad::Point mn, mx;
    if (!doc.Extents(mn, mx)) return QRectF(0, 0, 420, 297);
    QRectF r(QPointF(mn.x, mn.y), QPointF(mx.x, mx.y));
    r = r.normalized();
    if (r.width() <= 0 && r.height() <= 0) r.adjust(-1, -1, 1, 1);
    return r;
}

QImage renderImage(acad::Document& doc, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(backgroundColor());
    QPainter qp(&img);
    QtPainter painter(qp, ViewTransform::fit(drawingExtents(doc), size));
    renderDocument(doc, painter);
    qp.end();
    return img;
}

bool savePng(acad::Document& doc, const QString& path, QSize size) {
    return renderImage(doc, size).save(path, "PNG");
}

}  // namespace view
