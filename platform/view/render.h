// Renders a drawing host document through the painter interface.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

#include "platform/acad/acad.h"
#include "platform/view/painter.h"

namespace view {

struct RenderOptions {
    // Drawn once more on top, in the highlight colour (the entity a pick
    // would take).
    acad::EntityPtr highlight;
    QColor highlightColor = QColor(255, 200, 0);
};

// Every model-space entity of DOC, in drawing order, culled to what is seen.
void renderDocument(acad::Document& doc, Painter& painter, const RenderOptions& options = {});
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
