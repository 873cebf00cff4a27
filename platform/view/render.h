// Renders a drawing host document through the painter interface.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

#include "platform/acad/acad.h"
#include "platform/view/painter.h"

namespace view {

// The extents of every model-space entity, kept between frames while the
// drawing does not change (so a frame that shows a small part of a large
// drawing skips the rest quickly).
struct ExtentsCache {
    struct Box {
        bool has = false;  // false: no extents (a ray): never skipped
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    const acad::Document* doc = nullptr;
    unsigned long revision = 0;
    std::vector<Box> boxes;  // in model-space order
    bool valid = false;
};

struct RenderOptions {
    // Drawn once more on top, in the highlight colour (the entity a pick
    // would take).
    acad::EntityPtr highlight;
    QColor highlightColor = QColor(255, 200, 0);
};

// Every model-space entity of DOC, in drawing order, culled to what is seen.
void renderDocument(acad::Document& doc, Painter& painter, const RenderOptions& options = {},
                    ExtentsCache* cache = nullptr);
// One entity (and what it holds: a block's entities, a dimension's lines).
void renderEntity(acad::Document& doc, const acad::EntityPtr& e, Painter& painter);

// E alone in COLOR (what a pick would take, shown over the drawing).
void renderHighlight(acad::Document& doc, const acad::EntityPtr& e, Painter& painter, const QColor& color);

// The drawing's extents as a rectangle; a default sheet when empty.
QRectF drawingExtents(acad::Document& doc);

// The whole drawing (zoomed to everything) as an image of SIZE pixels.
QImage renderImage(acad::Document& doc, QSize size);
// Writes that image as a PNG; false when it cannot be written.
bool savePng(acad::Document& doc, const QString& path, QSize size = QSize(1600, 1200));

// Arcs as polylines, fine enough for PIXEL (drawing units per pixel).
// BULGE is tan(included angle / 4), positive counter-clockwise.
void appendBulgeArc(Path& out, QPointF a, QPointF b, double bulge, double pixel);
void appendArc(Path& out, QPointF center, double radius, double start, double end, double pixel);

}  // namespace view
