// Renders a drawing host document through the painter interface.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/acad/acad.h"
#include "platform/view/painter.h"

namespace view {

// What a frame needs to know of every model-space entity, kept between
// frames while the drawing does not change: its extents (so a frame that
// shows a small part of a large drawing skips the rest quickly, and an
// entity smaller than a pixel is a dot without a look at its geometry), its
// kind, and its layer as an index into the cache's own list of layer names
// (so each frame looks each layer up once, not once per entity).
struct ExtentsCache {
    struct Box {
        bool has = false;  // false: no extents (a ray): never skipped
        // A line of its layer's linetype, drawn from these extents alone:
        // from (x0, y0) to (x1, y1), or from (x0, y1) to (x1, y0) if FALLING.
        bool plainLine = false;
        bool falling = false;
        // A block reference: on a layer turned off, what its block holds on
        // other layers still shows.
        bool reference = false;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // A text (not empty): its height, and where a dot stands for it
        // when it is too small to read.
        double textHeight = 0;
        double dotX = 0, dotY = 0;
    };
    const acad::Document* doc = nullptr;
    unsigned long revision = 0;
    std::vector<Box> boxes;  // in model-space order
    // Each entity's own colour: an index (by layer, by block...), or a true
    // colour as 1 << 24 | 0xRRGGBB.
    std::vector<int> colors;
    std::vector<int> layers;  // index into layerNames; -1: not drawn (erased, invisible)
    std::vector<std::string> layerNames;
    std::vector<size_t> visible;  // scratch: the entities a frame draws
    // Scratch: a frame's dots by colour index, each as long as the most a
    // frame has needed (so that a frame seldom allocates).
    std::vector<Path> dots;
    bool valid = false;
};

struct RenderOptions {
    // Drawn once more on top, in the highlight colour (the entity a pick
    // would take).
    acad::EntityPtr highlight;
    QColor highlightColor = QColor(255, 200, 0);
};

// Brings CACHE up to DOC's model space (nothing to do while the drawing has
// not changed).
void updateExtentsCache(acad::Document& doc, ExtentsCache& cache);

// Every model-space entity of DOC, in drawing order, culled to what is seen;
// the entities smaller than a pixel are dots drawn last, one batch per colour.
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
