#include "platform/view/render.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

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

class Renderer {
public:
    Renderer(acad::Document& doc, Painter& p) : doc_(doc), p_(p), area_(p.visibleArea()), pixel_(p.pixelSize()) {
        try {
            ltscale_ = std::get<double>(doc.GetVariable("LTSCALE"));
        } catch (...) {
            ltscale_ = 1;
        }
        if (!(ltscale_ > 0)) ltscale_ = 1;
    }

    void entity(const acad::EntityPtr& e, const Inherit* parent, const QColor* force, int depth = 0,
                const ExtentsCache::Box* box = nullptr) {
        if (!e || depth > 16) return;
        try {
            if (e->Erased()) return;
            box_ = box;
            draw(*e, e, parent, force, depth);
        } catch (const acad::Error&) {
            // An entity the host refuses to describe is not drawn.
        }
    }

private:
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

    QColor colorOf(const acad::Entity& e, const Inherit* parent, const QColor* force, int* index = nullptr) {
        if (force) return *force;
        int c = e.Color();
        if (c == acad::acByBlock) c = parent ? parent->color : 7;
        if (c == acad::acByLayer) {
            const acad::Layer* l = layerOf(effectiveLayer(e, parent));
            c = l ? std::abs(l->Color()) : 7;
        }
        if (index) *index = c;
        return aciColor(c);
    }

    const std::string& effectiveLayer(const acad::Entity& e, const Inherit* parent) {
        // Entities of a block on layer "0" take the reference's layer.
        if (parent && e.Layer() == "0") return parent->layer;
        return e.Layer();
    }

    static bool same(const std::string& a, const char* b) {
        if (a.size() != std::strlen(b)) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

    std::string linetypeName(const acad::Entity& e, const Inherit* parent) {
        if (e.Linetype() == "ByLayer") {
            const acad::Layer* l = layerOf(effectiveLayer(e, parent));
            return l ? l->Linetype() : "Continuous";
        }
        std::string lt = e.Linetype();
        if (same(lt, "ByBlock")) lt = parent ? parent->linetype : "Continuous";
        if (same(lt, "ByLayer") || lt.empty()) {
            const acad::Layer* l = layerOf(effectiveLayer(e, parent));
            lt = l ? l->Linetype() : "Continuous";
        }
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
    void stroke(const Path& path, bool closed, const acad::Entity& e, const Inherit* parent) {
        const std::vector<double>* pat = pattern(linetypeName(e, parent));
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

    // Whether E lies outside the seen area; TINY tells an entity smaller
    // than a pixel or two, drawn as a dot.
    bool culled(const acad::Entity& e, bool& tiny, QPointF& where) {
        tiny = false;
        acad::Point mn, mx;
        if (box_) {
            if (!box_->has) return false;
            mn = {box_->x0, box_->y0, 0};
            mx = {box_->x1, box_->y1, 0};
            box_ = nullptr;  // only for the top-level entity
        } else if (!e.GetBoundingBox(mn, mx)) {
            return false;
        }
        const double m = 2 * pixel_;
        if (mx.x + m < area_.left() || mn.x - m > area_.right() || mn.y - m > area_.bottom() ||
            mx.y + m < area_.top())
            return true;
        tiny = std::max(mx.x - mn.x, mx.y - mn.y) < 2.5 * pixel_;
        where = QPointF((mn.x + mx.x) / 2, (mn.y + mx.y) / 2);
        return false;
    }

    void draw(const acad::Entity& e, const acad::EntityPtr& ptr, const Inherit* parent, const QColor* force,
              int depth) {
        bool tiny = false;
        QPointF where;
        if (culled(e, tiny, where)) return;
        int index = 7;
        p_.setColor(colorOf(e, parent, force, &index));
        p_.setWidth(0);
        if (tiny) {
            p_.polyline({where}, false);
            return;
        }

        if (auto* l = dynamic_cast<const acad::Line*>(&e)) {
            stroke({qp(l->StartPoint()), qp(l->EndPoint())}, false, e, parent);
        } else if (auto* pl = dynamic_cast<const acad::PolylineBase*>(&e)) {
            polyline(*pl, parent);
        } else if (auto* r = dynamic_cast<const acad::Ray*>(&e)) {
            ray(*r, parent);
        } else if (auto* a = dynamic_cast<const acad::Arc*>(&e)) {
            Path path;
            double end = a->EndAngle();
            while (end <= a->StartAngle()) end += 2 * kPi;
            appendArc(path, qp(a->Center()), a->Radius(), a->StartAngle(), end, pixel_);
            stroke(path, false, e, parent);
        } else if (auto* c = dynamic_cast<const acad::Circle*>(&e)) {
            Path path;
            appendArc(path, qp(c->Center()), c->Radius(), 0, 2 * kPi, pixel_);
            stroke(path, true, e, parent);
        } else if (auto* t = dynamic_cast<const acad::Text*>(&e)) {
            text(*t);
        } else if (auto* mt = dynamic_cast<const acad::MText*>(&e)) {
            mtext(*mt);
        } else if (auto* h = dynamic_cast<const acad::Hatch*>(&e)) {
            std::vector<Path> loops;
            for (int i = 0; i < h->NumberOfLoops(); ++i) {
                const acad::HatchLoop& loop = h->Loop(i);
                Path path;
                for (size_t v = 0; v < loop.size(); ++v) {
                    const auto& p = loop[v];
                    const auto& q = loop[(v + 1) % loop.size()];
                    if (path.empty()) path.push_back({p.x, p.y});
                    if (v + 1 < loop.size() || p.bulge != 0)
                        appendBulgeArc(path, {p.x, p.y}, {q.x, q.y}, p.bulge, pixel_);
                }
                loops.push_back(std::move(path));
            }
            p_.fill(loops);
        } else if (auto* d = dynamic_cast<const acad::Dimension*>(&e)) {
            Inherit inh{index, effectiveLayer(e, parent), linetypeName(e, parent)};
            for (const acad::EntityPtr& g : d->Geometry()) entity(g, &inh, force, depth + 1);
        } else if (auto* b = dynamic_cast<const acad::BlockReference*>(&e)) {
            Inherit inh{index, effectiveLayer(e, parent), linetypeName(e, parent)};
            for (const acad::EntityPtr& g : b->placedEntities()) entity(g, &inh, force, depth + 1);
        }
        (void)ptr;
    }

    void polyline(const acad::PolylineBase& pl, const Inherit* parent) {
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
            Path path{qp(pl.Coordinate(0))};
            for (int i = 0; i < segs; ++i)
                appendBulgeArc(path, qp(pl.Coordinate(i)), qp(pl.Coordinate((i + 1) % n)), pl.GetBulge(i), pixel_);
            if (closed && path.size() > 1) path.pop_back();
            stroke(path, closed, pl, parent);
            return;
        }
        // Wide segments: each one filled as a band between its two widths.
        for (int i = 0; i < segs; ++i) {
            double sw = 0, ew = 0;
            pl.GetWidth(i, sw, ew);
            Path centre{qp(pl.Coordinate(i))};
            appendBulgeArc(centre, qp(pl.Coordinate(i)), qp(pl.Coordinate((i + 1) % n)), pl.GetBulge(i), pixel_);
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
        for (size_t i = 1; i < m; ++i) along[i] = total += std::hypot(c[i].x() - c[i - 1].x(), c[i].y() - c[i - 1].y());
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

    void ray(const acad::Ray& r, const Inherit* parent) {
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
        stroke({QPointF(b.x + d.x * t0, b.y + d.y * t0), QPointF(b.x + d.x * t1, b.y + d.y * t1)}, false, r, parent);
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

    void text(const acad::Text& t) {
        TextSpec s;
        s.text = QString::fromStdString(t.TextString());
        s.height = t.Height() > 0 ? t.Height() : styleHeight(t.StyleName());
        s.widthFactor = t.ScaleFactor() > 0 ? t.ScaleFactor() : styleWidth(t.StyleName());
        s.rotation = t.Rotation();
        const int a = t.Alignment();
        s.anchor = qp(a == acad::acAlignmentLeft ? t.InsertionPoint() : t.TextAlignmentPoint());
        switch (a) {
        case acad::acAlignmentCenter: s.h = HAlign::Center; break;
        case acad::acAlignmentRight: s.h = HAlign::Right; break;
        case acad::acAlignmentMiddle: s.h = HAlign::Center; s.v = VAlign::Middle; break;
        case acad::acAlignmentAligned:
        case acad::acAlignmentFit: s.anchor = qp(t.InsertionPoint()); break;
        case acad::acAlignmentTopLeft: s.v = VAlign::Top; break;
        case acad::acAlignmentTopCenter: s.h = HAlign::Center; s.v = VAlign::Top; break;
        case acad::acAlignmentTopRight: s.h = HAlign::Right; s.v = VAlign::Top; break;
        case acad::acAlignmentMiddleLeft: s.v = VAlign::Middle; break;
        case acad::acAlignmentMiddleCenter: s.h = HAlign::Center; s.v = VAlign::Middle; break;
        case acad::acAlignmentMiddleRight: s.h = HAlign::Right; s.v = VAlign::Middle; break;
        case acad::acAlignmentBottomLeft: s.v = VAlign::Bottom; break;
        case acad::acAlignmentBottomCenter: s.h = HAlign::Center; s.v = VAlign::Bottom; break;
        case acad::acAlignmentBottomRight: s.h = HAlign::Right; s.v = VAlign::Bottom; break;
        default: break;
        }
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

    acad::Document& doc_;
    Painter& p_;
    const ExtentsCache::Box* box_ = nullptr;
    QRectF area_;
    double pixel_;
    double ltscale_ = 1;
    std::map<std::string, std::shared_ptr<acad::Layer>> layers_;
    std::map<std::string, std::vector<double>> patterns_;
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
}

void renderHighlight(acad::Document& doc, const acad::EntityPtr& e, Painter& painter, const QColor& color) {
    Renderer r(doc, painter);
    r.entity(e, nullptr, &color);
}

void renderDocument(acad::Document& doc, Painter& painter, const RenderOptions& options, ExtentsCache* cache) {
    Renderer r(doc, painter);
    const acad::ModelSpace& ms = doc.ModelSpace();
    if (cache && !(cache->valid && cache->doc == &doc && cache->revision == doc.Revision() &&
                   cache->boxes.size() == static_cast<size_t>(ms.Count()))) {
        cache->boxes.clear();
        cache->boxes.reserve(ms.Count());
        for (const acad::EntityPtr& e : ms) {
            ExtentsCache::Box b;
            acad::Point mn, mx;
            try {
                b.has = e && !e->Erased() && e->GetBoundingBox(mn, mx);
            } catch (const acad::Error&) {
                b.has = false;
            }
            if (b.has) b = {true, mn.x, mn.y, mx.x, mx.y};
            cache->boxes.push_back(b);
        }
        cache->doc = &doc;
        cache->revision = doc.Revision();
        cache->valid = true;
    }
    size_t i = 0;
    for (const acad::EntityPtr& e : ms) {
        r.entity(e, nullptr, nullptr, 0, cache ? &cache->boxes[i] : nullptr);
        ++i;
    }
    if (options.highlight) {
        painter.setWidth(0);
        r.entity(options.highlight, nullptr, &options.highlightColor);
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
