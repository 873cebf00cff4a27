// Block references and block drawings read from DXF files.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "platform/acad/block_files.h"
#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"
#include "platform/acad/state.h"

namespace acad {

namespace {
// Radians to degrees, for the rotation written under code 50.
constexpr double kDeg = 180.0 / geom::kPi;
}  // namespace

const std::string& BlockReference::Name() const {
    check();
    return name_;
}
Point BlockReference::InsertionPoint() const {
    check();
    return insertion_;
}
void BlockReference::InsertionPoint(Point p) {
    check();
    checkPoint(p);
    insertion_ = p;
    touch();
}
double BlockReference::XScaleFactor() const {
    check();
    return sx_;
}
double BlockReference::YScaleFactor() const {
    check();
    return sy_;
}
double BlockReference::ZScaleFactor() const {
    check();
    return sz_;
}
double BlockReference::Rotation() const {
    check();
    return rotation_;
}
int BlockReference::columnCount() const {
    check();
    return columns_;
}
int BlockReference::rowCount() const {
    check();
    return rows_;
}
double BlockReference::columnSpacing() const {
    check();
    return columnSpacing_;
}
double BlockReference::rowSpacing() const {
    check();
    return rowSpacing_;
}
// Column and row counts below 1 count as 1: a plain insert is 1 copy, and a 3-column array with 0
// rows is 3.
double BlockReference::copyCount() const {
    return static_cast<double>(std::max(columns_, 1)) * std::max(rows_, 1);
}

// Empty when the reference has no drawing or its block is not found. Otherwise each entity of the
// definition is cloned without its handle and carried from the block's base point to the insertion
// point by the X and Y scales and the rotation.
std::vector<EntityPtr> BlockReference::placedEntities() const {
    std::vector<EntityPtr> out;
    auto def = common_.doc ? findBlock(*common_.doc, name_) : nullptr;
    if (!def) return out;
    geom::Xform x = geom::Xform::scaleRotateMove(sx_, sy_, rotation_, def->base, insertion_);
    for (auto& e : def->entities) {
        EntityPtr c = e->clone();
        c->common_.handle.clear();
        c->transformBy(x);
        out.push_back(c);
    }
    return out;
}

std::vector<EntityPtr> BlockReference::Explode() {
    check();
    // Only equal X and Y magnitudes pass, to a relative 1e-12: X 2 with Y -2 (a mirror) explodes,
    // while X 2 with Y 3 throws.
    if (std::fabs(std::fabs(sx_) - std::fabs(sy_)) > 1e-12 * std::max(std::fabs(sx_), std::fabs(sy_)))
        throw Error("No se puede descomponer un bloque con escalas distintas en X e Y", 0, "Explode");
    // One entity of the block on a tilted plane refuses the whole explode before anything is
    // placed.
    if (auto def = common_.doc ? findBlock(*common_.doc, name_) : nullptr)
        for (auto& e : def->entities)
            if (e->tiltedPlane())
                throw Error("No se puede descomponer un bloque con entidades en un plano inclinado", 0,
                            "Explode");
    std::vector<EntityPtr> out = placedEntities();
    // Placed, a block's entities may reach beyond what the drawing holds:
    // then none comes into model space.
    for (auto& e : out)
        if (!e->withinLimits()) refuseResult();
    // Reached only when every copy is within limits, so either all copies are appended or none;
    // with no drawing the list is empty and this loop does not run.
    for (auto& e : out) common_.doc->ModelSpace().append(e);
    return out;
}

namespace {

// Counts the entities a block stands for once nested blocks are expanded, caching the count in the
// definition (a negative value means not yet known). Two lines plus a 2 by 2 array of a
// three-entity block give 2 + 3 × 4 = 14. Past depth 64, or with no drawing, a nested reference
// counts as 1, which also ends cycles of blocks.
double expandedOf(const BlockDefinition& def, const Document* doc, int depth) {
    if (double known = def.expanded.load(std::memory_order_acquire); known >= 0) return known;
    double n = 0;
    for (auto& e : def.entities) {
        auto ref = dynamic_cast<const BlockReference*>(e.get());
        auto inner = ref && doc && depth < 64 ? findBlock(*doc, ref->Name()) : nullptr;
        n += inner ? expandedOf(*inner, doc, depth + 1) * ref->copyCount() : 1;
    }
    def.expanded.store(n, std::memory_order_release);
    return n;
}

// The extents of the box MN..MX placed by X (its four corners).
void placedBox(Point mn, Point mx, const geom::Xform& x, Point& out0, Point& out1, bool& any) {
    // The four corners of the XY rectangle, each placed by X, extend the box; the two corners
    // built here sit at Z 0.
    for (Point c : {mn, mx, Point{mn.x, mx.y, 0}, Point{mx.x, mn.y, 0}})
        geom::extendPoint(x.apply(c), out0, out1, any);
}

}  // namespace

// Zero when the block cannot be found; otherwise the block's expanded count times this reference's
// copies.
double BlockReference::ExpandedCount() const {
    auto def = common_.doc ? findBlock(*common_.doc, name_) : nullptr;
    return def ? expandedOf(*def, common_.doc, 0) * copyCount() : 0;
}

// The block's extents in its own coordinates, worked out once: entity by
// entity for a block of reasonable size, by the nested blocks' own extents
// for one that multiplies beyond that.
bool BlockReference::blockExtents(const BlockDefinition& def, Point& mn, Point& mx) const {
    // HAS is 0 before the extents are known, 1 once they are known and empty, and 2 once known
    // with a box. The work runs outside the lock, so two threads may both compute; only the first
    // to take the lock stores its result.
    if (def.has.load(std::memory_order_acquire) == 0) {
        bool any = false;
        Point boxMin, boxMax;
        // Within kExactExpansion every entity, nested references included, gives its own box;
        // beyond it, nested references use their block's cached extents, placed by that
        // reference's scales, rotation and insertion.
        bool exact = expandedOf(def, common_.doc, 0) <= kExactExpansion;
        for (auto& e : def.entities) {
            Point a, b;
            auto ref = dynamic_cast<const BlockReference*>(e.get());
            auto inner = ref && !exact && common_.doc ? findBlock(*common_.doc, ref->name_) : nullptr;
            if (inner && inner.get() != &def) {
                if (ref->blockExtents(*inner, a, b))
                    placedBox(a, b,
                              geom::Xform::scaleRotateMove(ref->sx_, ref->sy_, ref->rotation_, inner->base,
                                                           ref->insertion_),
                              boxMin, boxMax, any);
            } else if (e->GetBoundingBox(a, b)) {
                geom::extendPoint(a, boxMin, boxMax, any);
                geom::extendPoint(b, boxMin, boxMax, any);
            }
        }
        std::lock_guard<std::mutex> lock(def.keeping);
        if (def.has.load(std::memory_order_relaxed) == 0) {
            def.boxMin = boxMin;
            def.boxMax = boxMax;
            def.has.store(any ? 2 : 1, std::memory_order_release);
        }
    }
    mn = def.boxMin;
    mx = def.boxMax;
    return def.has.load(std::memory_order_acquire) == 2;
}

// Always reports a box. A block beyond kExactExpansion uses its cached extents placed by this
// reference, and a smaller one is placed entity by entity. When nothing is found, the box is the
// insertion point alone.
bool BlockReference::GetBoundingBox(Point& mn, Point& mx) const {
    bool any = false;
    auto def = common_.doc ? findBlock(*common_.doc, name_) : nullptr;
    if (def && expandedOf(*def, common_.doc, 0) > kExactExpansion) {
        Point a, b;
        if (blockExtents(*def, a, b))
            placedBox(a, b, geom::Xform::scaleRotateMove(sx_, sy_, rotation_, def->base, insertion_), mn, mx,
                      any);
    } else {
        for (auto& e : placedEntities()) {
            Point a, b;
            if (e->GetBoundingBox(a, b)) {
                geom::extendPoint(a, mn, mx, any);
                geom::extendPoint(b, mn, mx, any);
            }
        }
    }
    if (!any) geom::extendPoint(insertion_, mn, mx, any);
    // An array's copies lie at offsets that grow with the column and row:
    // its four corner copies bound them all.
    const int cols = std::max(columns_, 1), rows = std::max(rows_, 1);
    if (cols > 1 || rows > 1) {
        const double c = std::cos(rotation_), s = std::sin(rotation_);
        // The box of copy (0,0), kept apart because MN and MX grow in the loop below.
        const Point a = mn, b = mx;
        for (int i : {0, cols - 1})
            for (int j : {0, rows - 1}) {
                // Offsets run along the reference's rotated axes: 3 columns 10 apart at rotation 0
                // shift the base box by 0 and by 20 in X.
                const double dx = i * columnSpacing_, dy = j * rowSpacing_;
                const double vx = dx * c - dy * s, vy = dx * s + dy * c;
                geom::extendPoint({a.x + vx, a.y + vy, a.z}, mn, mx, any);
                geom::extendPoint({b.x + vx, b.y + vy, b.z}, mn, mx, any);
            }
    }
    return true;
}
EntityPtr BlockReference::clone() const { return std::make_shared<BlockReference>(*this); }
// Attributes are written as read: their texts (extended data's among them)
// must fit on a line once written.
bool BlockReference::textsFit() const {
    for (auto& a : attributes_)
        for (auto& [c, v] : a.pairs)
            if (dxf::isTextCode(c) && !dxf::fitsLine(v, common_.doc)) return false;
    return true;
}
// A scale of 0 (a flat drawing's Z) is the reader's to keep or drop.
bool BlockReference::withinLimits() const {
    return Entity::withinLimits() && limits::point(insertion_) && limits::coordinate(sx_) &&
           limits::coordinate(sy_) && limits::coordinate(sz_) && limits::angle(rotation_) &&
           limits::coordinate(columnSpacing_) && limits::coordinate(rowSpacing_) && textsFit();
}
// The rotation is mapped before a mirror flips the Y scale; the X and Y scales then take the
// transform's factor, and the Z scale stays as it is.
void BlockReference::transformBy(const geom::Xform& x) {
    insertion_ = x.apply(insertion_);
    double r = x.angleOf(rotation_);
    if (x.mirrors()) sy_ = -sy_;
    rotation_ = geom::normAngle(r);
    double s = x.scale();
    sx_ *= s;
    sy_ *= s;
    // The spacings run along the reference's own axes: a mirror turns its
    // Y axis over, so the rows run the other way.
    if (s != 1 || x.mirrors()) {
        columnSpacing_ *= s;
        rowSpacing_ *= x.mirrors() ? -s : s;
        spacingsChanged_ = true;
    }
    // The kept ATTRIB records follow the same transform.
    transformKept(attributes_, "ATTRIB", x);
}
double BlockReference::distanceTo(Point p) const {
    // A block expanded beyond kExactExpansion is measured to its bounding rectangle; otherwise the
    // result is the least distance to any placed entity, and infinity when none is placed.
    if (ExpandedCount() > kExactExpansion) {
        Point mn, mx;
        GetBoundingBox(mn, mx);
        return geom::distanceToArea({mn, {mx.x, mn.y, 0}, mx, {mn.x, mx.y, 0}}, p);
    }
    double best = std::numeric_limits<double>::infinity();
    for (auto& e : placedEntities()) best = std::min(best, e->distanceTo(p));
    return best;
}
void BlockReference::writeDxf(dxf::Writer& w) const {
    w.head(*this, "INSERT");
    w.pair(100, "AcDbBlockReference");
    // Code 66 announces the attributes that follow this record; it is left out when there are
    // none.
    if (!attributes_.empty()) w.pair(66, 1);
    w.text(2, name_);
    w.point(10, insertion_);
    // Scales of 1 and a rotation of 0 are left out.
    if (sx_ != 1) w.real(41, sx_);
    if (sy_ != 1) w.real(42, sy_);
    if (sz_ != 1) w.real(43, sz_);
    if (rotation_ != 0) w.real(50, rotation_ * kDeg);
    // The array pairs go out in the order and form they were read in, except spacings changed by a
    // transform, which are written from their current values.
    for (auto& [c, v] : array_)
        if (c == 44 && spacingsChanged_)
            w.real(c, columnSpacing_);
        else if (c == 45 && spacingsChanged_)
            w.real(c, rowSpacing_);
        else
            w.pair(c, v);
    if (attributes_.empty()) return;
    // The attributes and SEQEND follow the INSERT record. Each gets a fresh handle and is owned,
    // through code 330, by the reference's handle; these are the extra handles that handlesOnSave
    // counts.
    w.tail();
    const std::string self = w.lastHandle();
    for (auto& a : attributes_) {
        w.pair(0, a.type);
        w.pair(5, w.newHandle());
        w.pair(330, self);
        w.kept(a.pairs);
    }
    w.pair(0, "SEQEND");
    w.pair(5, w.newHandle());
    w.pair(330, self);
    w.pair(100, "AcDbEntity");
    w.text(8, common_.layer);
}

EntityPtr BlockReference::readDxf(dxf::Reading& in) {
    const auto& r = in.record();
    auto e = std::make_shared<BlockReference>();
    // With several code 2 pairs, the last one names the block.
    for (auto& p : r)
        if (p.code == 2) e->name_ = in.symbol(p, true);
    e->insertion_ = in.pointOf(r, 10);
    e->sx_ = in.realOf(r, 41, 1);
    e->sy_ = in.realOf(r, 42, 1);
    e->sz_ = in.realOf(r, 43, 1);
    e->rotation_ = in.angleOf(r, 50, 0);
    for (auto& p : r)
        if (p.code == 70 || p.code == 71) {
            long n = in.integer(p);
            // A count outside 0..32767 ends the reading with an error; an accepted one is also
            // kept as text for writing back.
            if (n < 0 || n > 32767) in.fail(p.line, "número de filas o columnas no válido");
            (p.code == 70 ? e->columns_ : e->rows_) = static_cast<int>(n);
            e->array_.push_back({p.code, std::string(io::trim(p.value))});
        } else if (p.code == 44 || p.code == 45) {
            (p.code == 44 ? e->columnSpacing_ : e->rowSpacing_) = in.real(p);
            e->array_.push_back({p.code, std::string(io::trim(p.value))});
        }
    // Attributes are consumed even for a reference dropped below, so the reading goes on after its
    // SEQEND.
    if (in.intOf(r, 66, 0) != 0) {
        // Attributes follow until SEQEND, kept as read.
        for (;;) {
            dxf::Reading::Pair p = in.nextName();
            std::string_view v = io::trim(p.value);
            in.nextRecord(in.skippedRoom());
            if (v == "SEQEND") break;
            if (v != "ATTRIB") in.fail(p.line, "se esperaba ATTRIB o SEQEND");
            // The number of attributes is bounded by the same limit as vertices.
            if (e->attributes_.size() >= limits::kMostVertices) in.fail(p.line, "demasiados atributos");
            KeptEntity::Record a{"ATTRIB", {}};
            // An ATTRIB whose pairs cannot be kept is reported lost and skipped, and the loop goes
            // on to the next name.
            if (!in.keepSubPairs(in.skippedRoom(), a.pairs)) {
                in.lost("ATTRIB");
                continue;
            }
            if (!in.hasMarker(a.pairs)) a.pairs = in.withMarkers("ATTRIB", a.pairs);
            e->attributes_.push_back(std::move(a));
        }
    }
    // A reference flattened (Z scale 0) is drawn as a flat drawing's is.
    if (e->sx_ == 0 || e->sy_ == 0) return nullptr;
    in.reference(e);
    return e;
}
// Passes the text style name (code 7) of each attribute to F, which may rename it in place.
void BlockReference::styleNames(const std::function<void(std::string& name, bool dimStyle)>& f) {
    for (auto& a : attributes_)
        for (auto& [c, v] : a.pairs)
            if (c == 7) f(v, false);
}

// Adds one handle per attribute plus one for SEQEND, and only when attributes exist: 3 attributes
// add 4.
size_t BlockReference::handlesOnSave() const {
    return Entity::handlesOnSave() + (attributes_.empty() ? 0 : attributes_.size() + 1);
}

// ---------------------------------------------------------------- files

namespace {

// True when S ends with TAIL as sameName compares them; a TAIL longer than S never matches.
bool endsWithNoCase(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && sameName(s.substr(s.size() - tail.size()), tail);
}

}  // namespace

// Brings in the linetypes, layers and text styles of SRC whose names this drawing lacks, leaving
// its own same-named records untouched, and the blocks it has none of. With COPIES, each record is
// a new copy, so SRC's shared records stay unchanged; without it, SRC's own records are taken
// over.
void ModelSpace::bringTables(const Document& src, bool copies) {
    Document& doc = *doc_;
    const auto& s = src.state();
    auto& d = doc.state();
    auto take = [copies](const auto& record) {
        using Record = typename std::decay_t<decltype(record)>::element_type;
        return copies ? std::make_shared<Record>(*record) : record;
    };
    for (auto& lt : s.linetypes)
        if (!findLinetype(doc, lt->Name())) d.linetypes.push_back(take(lt));
    for (auto& l : s.layers)
        if (!findLayer(doc, l->Name())) {
            auto layer = take(l);
            layer->doc_ = &doc;
            d.layers.push_back(layer);
        }
    for (auto& t : s.textStyles)
        if (!d.textStyles.contains(t->Name())) {
            auto style = take(t);
            style->doc_ = &doc;
            d.textStyles.push_back(style);
        }
    // Drawings with blocks of their own are never copied (see block_files.h).
    // Their entities take handles of this drawing: the file's own would be
    // used twice in it.
    for (auto& b : s.blocks)
        if (!findBlock(doc, b->name)) {
            for (auto& e : b->entities) {
                e->common_.doc = &doc;
                e->common_.handle = doc.NewHandle();
            }
            d.blocks.push_back(b);
        }
}

std::shared_ptr<BlockReference> ModelSpace::InsertBlock(Point insertion, const std::string& path,
                                                        double xScale, double yScale, double zScale,
                                                        double rotation) {
    // The rotation only needs to be a number, since it is normalized later; each scale must be
    // nonzero and within coordinate limits.
    if (!limits::point(insertion) || !limits::number(rotation))
        throw Error("Valor no válido", errors::kInvalidArgument, "InsertBlock");
    for (double s : {xScale, yScale, zScale})
        if (s == 0 || !limits::coordinate(s))
            throw Error("Escala de bloque no válida", errors::kInvalidArgument, "InsertBlock");
    // Backslashes become slashes and a .dwg ending, in any case, becomes .dxf; the block name is
    // the file name without its extension. For example, "\blocks\Door.dwg" becomes
    // "/blocks/Door.dxf" with stem "Door".
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    if (endsWithNoCase(p, ".dwg")) p = p.substr(0, p.size() - 4) + ".dxf";
    auto slash = p.rfind('/');
    std::string stem = slash == std::string::npos ? p : p.substr(slash + 1);
    if (auto dot = stem.rfind('.'); dot != std::string::npos) stem = stem.substr(0, dot);
    if (stem.empty())
        throw Error("Nombre de bloque no válido: \"" + path + "\"", errors::kInvalidArgument, "InsertBlock");

    // A block of that name already in the drawing is reused, and no file is read.
    auto def = findBlock(*doc_, stem);
    if (!def) {
        std::string file = findFileNoCase(p);
        // A path that starts at "\" is relative to the program's folder.
        if (file.empty() && !path.empty() && (path[0] == '\\' || p[0] != '/'))
            file = findFileNoCase(ResourceFolder() + "/" + (p[0] == '/' ? p.substr(1) : p));
        if (file.empty())
            throw Error("No se encuentra el dibujo del bloque \"" + path + "\"", errors::kFileNotFound,
                        "InsertBlock");
        // A drawing read before from the same bytes is copied; another is
        // read, and kept for next time when its copies are exact.
        std::shared_ptr<const Document> kept;
        std::shared_ptr<Document> src;
        try {
            std::string bytes = readFile(file);
            kept = block_files::find(file, bytes);
            if (!kept) {
                src = std::make_shared<Document>();
                dxf::read(bytes, *src);
                forgetKept(*src);
                // A drawing kept now is copied below like one found kept, so a kept drawing never
                // changes once it is shared.
                if (block_files::keep(file, bytes, src)) kept = src;
            }
        } catch (const Error& e) {
            throw Error("No se puede leer el dibujo del bloque \"" + path + "\": " + e.what(), e.Number(),
                        "InsertBlock");
        }
        def = std::make_shared<BlockDefinition>();
        auto fslash = file.rfind('/');
        // The block is named from the file actually found, without its folder and extension, so
        // its case may differ from the stem looked up.
        def->name = file.substr(fslash == std::string::npos ? 0 : fslash + 1);
        if (auto dot = def->name.rfind('.'); dot != std::string::npos) def->name = def->name.substr(0, dot);
        if (kept) {
            def->base = kept->state().insBase;
            def->entities.reserve(kept->state().entities.size());
            for (auto& e : kept->state().entities) def->entities.push_back(e->clone());
            bringTables(*kept, true);
        } else {
            def->base = src->state().insBase;
            def->entities = src->state().entities;
            bringTables(*src, false);
            // What came in now belongs to this drawing, not to the file's.
            auto& ss = src->state();
            ss.entities.clear();
            ss.blocks.clear();
            ss.layers.clear();
            ss.textStyles.clear();
            ss.linetypes.clear();
        }
        // Every entity of the new block belongs to this drawing and has a handle of its own.
        for (auto& e : def->entities) {
            e->common_.doc = doc_;
            e->common_.handle = doc_->NewHandle();
        }
        doc_->state().blocks.push_back(def);
    }
    auto r = std::make_shared<BlockReference>();
    r->common_.doc = doc_;
    // The reference goes on the active layer with its rotation normalized, and is appended to
    // model space.
    r->common_.layer = doc_->state().activeLayer->Name();
    r->name_ = def->name;
    r->insertion_ = insertion;
    r->sx_ = xScale;
    r->sy_ = yScale;
    r->sz_ = zScale;
    r->rotation_ = geom::normAngle(rotation);
    append(r);
    return r;
}

}  // namespace acad
