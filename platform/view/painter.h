// One painter interface for everything that draws a drawing: the window and
// the image export both render through it, in drawing coordinates.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <span>
#include <vector>

namespace view {

using Path = std::vector<QPointF>;

// Horizontal and vertical text alignment relative to the anchor point.
enum class HAlign { Left, Center, Right };
enum class VAlign { Baseline, Bottom, Middle, Top };

struct TextSpec {
    QString text;
    QPointF anchor;     // drawing units
    double height = 1;  // capital height, drawing units
    double widthFactor = 1;
    double rotation = 0;  // radians, counter-clockwise
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Baseline;
    // The letters as drawn (about the anchor, in drawing units) mapped
    // once more: a text in a tilted plane, seen from above.
    QTransform slant;
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual void setColor(const QColor& c) = 0;
    // Line width in drawing units; 0 draws the thinnest line.
    virtual void setWidth(double width) = 0;
    virtual void polyline(const Path& points, bool closed) = 0;
    // Filled area: every loop is a boundary (odd-even rule).
    virtual void fill(const std::vector<Path>& loops) = 0;
    virtual void text(const TextSpec& t) = 0;
    // Segments of the current colour and width, each from its first point
    // to its second, shown only inside the area LOOPS bound (odd-even
    // rule): a hatch's pattern. A painter that cannot clip draws them whole.
    virtual void clippedLines(const std::vector<Path>& loops, const std::vector<QLineF>& segments) {
        (void)loops;
        for (const QLineF& s : segments) polyline({s.p1(), s.p2()}, false);
    }
    // Dots of the current colour, one per point (entities smaller than a
    // pixel, drawn together).
    virtual void points(std::span<const QPointF> points) {
        for (const QPointF& p : points) polyline({p}, false);
    }
    // Draws whatever the painter has held back to draw together.
    virtual void flush() {}
    // The part of the drawing that is seen, and the size of a pixel in
    // drawing units (for clipping and for how finely arcs are drawn).
    virtual QRectF visibleArea() const = 0;
    virtual double pixelSize() const = 0;
};

// Where the drawing is seen: the drawing point at the device's centre and
// the pixels per drawing unit.
struct ViewTransform {
    QPointF center{0, 0};
    double scale = 1;  // pixels per drawing unit
    QSize device{1, 1};

    QPointF toDevice(QPointF p) const {
        return {(p.x() - center.x()) * scale + device.width() / 2.0,
                (center.y() - p.y()) * scale + device.height() / 2.0};
    }
    QPointF toDrawing(QPointF d) const {
        return {(d.x() - device.width() / 2.0) / scale + center.x(),
                center.y() - (d.y() - device.height() / 2.0) / scale};
    }
    QRectF visibleArea() const {
        const QPointF a = toDrawing(QPointF(0, device.height()));
        const QPointF b = toDrawing(QPointF(device.width(), 0));
        return QRectF(a, b).normalized();
    }
    // Fits RECT (drawing units) into the device with a margin.
    static ViewTransform fit(const QRectF& rect, QSize device, double margin = 0.05);
};

// The painter on a QPainter (a widget, an image).
//
// Thin lines and dots of one colour are held back and drawn together (one
// call for thousands of short lines is far cheaper than one call each); a
// change of colour or width, a fill, a text, flush() and the destructor draw
// them, so the order of colours on screen stays the drawing's order.
class QtPainter : public Painter {
public:
    QtPainter(QPainter& p, const ViewTransform& t);
    ~QtPainter() override;
    void setColor(const QColor& c) override;
    void setWidth(double width) override;
    void polyline(const Path& points, bool closed) override;
    void fill(const std::vector<Path>& loops) override;
    void text(const TextSpec& t) override;
    void clippedLines(const std::vector<Path>& loops, const std::vector<QLineF>& segments) override;
    void points(std::span<const QPointF> points) override;
    void flush() override;
    QRectF visibleArea() const override { return area_; }
    double pixelSize() const override { return 1.0 / t_.scale; }

private:
    void applyPen();
    QPainter& p_;
    ViewTransform t_;
    QRectF area_;
    QColor color_;
    double width_ = 0;
    bool thin_ = true;  // the pen is one pixel wide
    QPolygonF buffer_;
    std::vector<QLineF> lines_;
    std::vector<QPointF> dots_;
};

// The font that stands in for the drawings' text fonts.
QString substituteFontFamily();

}  // namespace view
