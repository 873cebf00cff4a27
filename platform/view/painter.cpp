#include "platform/view/painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace view {

ViewTransform ViewTransform::fit(const QRectF& rect, QSize device, double margin) {
    ViewTransform t;
    t.device = device;
    t.center = rect.center();
    const double w = std::max(rect.width(), 1e-9);
    const double h = std::max(rect.height(), 1e-9);
    const double usableW = std::max(1.0, device.width() * (1 - 2 * margin));
    const double usableH = std::max(1.0, device.height() * (1 - 2 * margin));
    t.scale = std::min(usableW / w, usableH / h);
    if (!std::isfinite(t.scale) || t.scale <= 0) t.scale = 1;
    return t;
}

QString substituteFontFamily() {
    static const QString family = [] {
        const QStringList have = QFontDatabase::families();
        for (const char* f : {"DejaVu Sans", "Liberation Sans", "Arial"})
            if (have.contains(QString::fromLatin1(f))) return QString::fromLatin1(f);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

namespace {

// The room for held-back lines and dots of the last painter gone, for the
// next one: a frame then writes into memory it already has instead of
// asking for more (and touching new pages) as it goes. Kept only up to a
// bound, so that one huge frame does not hold on to its memory.
struct Spare {
    std::vector<QLineF> lines;
    std::vector<QPointF> dots;
};
thread_local Spare spare;
constexpr size_t kMostSpare = size_t(1) << 18;

template <class T>
void giveBack(std::vector<T>& mine, std::vector<T>& kept) {
    if (mine.capacity() > kept.capacity() && mine.capacity() <= kMostSpare) {
        mine.clear();
        kept.swap(mine);
    }
}

}  // namespace

QtPainter::QtPainter(QPainter& p, const ViewTransform& t) : p_(p), t_(t), area_(t.visibleArea()) {
    lines_.swap(spare.lines);
    dots_.swap(spare.dots);
    p_.setRenderHint(QPainter::Antialiasing, false);
    applyPen();
}

QtPainter::~QtPainter() {
    flush();
    giveBack(lines_, spare.lines);
    giveBack(dots_, spare.dots);
}

namespace {

// The image a painter draws into pixel for pixel, when one-pixel opaque lines
// and dots can be written straight into it: a 32-bit image of its own,
// without transform, clip, blending or smoothing. Null otherwise (a widget, a
// scaled image...): then Qt draws them.
QImage* directImage(QPainter& p, const QColor& color) {
    QPaintDevice* d = p.device();
    if (!d || d->devType() != QInternal::Image) return nullptr;
    auto* img = static_cast<QImage*>(d);
    const QImage::Format f = img->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (!img->isDetached() || !p.deviceTransform().isIdentity() || p.hasClipping() || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver ||
        p.testRenderHint(QPainter::Antialiasing) || color.alpha() != 255 || p.pen().style() != Qt::SolidLine)
        return nullptr;
    return img;
}

// Clips segment A-B to [0, W) x [0, H) (Liang-Barsky), HI being the last
// coordinates short of W and H; false when nothing is left.
bool clipSegment(QPointF& a, QPointF& b, const double (&hi)[2]) {
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return false;
    const double lo[2] = {0, 0};
    const double p0[2] = {a.x(), a.y()};
    const double d[2] = {b.x() - a.x(), b.y() - a.y()};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (p0[k] < lo[k] || p0[k] > hi[k]) return false;
            continue;
        }
        double ta = (lo[k] - p0[k]) / d[k], tb = (hi[k] - p0[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    const QPointF a0 = a;
    a = QPointF(std::clamp(a0.x() + d[0] * t0, lo[0], hi[0]), std::clamp(a0.y() + d[1] * t0, lo[1], hi[1]));
    b = QPointF(std::clamp(a0.x() + d[0] * t1, lo[0], hi[0]), std::clamp(a0.y() + d[1] * t1, lo[1], hi[1]));
    return true;
}

// One-pixel lines and dots written into IMG in COLOR: the pixel nearest a
// dot, and the pixels between a line's two ends (Bresenham); within a pixel
// of what Qt draws.
void writePixels(QImage& img, const std::vector<QLineF>& lines, const std::vector<QPointF>& dots,
                 QRgb color) {
    const int w = img.width(), h = img.height();
    uchar* bits = img.bits();
    const qsizetype stride = img.bytesPerLine();
    auto plot = [&](int x, int y) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = color; };
    for (const QPointF& p : dots) {
        // The nearest pixel, as Qt places a one-pixel dot.
        const double x = p.x() + 0.5, y = p.y() + 0.5;
        if (x >= 0 && y >= 0 && x < w && y < h) plot(static_cast<int>(x), static_cast<int>(y));
    }
    const double hi[2] = {std::nextafter(double(w), 0.0), std::nextafter(double(h), 0.0)};
    for (const QLineF& l : lines) {
        QPointF a = l.p1(), b = l.p2();
        if (!clipSegment(a, b, hi)) continue;
        int x0 = static_cast<int>(a.x()), y0 = static_cast<int>(a.y());
        const int x1 = static_cast<int>(b.x()), y1 = static_cast<int>(b.y());
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            plot(x0, y0);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
}

}  // namespace

void QtPainter::flush() {
    if (lines_.empty() && dots_.empty()) return;
    if (QImage* img = thin_ ? directImage(p_, color_) : nullptr) {
        writePixels(*img, lines_, dots_, color_.rgba() | 0xff000000u);
    } else {
        if (!lines_.empty()) p_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
        if (!dots_.empty()) p_.drawPoints(dots_.data(), static_cast<int>(dots_.size()));
    }
    lines_.clear();
    dots_.clear();
}

void QtPainter::applyPen() {
    const double px = width_ * t_.scale;
    QPen pen(color_);
    thin_ = !(px > 1.5);
    if (!thin_) {
        pen.setWidthF(px);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setWidth(0);  // cosmetic: one pixel
    }
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
}

void QtPainter::setColor(const QColor& c) {
    if (c == color_) return;
    flush();  // what is held back was meant in the old colour
    color_ = c;
    applyPen();
}

void QtPainter::setWidth(double width) {
    if (width == width_) return;
    flush();
    width_ = width;
    applyPen();
}

void QtPainter::polyline(const Path& points, bool closed) {
    if (points.empty()) return;
    if (thin_) {
        // One-pixel lines drawn as separate segments look the same as a
        // polyline: held back and drawn with the rest of this colour.
        QPointF prev = t_.toDevice(points[0]);
        if (points.size() == 1) {
            dots_.push_back(prev);
            return;
        }
        const QPointF first = prev;
        for (size_t i = 1; i < points.size(); ++i) {
            const QPointF d = t_.toDevice(points[i]);
            lines_.emplace_back(prev, d);
            prev = d;
        }
        if (closed && points.size() > 2) lines_.emplace_back(prev, first);
        return;
    }
    buffer_.resize(0);
    buffer_.reserve(static_cast<int>(points.size()) + 1);
    for (const QPointF& p : points) buffer_.append(t_.toDevice(p));
    if (buffer_.size() == 1) {
        p_.drawPoint(buffer_[0]);
        return;
    }
    if (closed)
        p_.drawPolygon(buffer_);
    else
        p_.drawPolyline(buffer_);
}

void QtPainter::points(std::span<const QPointF> points) {
    dots_.reserve(dots_.size() + points.size());
    for (const QPointF& p : points) dots_.push_back(t_.toDevice(p));
    if (!thin_) flush();
}

void QtPainter::fill(const std::vector<Path>& loops) {
    flush();
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const Path& loop : loops) {
        if (loop.size() < 2) continue;
        QPolygonF poly;
        for (const QPointF& p : loop) poly.append(t_.toDevice(p));
        path.addPolygon(poly);
        path.closeSubpath();
    }
    p_.save();
    p_.setPen(Qt::NoPen);
    p_.setBrush(color_);
    p_.drawPath(path);
    // Slivers thinner than a pixel still show.
    p_.setPen(QPen(color_, 0));
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(path);
    p_.restore();
}

void QtPainter::clippedLines(const std::vector<Path>& loops, const std::vector<QLineF>& segments) {
    if (segments.empty()) return;
    flush();
    QPainterPath clip;
    clip.setFillRule(Qt::OddEvenFill);
    for (const Path& loop : loops) {
        if (loop.size() < 3) continue;
        QPolygonF poly;
        poly.reserve(static_cast<qsizetype>(loop.size()));
        for (const QPointF& p : loop) poly.append(t_.toDevice(p));
        clip.addPolygon(poly);
        clip.closeSubpath();
    }
    std::vector<QLineF> device;
    device.reserve(segments.size());
    for (const QLineF& s : segments) device.emplace_back(t_.toDevice(s.p1()), t_.toDevice(s.p2()));
    p_.save();
    p_.setClipPath(clip, Qt::IntersectClip);
    p_.drawLines(device.data(), static_cast<int>(device.size()));
    p_.restore();
}

void QtPainter::text(const TextSpec& t) {
    if (t.text.isEmpty()) return;
    const double capPx = t.height * t_.scale;
    if (!(capPx > 0)) return;
    const QPointF anchor = t_.toDevice(t.anchor);
    // Letters many screens tall show nothing readable and cost a lot to draw.
    if (capPx > 8.0 * std::max(t_.device.width(), t_.device.height())) return;
    if (capPx < 3) {
        // Too small to read: a dot shows where it is.
        dots_.push_back(anchor);
        if (!thin_) flush();
        return;
    }
    flush();
    QFont font(substituteFontFamily());
    // Pixel size so that the capital height matches the text height.
    const double ratio = 0.73;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(capPx / ratio))));
    const QFontMetricsF fm(font);
    const double cap = fm.capHeight() > 0 ? fm.capHeight() : fm.ascent() * 0.7;
    const double k = capPx / cap;  // fine correction of the font's own proportions
    const double w = fm.horizontalAdvance(t.text);
    double dx = 0, dy = 0;
    switch (t.h) {
        case HAlign::Left:
            dx = 0;
            break;
        case HAlign::Center:
            dx = -w / 2;
            break;
        case HAlign::Right:
            dx = -w;
            break;
    }
    switch (t.v) {
        case VAlign::Baseline:
            dy = 0;
            break;
        case VAlign::Bottom:
            dy = -fm.descent();
            break;
        case VAlign::Middle:
            dy = cap / 2;
            break;
        case VAlign::Top:
            dy = cap;
            break;
    }
    p_.save();
    p_.setFont(font);
    p_.translate(anchor);
    // The device's y runs downwards: the slant's terms across the axes
    // change sign.
    if (!t.slant.isIdentity())
        p_.setTransform(QTransform(t.slant.m11(), -t.slant.m12(), -t.slant.m21(), t.slant.m22(), 0, 0), true);
    p_.rotate(-t.rotation * 180.0 / M_PI);
    p_.scale(k * (t.widthFactor > 0 ? t.widthFactor : 1), k);
    p_.drawText(QPointF(dx, dy), t.text);
    p_.restore();
}

}  // namespace view
