#include "platform/view/render.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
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

// Inherited properties of a parent (block reference, dimension).
struct Inherit {
    int color = 7;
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

class Renderer {
public:
    // LAYERNAMES: the cache's layer list, each looked up on its first use in
    // this frame.
    Renderer(acad::Document& doc, Painter& p, const std::vector<std::string>* layerNames = nullptr)
        : doc_(doc), p_(p), area_(p.visibleArea()), pixel_(p.pixelSize()), layerNames_(layerNames) {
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
        if (c.layers[i] < 0) return Plan::Nothing;  // erased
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
        if (box.plainLine && slot(c.layers[i]).continuous) return Plan::FromCache;
        return Plan::Entity;
    }

    void drawCachedLine(const ExtentsCache& c, size_t i) {
        const ExtentsCache::Box& b = c.boxes[i];
        p_.setColor(aciColor(cachedColor(c, i)));
        p_.setWidth(0);
        path_.clear();
        path_.push_back(QPointF(b.x0, b.falling ? b.y1 : b.y0));
        path_.push_back(QPointF(b.x1, b.falling ? b.y0 : b.y1));
        p_.polyline(path_, false);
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
        p_.setWidth(0);
        for (size_t c = 0; c < dots_.size(); ++c) {
            if (dots_[c].empty()) continue;
            p_.setColor(aciColor(static_cast<int>(c)));
            p_.points(dots_[c]);
            dots_[c].clear();
        }
        p_.flush();
    }

private:
    struct LayerSlot {
        bool resolved = false;
        int color = 7;
        std::string linetype = "Continuous";
        bool continuous = true;  // its linetype draws a plain line
    };

    int cachedColor(const ExtentsCache& c, size_t i) {
        int index = c.colors[i];
        if (index == acad::acByBlock) index = 7;
        if (index == acad::acByLayer) index = slot(c.layers[i]).color;
        return index;
    }

    const acad::Layer* layerOf(const std::string& name) {
        auto it = layers_.find(name);
        if (it != layers_.end()) return it->second.get();
        std::shared_ptr<acad::Layer> l;
        try {
            l = doc_.Layers().Item(name);
        } catch (...) {
        }
        layers_[name] = l;
        return l.get();
    }

    LayerSlot& slot(int i) {
        LayerSlot& s = slots_[static_cast<size_t>(i)];
        if (!s.resolved) {
            s.resolved = true;
            if (const acad::Layer* l = layerOf((*layerNames_)[static_cast<size_t>(i)])) {
                s.color = std::abs(l->Color());
                s.linetype = l->Linetype();
            }
            s.continuous = pattern(s.linetype) == nullptr;
        }
        return s;
    }

    // The colour index of E: its own, its parent's (by block) or its layer's.
    int colorIndex(int c, const acad::Entity& e, const Inherit* parent, int layerSlot) {
        if (c == acad::acByBlock) c = parent ? parent->color : 7;
        if (c == acad::acByLayer) {
            if (layerSlot >= 0) return slot(layerSlot).color;
            const acad::Layer* l = layerOf(effectiveLayer(e, parent));
            c = l ? std::abs(l->Color()) : 7;
        }
        return c;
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
        if (layerSlot >= 0) return slot(layerSlot).linetype;
        const acad::Layer* l = layerOf(effectiveLayer(e, parent));
        return l ? l->Linetype() : "Continuous";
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
            return p_.polyline(path, closed);
        const std::vector<double>* pat = pattern(linetypeName(e, parent, layerSlot));
        if (!pat) return p_.polyline(path, closed);
        const double scale = ltscale_ * (e.LinetypeScale() > 0 ? e.LinetypeScale() : 1);
        double total = 0;
        for (double d : *pat) total += std::fabs(d) * scale;
        // A pattern finer than a few pixels reads as a continuous line.
        if (!(total > 4 * pixel_)) return p_.polyline(path, closed);
        Path pts = path;
        if (closed && !pts.empty()) pts.push_back(pts.front());
        size_t k = 0;
        double left = std::fabs((*pat)[0]) * scale;
        bool on = (*pat)[0] >= 0;
        Path dash;
        auto flush = [&] {
            if (dash.size() >= 2) p_.polyline(dash, false);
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
        const double m = 2 * pixel_;
        if (x1 + m < area_.left() || x0 - m > area_.right() || y0 - m > area_.bottom() ||
            y1 + m < area_.top())
            return true;
        tiny = std::max(x1 - x0, y1 - y0) < 2.5 * pixel_;
        where = QPointF((x0 + x1) / 2, (y0 + y1) / 2);
        return false;
    }

    // A dot of colour INDEX, with the others of its colour at the end.
    void dot(QPointF p, int index, const QColor* force) {
        if (force) {
            p_.setColor(*force);
            p_.setWidth(0);
            p_.polyline({p}, false);
            return;
        }
        if (index < 1 || index > 255) index = 7;  // what aciColor makes of it
        if (dots_.empty()) dots_.resize(256);
        dots_[static_cast<size_t>(index)].push_back(p);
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
            r_.p_.fill(loops);
        }
        void visit(const acad::DimAligned& d) override { dimension(d); }
        void visit(const acad::DimRotated& d) override { dimension(d); }
        void visit(const acad::BlockReference& b) override {
            // A frame expands references only while its budget lasts; past
            // it, a reference is drawn as its extents.
            const double n = depth_ == 0 ? b.ExpandedCount() : 0;
            if (r_.expanded_ + n > kExpansionBudget) {
                acad::Point mn, mx;
                if (b.GetBoundingBox(mn, mx))
                    r_.p_.polyline(
                        {QPointF(mn.x, mn.y), QPointF(mx.x, mn.y), QPointF(mx.x, mx.y), QPointF(mn.x, mx.y)},
                        true);
                return;
            }
            r_.expanded_ += n;
            const Inherit inh = inherited(b);
            for (const acad::EntityPtr& g : b.placedEntities()) r_.entity(g, &inh, force_, depth_ + 1);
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

    // OWNCOLOR: E's own colour index when the caller knows it.
    void draw(const acad::Entity& e, const Inherit* parent, const QColor* force, int depth,
              const ExtentsCache::Box* box, int layerSlot, std::optional<int> ownColor = std::nullopt) {
        bool tiny = false;
        QPointF where;
        if (box) {
            if (box->has && outside(box->x0, box->y0, box->x1, box->y1, tiny, where)) return;
        } else {
            acad::Point mn, mx;
            if (e.GetBoundingBox(mn, mx) && outside(mn.x, mn.y, mx.x, mx.y, tiny, where)) return;
        }
        const int index = colorIndex(ownColor ? *ownColor : e.Color(), e, parent, layerSlot);
        if (tiny) return dot(where, index, force);
        p_.setColor(force ? *force : aciColor(index));
        p_.setWidth(0);
        Drawer drawer(*this, parent, force, depth, index, layerSlot);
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
                p_.polyline(centre, false);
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
        p_.fill({outline});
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
        // Too small to read: a dot where it is, with the other dots (the
        // painter would draw the same dot, one call each).
        if (unreadable) {
            if (!t.TextString().empty()) dot(s.anchor, index, force);
            return;
        }
        s.text = QString::fromStdString(t.TextString());
        p_.text(s);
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
            p_.text(spec);
        }
    }

    // Entities a frame draws of expanded block references at most.
    static constexpr double kExpansionBudget = 200'000;
    double expanded_ = 0;
    acad::Document& doc_;
    Painter& p_;
    QRectF area_;
    double pixel_;
    double ltscale_ = 1;
    const std::vector<std::string>* layerNames_;
    std::vector<LayerSlot> slots_;
    std::map<std::string, std::shared_ptr<acad::Layer>> layers_;
    std::map<std::string, std::vector<double>> patterns_;
    std::vector<Path> dots_;  // by colour index
    Path path_;               // reused for each entity's outline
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
    void visit(const acad::Text& t) override {
        if (t.TextString().empty()) return;
        b_.textHeight = textHeight(doc_, t);
        const acad::Point at = textAnchor(t);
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
                color = e->Color();
                if (b.has) {
                    CacheHints hints(doc, b);
                    e->accept(hints);
                }
                auto [it, added] = byName.try_emplace(e->Layer(), static_cast<int>(cache.layerNames.size()));
                if (added) cache.layerNames.push_back(e->Layer());
                layer = it->second;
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
    Renderer r(doc, painter, &c.layerNames);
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
