#include "platform/view/painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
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

QtPainter::QtPainter(QPainter& p, const ViewTransform& t) : p_(p), t_(t), area_(t.visibleArea()) {
    p_.setRenderHint(QPainter::Antialiasing, false);
    applyPen();
}

void QtPainter::applyPen() {
    const double px = width_ * t_.scale;
    QPen pen(color_);
    if (px > 1.5) {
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
    color_ = c;
    applyPen();
}

void QtPainter::setWidth(double width) {
    if (width == width_) return;
    width_ = width;
    applyPen();
}

void QtPainter::polyline(const Path& points, bool closed) {
    if (points.empty()) return;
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

void QtPainter::fill(const std::vector<Path>& loops) {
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

void QtPainter::text(const TextSpec& t) {
    if (t.text.isEmpty()) return;
    const double capPx = t.height * t_.scale;
    if (!(capPx > 0)) return;
    const QPointF anchor = t_.toDevice(t.anchor);
    // Letters many screens tall show nothing readable and cost a lot to draw.
    if (capPx > 8.0 * std::max(t_.device.width(), t_.device.height())) return;
    if (capPx < 3) {
        // Too small to read: a short stroke shows where it is.
        p_.drawPoint(anchor);
        return;
    }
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
    case HAlign::Left: dx = 0; break;
    case HAlign::Center: dx = -w / 2; break;
    case HAlign::Right: dx = -w; break;
    }
    switch (t.v) {
    case VAlign::Baseline: dy = 0; break;
    case VAlign::Bottom: dy = -fm.descent(); break;
    case VAlign::Middle: dy = cap / 2; break;
    case VAlign::Top: dy = cap; break;
    }
    p_.save();
    p_.setFont(font);
    p_.translate(anchor);
    p_.rotate(-t.rotation * 180.0 / M_PI);
    p_.scale(k * (t.widthFactor > 0 ? t.widthFactor : 1), k);
    p_.drawText(QPointF(dx, dy), t.text);
    p_.restore();
}

}  // namespace view
