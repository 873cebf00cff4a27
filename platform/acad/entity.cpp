// What every entity shares: properties, deletion, transforms, intersections.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "platform/acad/dxf_reading.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/geometry.h"
#include "platform/acad/state.h"

namespace acad {

// Implements what every drawing entity shares and the model space's factory methods. Each property
// setter first checks the entity is not erased, then validates the value against the document's
// tables or the drawing's limits, stores it and calls touch(), which takes a fresh version and
// marks the document modified. Moves, rotations and mirrors go through transformWithin, which
// tries the transform on a clone first, so a refused result leaves the entity as it was. Distance
// and intersection queries reduce entities to the primitives their own primitives() gives. The Add
// methods validate their arguments, build the entity with make(), fill its members and hand it to
// append(), which gives it the document and a handle.
Entity::~Entity() = default;

void Entity::throwErased() { throw Error("El objeto ha sido borrado", errors::kObjectErased); }
// The version changes even for an entity with no document; only one that has a document marks it
// modified.
void Entity::touch() {
    newVersion();
    if (common_.doc) common_.doc->MarkModified();
}

// Versions come from one count for the whole run; each thread takes them a
// block at a time, as saves make entities on several threads at once.
unsigned long Entity::nextVersion() {
    static std::atomic<unsigned long> blocks{0};
    constexpr unsigned long kBlock = 1 << 16;
    thread_local unsigned long next = 0, end = 0;
    // Both counters start at 0, so a thread's first call takes a block. With block 0, next is 1
    // and end is 65536: values 1 to 65535 are handed out, 65536 never is, and block 1 starts at
    // 65537, so no version is ever 0. Relaxed ordering is enough because only the block numbers
    // must be distinct.
    if (next == end) {
        next = blocks.fetch_add(1, std::memory_order_relaxed) * kBlock + 1;
        end = next + kBlock - 1;
    }
    return next++;
}

const std::string& Entity::Handle() const { return common_.handle; }
acad::Document* Entity::Document() const { return common_.doc; }

const std::string& Entity::Layer() const {
    check();
    return common_.layer;
}
void Entity::Layer(const std::string& name) {
    check();
    // An entity with no document always throws here. The stored name is the one the layer itself
    // reports, not the argument as given.
    const acad::Layer* l = common_.doc ? common_.doc->state().layers.findRemembered(name) : nullptr;
    if (!l) throw Error("La capa \"" + name + "\" no existe");
    common_.layer = l->Name();
    touch();
}
int Entity::Color() const {
    check();
    return common_.color;
}
void Entity::Color(int index) {
    check();
    // Colour indices 0 to 256 are accepted; anything else throws before the entity changes.
    if (index < 0 || index > 256) throw Error("Color no válido: " + std::to_string(index));
    common_.color = index;
    // A true colour or a colour book's colour a drawing read gave the
    // entity would show, and be saved, instead of the colour set: it goes.
    if (const KeptProps* k = common_.kept.get()) {
        // The kept properties are shared and const, so codes 420 and 430 are removed from a copy
        // that replaces the pointer, and the copy is made only when one of them is present.
        auto colour = [](const std::pair<int, std::string>& p) { return p.first == 420 || p.first == 430; };
        if (std::any_of(k->props.begin(), k->props.end(), colour)) {
            auto rest = std::make_shared<KeptProps>(*k);
            std::erase_if(rest->props, colour);
            common_.kept = std::move(rest);
        }
    }
    touch();
}
const std::string& Entity::Linetype() const {
    check();
    return common_.linetype;
}
void Entity::Linetype(const std::string& name) {
    check();
    // As with layers, an entity with no document always throws, and the stored name comes from the
    // linetype found.
    auto lt = common_.doc ? findLinetype(*common_.doc, name) : nullptr;
    if (!lt) throw Error("El tipo de línea \"" + name + "\" no está cargado");
    common_.linetype = lt->Name();
    touch();
}
double Entity::LinetypeScale() const {
    check();
    return common_.ltscale;
}
void Entity::LinetypeScale(double scale) {
    check();
    // The scale must pass the same size check that withinLimits applies later.
    if (!limits::size(scale)) throw Error("Escala de tipo de línea no válida");
    common_.ltscale = scale;
    touch();
}

// Only checks that the entity has not been erased.
void Entity::Update() { check(); }

void Entity::Delete() {
    check();
    // The flag is set first, so an entity with no document is still marked erased.
    common_.erased = true;
    if (auto* doc = common_.doc) {
        auto& v = doc->state().entities;
        // Searched from the end; std::next(it).base() is the forward iterator to the same element,
        // which is what erase needs.
        auto it = std::find_if(v.rbegin(), v.rend(), [this](const EntityPtr& e) { return e.get() == this; });
        if (it != v.rend()) v.erase(std::next(it).base());
        doc->MarkModified();
    }
}
void Entity::Erase() { Delete(); }
bool Entity::Erased() const { return common_.erased; }

void Entity::checkOwnPlane(const char* source) const {
    if (tiltedPlane())
        throw Error("La entidad está dibujada en un plano inclinado: no se puede mover, girar ni reflejar", 0,
                    source);
}

bool Entity::planeToDrawing(Point& ax, Point& ay, Point& origin) const {
    double z = 0;
    const Point* n = tiltedPlane();
    // False when the entity lies in no tilted plane or has no elevation; the outputs are then left
    // untouched.
    if (!n || !planeElevation(z)) return false;
    geom::planeAxes(*n, ax, ay);
    origin = geom::fromPlane(*n, {0, 0, z});
    return true;
}

void Entity::Move(Point from, Point to) {
    check();
    checkOwnPlane("Move");
    transformWithin(geom::Xform::move(from, to));
    touch();
}
void Entity::Rotate(Point base, double angle) {
    check();
    checkOwnPlane("Rotate");
    transformWithin(geom::Xform::rotate(base, angle));
    touch();
}
void Entity::Rotate3D(Point p1, Point p2, double angle) {
    check();
    checkOwnPlane("Rotate3D");
    // inPlane needs equal heights to within 1e-12 and two distinct points; alongZ needs the same
    // place with different heights.
    bool inPlane = std::fabs(p1.z - p2.z) < 1e-12 && geom::dist(p1, p2) > 0;
    bool alongZ = geom::samePlace(p1, p2) && p1.z != p2.z;
    if (alongZ) {
        // An axis along Z turns the entity in its plane.
        transformWithin(geom::Xform::rotate(p1, p2.z > p1.z ? angle : -angle));
    } else if (inPlane && std::fabs(std::fabs(std::remainder(angle, 2 * geom::kPi)) - geom::kPi) < 1e-9) {
        // Half a turn about an axis in the plane: an in-plane mirror.
        transformWithin(geom::Xform::mirror(p1, p2));
    } else if (inPlane && std::fabs(std::remainder(angle, 2 * geom::kPi)) < 1e-12) {
        // A whole number of turns about an in-plane axis changes nothing, so the entity is not
        // touched.
        return;
    } else {
        throw Error("Giro 3D no admitido: el resultado saldría del plano del dibujo", 0, "Rotate3D");
    }
    touch();
}

EntityPtr Entity::Mirror(Point p1, Point p2) {
    check();
    if (geom::samePlace(p1, p2))
        throw Error("Eje de simetría no válido: los dos puntos coinciden", 0, "Mirror");
    checkOwnPlane("Mirror");
    // The original is left unchanged; the mirrored clone is checked against the limits before it
    // is added.
    EntityPtr copy = clone();
    copy->transformBy(geom::Xform::mirror(p1, p2));
    if (!copy->withinLimits()) refuseResult();
    copy->common_.erased = false;
    // append gives the copy a new handle; without a document the copy is returned unattached.
    if (common_.doc) common_.doc->ModelSpace().append(copy);
    return copy;
}

void Entity::transformWithin(const geom::Xform& x) {
    // Tried on a copy first, so that a refused transform leaves nothing
    // half-moved.
    EntityPtr moved = clone();
    // The clone only tests the result and is then discarded, so the transform is computed twice.
    moved->transformBy(x);
    if (!moved->withinLimits()) refuseResult();
    transformBy(x);
}
// The base check covers only the linetype scale.
bool Entity::withinLimits() const { return limits::size(common_.ltscale); }

// Used while reading: no erased check, no new version and no modified mark.
void Entity::readCommon(const std::string& layer, int color, double ltscale,
                        std::shared_ptr<const KeptProps> kept) {
    common_.layer = layer;
    common_.color = color;
    common_.ltscale = ltscale;
    common_.kept = std::move(kept);
}
void Entity::styleNames(const std::function<void(std::string& name, bool dimStyle)>&) {}
void Entity::fromMirroredPlane(const dxf::Reading& in) {
    // The entity is changed only when its record is upside down.
    if (dxf::Reading::upsideDown(in.record())) transformBy(geom::Xform{-1, 0, 0, 1, 0, 0});
}

void refusePoint() { throw Error("Punto no válido", errors::kInvalidArgument); }
void refuseNumber() { throw Error("Valor no válido", errors::kInvalidArgument); }
void refuseLongText() {
    throw Error("Texto demasiado largo: no cabe en una línea del archivo de dibujo",
                errors::kInvalidArgument);
}
void refuseResult() {
    throw Error("El resultado queda fuera de los límites del dibujo", errors::kInvalidArgument);
}

// With no primitives, distanceTo returns infinity and IntersectWith returns an empty list.
void Entity::primitives(std::vector<geom::Prim>&, bool) const {}

double Entity::distanceTo(Point p) const {
    std::vector<geom::Prim> prims;
    primitives(prims, false);
    double best = std::numeric_limits<double>::infinity();
    for (auto& pr : prims) best = std::min(best, geom::distance(pr, p));
    return best;
}

DoubleList Entity::IntersectWith(const EntityPtr& other, int extendOption) const {
    check();
    if (!other) throw Error("Objeto no válido", errors::kInvalidArgument, "IntersectWith");
    other->check();
    // Options 0 to 3; the two calls below ask for extended primitives according to which side the
    // option names.
    if (extendOption < 0 || extendOption > 3)
        throw Error("Opción de prolongación no válida", errors::kInvalidArgument);
    std::vector<geom::Prim> mine, theirs;
    primitives(mine, extendOption == acExtendThisEntity || extendOption == acExtendBoth);
    other->primitives(theirs, extendOption == acExtendOtherEntity || extendOption == acExtendBoth);
    if (mine.empty() || theirs.empty()) return {};
    // Tolerance: a billionth of the size of what is compared.
    Point mn, mx;
    bool any = false;
    for (auto& p : mine) geom::extend(p, mn, mx, any);
    for (auto& p : theirs) geom::extend(p, mn, mx, any);
    // Absolute coordinates count as well as extents. Example: primitives spanning x 100 to 300 and
    // y 0 to 50 give size 300 and eps 3e-7. The floor of 1.0 keeps eps at least 1e-9.
    double size = any ? std::max({mx.x - mn.x, mx.y - mn.y, std::fabs(mn.x), std::fabs(mn.y), std::fabs(mx.x),
                                  std::fabs(mx.y), 1.0})
                      : 1.0;
    double eps = 1e-9 * size;
    std::vector<Point> pts;
    for (auto& a : mine)
        for (auto& b : theirs) geom::intersect(a, b, eps, pts);
    DoubleList r;
    // Points closer than eps count once; each is returned as a flat x, y, 0 triple.
    for (Point p : geom::distinct(pts, eps)) {
        r.push_back(p.x);
        r.push_back(p.y);
        r.push_back(0.0);
    }
    return r;
}

// ---------------------------------------------------------------- model space

int ModelSpace::Count() const { return static_cast<int>(doc_->state().entities.size()); }
EntityPtr ModelSpace::Item(int index) const {
    auto& v = doc_->state().entities;
    // Indices run from 0 to Count() - 1.
    if (index < 0 || index >= static_cast<int>(v.size()))
        throw Error("Índice fuera de rango en el espacio modelo");
    return v[index];
}
std::vector<EntityPtr>::const_iterator ModelSpace::begin() const { return doc_->state().entities.begin(); }
std::vector<EntityPtr>::const_iterator ModelSpace::end() const { return doc_->state().entities.end(); }

void ModelSpace::append(EntityPtr e) {
    // Any handle the entity had is replaced by a new one.
    e->common_.doc = doc_;
    e->common_.handle = doc_->NewHandle();
    doc_->state().entities.push_back(std::move(e));
    doc_->MarkModified();
}

template <class T>
std::shared_ptr<T> ModelSpace::make() const {
    // The entity gets the document and the active layer but no handle; it is not in the list until
    // append().
    auto e = std::make_shared<T>();
    e->common_.doc = doc_;
    e->common_.layer = doc_->state().activeLayer->Name();
    return e;
}

// Numbers beyond the drawing's limits are refused where they come in
// (limits.h); angles that are kept turned into one turn need only be numbers.
static inline void checkNumber(double d) {
    // Used for arc angles, which are normalised afterwards, so no range is needed, only a valid
    // number.
    if (!limits::number(d)) [[unlikely]]
        refuseNumber();
}

std::shared_ptr<Line> ModelSpace::AddLine(Point start, Point end) {
    checkPoint(start);
    checkPoint(end);
    auto e = make<Line>();
    // A zero-length line is accepted.
    e->a_ = start;
    e->b_ = end;
    append(e);
    return e;
}

std::shared_ptr<Polyline> ModelSpace::AddPolyline(const DoubleList& xyz) {
    // At least six values, two vertices: nine values make three vertices, and seven are refused.
    if (xyz.size() < 6 || xyz.size() % 3 != 0)
        throw Error("Lista de vértices no válida: se esperan ternas x, y, z de al menos dos vértices",
                    errors::kInvalidArgument);
    auto e = make<Polyline>();
    e->Coordinates(xyz);
    append(e);
    return e;
}

std::shared_ptr<LWPolyline> ModelSpace::AddLightWeightPolyline(const DoubleList& xy) {
    if (xy.size() < 4 || xy.size() % 2 != 0)
        throw Error("Lista de vértices no válida: se esperan pares x, y de al menos dos vértices",
                    errors::kInvalidArgument);
    auto e = make<LWPolyline>();
    e->Coordinates(xy);
    append(e);
    return e;
}

std::shared_ptr<Ray> ModelSpace::AddRay(Point base, Point second) {
    checkPoint(base);
    checkPoint(second);
    // Coincident points are refused because the direction is the unit vector of their difference.
    if (geom::samePlace(base, second))
        throw Error("Los dos puntos del rayo coinciden", errors::kInvalidArgument);
    auto e = make<Ray>();
    e->base_ = base;
    e->dir_ = geom::unit(geom::sub(second, base));
    append(e);
    return e;
}

std::shared_ptr<Arc> ModelSpace::AddArc(Point center, double radius, double startAngle, double endAngle) {
    checkPoint(center);
    checkNumber(startAngle);
    checkNumber(endAngle);
    if (!limits::size(radius)) throw Error("Radio no válido", errors::kInvalidArgument);
    auto e = make<Arc>();
    e->center_ = center;
    e->radius_ = radius;
    // Both angles are normalised; the order of start and end is kept as given.
    e->start_ = geom::normAngle(startAngle);
    e->end_ = geom::normAngle(endAngle);
    append(e);
    return e;
}

std::shared_ptr<Circle> ModelSpace::AddCircle(Point center, double radius) {
    checkPoint(center);
    if (!limits::size(radius)) throw Error("Radio no válido", errors::kInvalidArgument);
    auto e = make<Circle>();
    e->center_ = center;
    e->radius_ = radius;
    append(e);
    return e;
}

std::shared_ptr<Text> ModelSpace::AddText(const std::string& text, Point insertion, double height) {
    checkPoint(insertion);
    if (!limits::size(height)) throw Error("Altura de texto no válida", errors::kInvalidArgument);
    // The length is judged in the document's own code page, escapes included.
    if (!dxf::fitsLine(text, doc_)) refuseLongText();
    auto e = make<Text>();
    e->text_ = text;
    e->insertion_ = insertion;
    // The alignment point starts at the insertion point; style and width factor come from the text
    // style active at creation.
    e->alignment_ = insertion;
    e->height_ = height;
    auto st = doc_->state().activeTextStyle;
    e->style_ = st->Name();
    e->widthFactor_ = st->Width();
    append(e);
    return e;
}

std::shared_ptr<Hatch> ModelSpace::AddHatch(int patternType, const std::string& patternName,
                                            bool associative) {
    if (patternType < 0 || patternType > 2) throw Error("Tipo de patrón no válido", errors::kInvalidArgument);
    if (patternName.empty()) throw Error("Nombre de patrón vacío", errors::kInvalidArgument);
    auto e = make<Hatch>();
    e->patternType_ = patternType;
    // The pattern name is stored in upper case.
    e->pattern_ = upper(patternName);
    e->associative_ = associative;
    append(e);
    return e;
}

std::shared_ptr<DimAligned> ModelSpace::AddDimAligned(Point ext1, Point ext2, Point textPosition) {
    checkPoint(ext1);
    checkPoint(ext2);
    checkPoint(textPosition);
    auto e = make<DimAligned>();
    e->ext1_ = ext1;
    e->ext2_ = ext2;
    e->textPos_ = textPosition;
    e->linePoint_ = textPosition;
    // Example: ext1 (0,0) and ext2 (3,4) give atan2(4,3), about 0.927 radians.
    e->rotation_ = std::atan2(ext2.y - ext1.y, ext2.x - ext1.x);
    if (geom::samePlace(ext1, ext2)) e->rotation_ = 0;
    e->style_ = doc_->state().activeDimStyle->Name();
    if (!e->withinLimits()) refuseResult();  // the dimension line's ends
    append(e);
    return e;
}

std::shared_ptr<DimRotated> ModelSpace::AddDimRotated(Point ext1, Point ext2, Point dimLinePoint,
                                                      double rotation) {
    checkPoint(ext1);
    checkPoint(ext2);
    checkPoint(dimLinePoint);
    checkAngle(rotation);
    auto e = make<DimRotated>();
    e->ext1_ = ext1;
    e->ext2_ = ext2;
    e->linePoint_ = dimLinePoint;
    e->rotation_ = rotation;
    e->style_ = doc_->state().activeDimStyle->Name();
    // The text sits at the middle of the dimension line.
    Point q1, q2;
    // dimensionLine works from the members set above, so it must come after them.
    e->dimensionLine(q1, q2);
    e->textPos_ = {(q1.x + q2.x) / 2, (q1.y + q2.y) / 2, 0};
    if (!e->withinLimits()) refuseResult();
    append(e);
    return e;
}

EntityPtr ModelSpace::EntityAt(Point p, double tolerance) const {
    EntityPtr best;
    // Starting from the tolerance keeps only entities within it; an entity exactly at the
    // tolerance still counts, and null is returned when none is within.
    double bestD = tolerance;
    for (auto& e : doc_->state().entities) {
        double d = e->distanceTo(p);
        // Later entities lie on top: they win ties.
        if (d <= bestD) {
            bestD = d;
            best = e;
        }
    }
    return best;
}

}  // namespace acad
