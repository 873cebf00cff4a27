// The drawing host's object model: the Automation members the generators
// call, under the names their Automation calls use. Headless: no Qt, and
// this header is standard C++; the files behind it also call the system
// (see CMakeLists.txt).
//
// Ownership: the document owns its entities and table records; callers hold
// shared pointers, as Automation clients hold references. A deleted entity
// stays valid as an object but every call on it throws acad::Error.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/acad/types.h"

namespace acad {

class Application;
class Document;
class Entity;
class Group;
class Layer;
class ModelSpace;
class Dimension;
class Hatch;
class BlockReference;
class PolylineBase;
struct BlockDefinition;
struct DimVars;
template <class Record>
class Table;
class Layers;
class Linetypes;
class TextStyles;
class DimStyles;
class Groups;
using EntityPtr = std::shared_ptr<Entity>;

// What a drawing read holds of an entity beyond the host's own fields, kept
// as read (text values in UTF-8) and written back on saving: its other
// common properties (true colour, lineweight, transparency, visibility...)
// and its extended data.
struct KeptProps {
    std::vector<std::pair<int, std::string>> props, xdata;
    // Of the kinds that have them, those the host draws no differently:
    // the thickness (39), the extrusion of a plane not the drawing's (210,
    // tilted: its points are in that plane's coordinates), and a text's
    // oblique angle in degrees (51). Written only when read so.
    double thickness = 0, oblique = 0;
    bool tilted = false;
    Point extrusion{0, 0, 1};
};

namespace geom {
struct Xform;
struct Prim;
}  // namespace geom
namespace dxf {
class Writer;
class DrawingWriter;
class Reading;
}  // namespace dxf

enum AcExtendOption { acExtendNone = 0, acExtendThisEntity = 1, acExtendOtherEntity = 2, acExtendBoth = 3 };

enum AcAlignment {
    acAlignmentLeft = 0,
    acAlignmentCenter = 1,
    acAlignmentRight = 2,
    acAlignmentAligned = 3,
    acAlignmentMiddle = 4,
    acAlignmentFit = 5,
    acAlignmentTopLeft = 6,
    acAlignmentTopCenter = 7,
    acAlignmentTopRight = 8,
    acAlignmentMiddleLeft = 9,
    acAlignmentMiddleCenter = 10,
    acAlignmentMiddleRight = 11,
    acAlignmentBottomLeft = 12,
    acAlignmentBottomCenter = 13,
    acAlignmentBottomRight = 14
};

constexpr int acByLayer = 256;
constexpr int acByBlock = 0;

// ---------------------------------------------------------------- entities
//
// What is done to each entity kind in its own way outside the kind itself
// (drawing it, asking whether a drawing may be copied as read): one visit per
// concrete kind, so adding a kind shows every place that must learn it. A
// visit not overridden does nothing.
class Line;
class Polyline;
class LWPolyline;
class Ray;
class Arc;
class Circle;
class Text;
class MText;
class KeptEntity;
class DimAligned;
class DimRotated;

class EntityVisitor {
public:
    virtual ~EntityVisitor() = default;
    virtual void visit(const Line&) {}
    virtual void visit(const Polyline&) {}
    virtual void visit(const LWPolyline&) {}
    virtual void visit(const Ray&) {}
    virtual void visit(const Arc&) {}
    virtual void visit(const Circle&) {}
    virtual void visit(const Text&) {}
    virtual void visit(const MText&) {}
    virtual void visit(const KeptEntity&) {}
    virtual void visit(const Hatch&) {}
    virtual void visit(const DimAligned&) {}
    virtual void visit(const DimRotated&) {}
    virtual void visit(const BlockReference&) {}
};

// Entities' and table records' fields are the host's own: everyone else
// uses the public members, and each class names the few host classes that
// reach its fields. Each entity kind reads its own fields (readDxf); the
// reader sets the rest through the narrow host-internal members below.
//
// The layer and text style records: owned by the document, added by their
// table, copied from block files by model space, and written.
#define ACAD_HOST_TABLE_RECORD     \
    friend class acad::Document;   \
    template <class>               \
    friend class acad::Table;      \
    friend class acad::ModelSpace; \
    friend class acad::dxf::DrawingWriter;

class Entity {
public:
    virtual ~Entity();

    virtual std::string ObjectName() const = 0;  // "AcDbLine", "AcDb2dPolyline", ...
    virtual std::string TypeName() const = 0;    // "IAcadLine", "IAcadPolyline", ...
    const std::string& Handle() const;
    acad::Document* Document() const;

    const std::string& Layer() const;
    void Layer(const std::string& name);  // the layer must exist (names without case)
    int Color() const;                    // colour index, 256 = by layer
    void Color(int index);
    const std::string& Linetype() const;  // "ByLayer" unless set; must be loaded
    void Linetype(const std::string& name);
    double LinetypeScale() const;
    void LinetypeScale(double scale);

    void Update();
    void Delete();
    void Erase();
    bool Erased() const;

    void Move(Point from, Point to);
    void Rotate(Point base, double angle);  // radians, counter-clockwise, in place
    void Rotate3D(Point p1, Point p2, double angle);
    EntityPtr Mirror(Point p1, Point p2);  // a copy in model space; original untouched
    DoubleList IntersectWith(const EntityPtr& other, int extendOption) const;

    // Axis-aligned extents; false when the entity has none (e.g. a ray).
    virtual bool GetBoundingBox(Point& min, Point& max) const = 0;
    // Calls the visit of V for the entity's own kind.
    virtual void accept(EntityVisitor& v) const = 0;

    // ---- host-internal: what the DXF reader sets beyond the fields each
    // kind reads itself (readDxf). The common properties as read (the
    // linetype once the tables are read), without the setters' checks; the
    // drawing and handle the entity gets (none for a dimension picture's).
    void readCommon(const std::string& layer, int color, double ltscale,
                    std::shared_ptr<const KeptProps> kept);
    void readLinetype(const std::string& name) { common_.linetype = name; }
    void readOwner(acad::Document* doc, std::string handle) {
        common_.doc = doc;
        common_.handle = std::move(handle);
    }
    // Dropped once all is read (a kept kind without what it needs): erased,
    // so that nothing written links to it.
    void readDropped() { common_.erased = true; }
    // What a drawing read gave the entity (KeptProps): its thickness, the
    // tilted plane it lies in (null: the drawing's own), a text's oblique angle.
    double keptThickness() const { return common_.kept ? common_.kept->thickness : 0; }
    const Point* tiltedPlane() const {
        return common_.kept && common_.kept->tilted ? &common_.kept->extrusion : nullptr;
    }
    double keptOblique() const { return common_.kept ? common_.kept->oblique : 0; }
    // Where the entity's own coordinates lie in the drawing's, seen from
    // above: false for the identity, else the images of its plane's x and y
    // unit vectors and of its plane point (0, 0) at the entity's elevation
    // (the tilted plane's arbitrary axes). A line's points are the
    // drawing's own whatever its plane.
    virtual bool planeToDrawing(Point& ax, Point& ay, Point& origin) const;
    // Refuses to move, turn or mirror an entity in a tilted plane: the
    // host's transforms work in the drawing's own plane.
    void checkOwnPlane(const char* source) const;
    // What a drawing read kept of its common properties (true colour,
    // visibility...); null when nothing was kept.
    const KeptProps* keptProps() const { return common_.kept.get(); }
    // Whether what the entity writes lies within the drawing's limits.
    bool fitsLimits() const { return withinLimits(); }
    // Whether its texts, as the drawing's code page writes them, fit on a
    // line of the file: what fitsLimits() asks of them, told apart so that
    // a refusal can say a text is too long.
    bool textsFitLines() const { return textsFit(); }
    // Calls F on each style name the entity holds (DIMSTYLE: a dimension
    // style's, else a text style's), to make it one the drawing has.
    virtual void styleNames(const std::function<void(std::string& name, bool dimStyle)>& f);

protected:
    // ---- host-internal: the small interface every entity kind implements
    // (used by model space, geometry and the DXF writer).
    virtual EntityPtr clone() const = 0;
    virtual void transformBy(const geom::Xform& x) = 0;
    // Plane geometry for intersections and picking; EXTENDED gives a line its
    // infinite support. Kinds without curve geometry give nothing.
    virtual void primitives(std::vector<geom::Prim>& out, bool extended) const;
    // Distance from P to what the entity draws (picking).
    virtual double distanceTo(Point p) const;
    // The plane z (elevation) of a kind whose points are its plane's
    // coordinates; false for kinds whose points are the drawing's.
    virtual bool planeElevation(double& z) const {
        (void)z;
        return false;
    }
    virtual void writeDxf(dxf::Writer& out) const = 0;
    // Whether every member the entity writes lies within the drawing's
    // limits (platform/acad/limits.h): setters that work out members, the
    // transforms and the reader ask it; kinds kept as read hold nothing
    // beyond what the reader let in.
    virtual bool withinLimits() const;
    // The part of it that asks of the entity's texts (textsFitLines()).
    virtual bool textsFit() const { return true; }
    // Transforms the entity by X, unless what that makes is beyond the
    // limits: then the entity stays as it was and the call fails.
    void transformWithin(const geom::Xform& x);
    // What the DXF writer asks of every entity on each save, without a cast:
    // the dimension it is, or the picture block a kept entity brings.
    virtual const Dimension* asDimension() const { return nullptr; }
    virtual const BlockDefinition* keptPicture() const { return nullptr; }
    // Handles the writer gives while writing the entity: its own when it has
    // none yet, and one for each record it writes after itself.
    virtual size_t handlesOnSave() const { return common_.handle.empty() ? 1 : 0; }

    struct Common {
        std::string handle;
        acad::Document* doc = nullptr;
        std::string layer = "0";
        int color = acByLayer;
        std::string linetype = "ByLayer";
        double ltscale = 1.0;
        bool erased = false;
        std::shared_ptr<const KeptProps> kept;  // none for the host's own entities
    };
    Common common_;
    // Throws on an erased entity; asked by every member, so the test is inline.
    void check() const {
        if (common_.erased) throwErased();
    }
    [[noreturn]] static void throwErased();
    void touch();  // the entity and the drawing changed
    void newVersion() { version_ = nextVersion(); }

    // A kind read in a mirrored plane (extrusion 0,0,-1, IN's record) comes
    // into ours.
    void fromMirroredPlane(const dxf::Reading& in);

    Entity() = default;
    // A copy is another entity: it gets a version of its own.
    Entity(const Entity& other) : common_(other.common_) {}
    Entity& operator=(const Entity& other) {
        common_ = other.common_;
        newVersion();
        return *this;
    }

private:
    static unsigned long nextVersion();
    // A number that changes with every change made to the entity and that no
    // other entity of the run has had, so what is worked out from an entity
    // can be kept while it stays the same.
    unsigned long version_ = nextVersion();
    friend unsigned long changeStamp(const PolylineBase& pl);
    // Owning (the document), adding and copying (model space), writing
    // (the writers), and the kinds made of other entities: dimensions draw
    // lines and texts, hatches read their boundary objects, block
    // references place their block's entities.
    friend class acad::Document;
    friend class acad::ModelSpace;
    friend class acad::dxf::Writer;
    friend class acad::dxf::DrawingWriter;
    friend class acad::Dimension;
    friend class acad::Hatch;
    friend class acad::BlockReference;
};

class Line : public Entity {
public:
    std::string ObjectName() const override { return "AcDbLine"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadLine"; }
    bool GetBoundingBox(Point& min, Point& max) const override;

    Point StartPoint() const;
    void StartPoint(Point p);
    Point EndPoint() const;
    void EndPoint(Point p);
    double Length() const;
    double Angle() const;

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

protected:
    EntityPtr clone() const override;
    void transformBy(const geom::Xform& x) override;
    void primitives(std::vector<geom::Prim>& out, bool extended) const override;
    void writeDxf(dxf::Writer& out) const override;
    bool withinLimits() const override;

    Point a_, b_;

private:
    friend class acad::ModelSpace;  // adds lines
    friend class acad::Dimension;   // draws its lines
};

// Shared by both polyline kinds: vertices with bulges and widths.
class PolylineBase : public Entity {
public:
    bool Closed() const;
    void Closed(bool closed);
    int NumberOfVertices() const;
    // Inline: outline routines read every vertex of an outline many times.
    Point Coordinate(int index) const {
        checkIndex(index);
        return vertices_[static_cast<size_t>(index)].p;
    }
    double GetBulge(int index) const {
        checkIndex(index);
        return vertices_[static_cast<size_t>(index)].bulge;
    }
    void SetBulge(int index, double bulge);
    void GetWidth(int index, double& startWidth, double& endWidth) const;
    void SetWidth(int index, double startWidth, double endWidth);
    double ConstantWidth() const;
    void ConstantWidth(double width);

    bool GetBoundingBox(Point& min, Point& max) const override;

    // ---- host-internal: one vertex as a polyline holds it (the reader
    // gathers those of a polyline before they go to it).
    struct Vertex {
        Point p;
        double bulge = 0, startWidth = 0, endWidth = 0;
    };

protected:
    void transformBy(const geom::Xform& x) override;
    template <class F>
    bool eachSpan(F&& f) const;
    void primitives(std::vector<geom::Prim>& out, bool extended) const override;
    bool planeElevation(double& z) const override;
    bool withinLimits() const override;
    std::vector<Vertex> vertices_;
    bool closed_ = false;
    double constantWidth_ = 0;

    void checkIndex(int index) const {
        if (common_.erased || index < 0 || index >= static_cast<int>(vertices_.size())) refuseIndex(index);
    }
    [[noreturn]] void refuseIndex(int index) const;  // erased, or no such vertex
    DoubleList flatCoordinates(size_t stride) const;
    void setFlatCoordinates(const DoubleList& list, size_t stride);

private:
    friend class acad::Hatch;  // reads its boundary's vertices
};

// Host-internal: what is worked out from a polyline's vertices (an outline's
// loop) may be kept while this stays the same: it changes with every change
// made to the polyline, and no other entity of the run has had it.
unsigned long changeStamp(const PolylineBase& pl);

// Old-style 2D polyline ("AcDb2dPolyline", "IAcadPolyline"): x,y,z triples.
class Polyline : public PolylineBase {
public:
    std::string ObjectName() const override { return "AcDb2dPolyline"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadPolyline"; }
    DoubleList Coordinates() const;
    void Coordinates(const DoubleList& xyz);

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

protected:
    EntityPtr clone() const override;
    void writeDxf(dxf::Writer& out) const override;
    size_t handlesOnSave() const override;  // and its vertices and end marker
};

// Lightweight polyline ("AcDbPolyline", "IAcadLWPolyline"): x,y pairs.
class LWPolyline : public PolylineBase {
public:
    std::string ObjectName() const override { return "AcDbPolyline"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadLWPolyline"; }
    DoubleList Coordinates() const;
    void Coordinates(const DoubleList& xy);

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

protected:
    EntityPtr clone() const override;
    void writeDxf(dxf::Writer& out) const override;
};

class Ray : public Entity {
public:
    std::string ObjectName() const override { return "AcDbRay"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadRay"; }
    bool GetBoundingBox(Point& min, Point& max) const override;
    Point BasePoint() const;
    void BasePoint(Point p);
    Point SecondPoint() const;
    Vector DirectionVector() const;

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

protected:
    EntityPtr clone() const override;
    void transformBy(const geom::Xform& x) override;
    void primitives(std::vector<geom::Prim>& out, bool extended) const override;
    void writeDxf(dxf::Writer& out) const override;
    bool withinLimits() const override;

    Point base_;
    Vector dir_{1, 0, 0};  // unit

private:
    friend class acad::ModelSpace;  // adds rays
};

class Arc : public Entity {
public:
    std::string ObjectName() const override { return "AcDbArc"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadArc"; }
    bool GetBoundingBox(Point& min, Point& max) const override;
    Point Center() const;
    void Center(Point p);
    double Radius() const;
    void Radius(double r);
    double StartAngle() const;  // radians
    void StartAngle(double a);
    double EndAngle() const;
    void EndAngle(double a);
    Point StartPoint() const;
    Point EndPoint() const;

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

protected:
    EntityPtr clone() const override;
    void transformBy(const geom::Xform& x) override;
    void primitives(std::vector<geom::Prim>& out, bool extended) const override;
    bool planeElevation(double& z) const override;
    void writeDxf(dxf::Writer& out) const override;
    bool withinLimits() const override;

    Point center_;
    double radius_ = 0, start_ = 0, end_ = 0;

private:
    friend class acad::ModelSpace;  // adds arcs
};

class Circle : public Entity {
public:
    std::string ObjectName() const override { return "AcDbCircle"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadCircle"; }
    bool GetBoundingBox(Point& min, Point& max) const override;
    Point Center() const;
    void Center(Point p);
    double Radius() const;
    void Radius(double r);

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

protected:
    EntityPtr clone() const override;
    void transformBy(const geom::Xform& x) override;
    void primitives(std::vector<geom::Prim>& out, bool extended) const override;
    bool planeElevation(double& z) const override;
    void writeDxf(dxf::Writer& out) const override;
    bool withinLimits() const override;

    Point center_;
    double radius_ = 0;

private:
    friend class acad::ModelSpace;  // adds circles
    friend class acad::Hatch;       // reads its boundary circle
};

class Text : public Entity {
public:
    std::string ObjectName() const override { return "AcDbText"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadText"; }
    bool GetBoundingBox(Point& min, Point& max) const override;
    // The four corners of the text's estimated box, counter-clockwise.
    std::array<Point, 4> corners() const;
    const std::string& TextString() const;
    void TextString(const std::string& s);
    Point InsertionPoint() const;
    void InsertionPoint(Point p);
    double Height() const;
    void Height(double h);
    int Alignment() const;  // AcAlignment
    void Alignment(int a);
    Point TextAlignmentPoint() const;
    void TextAlignmentPoint(Point p);
    double Rotation() const;  // radians
    void Rotation(double r);
    const std::string& StyleName() const;
    void StyleName(const std::string& s);
    double ScaleFactor() const;  // width factor
    void ScaleFactor(double f);
    void styleNames(const std::function<void(std::string& name, bool dimStyle)>& f) override;

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

protected:
    EntityPtr clone() const override;
    void transformBy(const geom::Xform& x) override;
    double distanceTo(Point p) const override;
    bool planeElevation(double& z) const override;
    void writeDxf(dxf::Writer& out) const override;
    bool withinLimits() const override;
    bool textsFit() const override;

    std::string text_;
    Point insertion_, alignment_;
    double height_ = 1, rotation_ = 0, widthFactor_ = 1;
    int align_ = acAlignmentLeft;
    std::string style_ = "Standard";

private:
    friend class acad::ModelSpace;  // adds texts
    friend class acad::Dimension;   // draws its text
};

// Multi-line text, as read from other programs' drawings.
class MText : public Entity {
public:
    std::string ObjectName() const override { return "AcDbMText"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadMText"; }
    bool GetBoundingBox(Point& min, Point& max) const override;
    const std::string& TextString() const;  // raw contents, formatting codes kept
    Point InsertionPoint() const;
    double Height() const;
    double Width() const;
    double Rotation() const;
    int AttachmentPoint() const;
    void styleNames(const std::function<void(std::string& name, bool dimStyle)>& f) override;
    // In a tilted plane, its insertion point is the drawing's own (the
    // plane turns the text about it): its own coordinates are that point
    // and offsets from it along the plane's axes.
    bool planeToDrawing(Point& ax, Point& ay, Point& origin) const override;

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

private:
    // The four corners of the text's estimated box.
    std::vector<Point> corners() const;

protected:
    EntityPtr clone() const override;
    void transformBy(const geom::Xform& x) override;
    double distanceTo(Point p) const override;
    void writeDxf(dxf::Writer& out) const override;
    bool withinLimits() const override;

    std::string text_;
    Point insertion_;
    double height_ = 1, width_ = 0, rotation_ = 0;
    int attachment_ = 1;
    std::string style_ = "Standard";
    // Read from a drawing: the drawing direction (72), line spacing (73,
    // 44) and background fill, written back as read.
    std::vector<std::pair<int, std::string>> kept_;

private:
};

// An entity of a kind the host does not model (spline, ellipse, point,
// solid, 3D face, 3D polyline, angular or radial dimension...), kept as it
// was read from a drawing and written back on saving, with new handles and
// owners; it is shown by its extents or not at all.
class KeptEntity : public Entity {
public:
    std::string ObjectName() const override;  // its subclass, e.g. "AcDbSpline"
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadEntity"; }
    bool GetBoundingBox(Point& min, Point& max) const override;
    const std::string& DxfName() const;  // "SPLINE", "3DFACE", ...

    // ---- host-internal: one record of group codes (text values in UTF-8).
    struct Record {
        std::string type;
        std::vector<std::pair<int, std::string>> pairs;
    };
    // An entity kept as a drawing read it: its RECORDS, the entity's own
    // first; and a dimension's geometry block, once the blocks are read.
    KeptEntity() = default;
    explicit KeptEntity(std::vector<Record> records) : records_(std::move(records)) {}
    void readPicture(std::shared_ptr<BlockDefinition> picture) { picture_ = std::move(picture); }
    void styleNames(const std::function<void(std::string& name, bool dimStyle)>& f) override;
    // An R12 viewport read: its view, kept in its extended data, also in
    // the codes later readers look for.
    void readR12View();
    // A link of its own record (the pair at PAIR) to the kept object at
    // OBJECT among those kept, renumbered on saving.
    void readObjectLink(uint32_t pair, uint32_t object) { objectLinks_.push_back({pair, object}); }
    // A link of its own record (the pair at PAIR) to the table record or
    // block NAME of kind TO (a KeptObject::To), written as the handle that
    // record is given on saving, or none.
    void readRecordLink(uint32_t pair, int to, std::string name) {
        recordLinks_.push_back({pair, to, std::move(name)});
    }
    // Those links: the pair's place, the object's.
    const std::vector<std::pair<uint32_t, uint32_t>>& objectLinks() const { return objectLinks_; }

protected:
    EntityPtr clone() const override;
    void transformBy(const geom::Xform& x) override;
    void writeDxf(dxf::Writer& out) const override;
    size_t handlesOnSave() const override;
    bool withinLimits() const override;
    bool textsFit() const override;
    const BlockDefinition* keptPicture() const override { return picture_.get(); }

    std::vector<Record> records_;               // the entity, then its vertices and end marker
    std::shared_ptr<BlockDefinition> picture_;  // a dimension's geometry block
    // Links of its own record to objects kept as read (a multiline's
    // style): the pair's place, and the object's among the kept ones.
    std::vector<std::pair<uint32_t, uint32_t>> objectLinks_;
    // Links of its own record to table records and blocks by name (a
    // multileader's text style and blocks), in the order of their pairs.
    struct RecordLink {
        uint32_t pair;
        int to;  // a KeptObject::To
        std::string name;
    };
    std::vector<RecordLink> recordLinks_;

private:
    friend class acad::ModelSpace;  // drops those with such links from block drawings
};

// A hatch's boundary loop: polyline vertices (bulge on the segment leaving each).
struct HatchVertex {
    double x = 0, y = 0, bulge = 0;
};
using HatchLoop = std::vector<HatchVertex>;

// A boundary edge of a hatch read from a drawing, kept to be written back.
struct HatchEdge {
    int type = 1;               // 1 line, 2 circular arc, 3 elliptic arc, 4 spline
    Point p, q;                 // line: its ends; arcs: the centre, (ellipse) the major axis from it
    double radius = 0;          // the circle's radius, or the ellipse's minor to major ratio
    double start = 0, end = 0;  // degrees, as written
    bool ccw = true;
    int degree = 3;
    bool rational = false, periodic = false;
    std::vector<double> knots;
    std::vector<Point> control;  // z: the weight of a rational spline
    std::vector<Point> fit;
    bool fitCount = false;  // the fit point count is written (even when none)
    bool startTangent = false, endTangent = false;
    Point t0, t1;
};

class Hatch : public Entity {
public:
    std::string ObjectName() const override { return "AcDbHatch"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadHatch"; }
    bool GetBoundingBox(Point& min, Point& max) const override;
    const std::string& PatternName() const;
    int PatternType() const;
    bool AssociativeHatch() const;
    // Boundary objects: polylines (either kind), closed by flag or by a
    // repeated first vertex, lines, arcs and circles forming one loop.
    void AppendOuterLoop(const std::vector<EntityPtr>& boundary);
    int NumberOfLoops() const;
    const HatchLoop& Loop(int index) const;
    // The pattern's lines as a drawing read them (angle, scale and any
    // later transform applied): none for a solid fill or a hatch made here.
    struct PatternLine {
        double angle = 0;  // radians
        Point base;
        Vector offset;               // from one line to the next
        std::vector<double> dashes;  // dash > 0, gap < 0, dot 0; none: a continuous line
    };
    std::vector<PatternLine> PatternLines() const;
    // ---- host-internal: makes INTO a solid fill of LOOP with LIKE's
    // properties and COLOR, in no drawing (a dimension's arrow heads).
    static void solidFill(Hatch& into, const Entity& like, int color, HatchLoop loop);
    // ---- host-internal: a boundary object of a hatch read, linked once
    // every entity of the drawing is read.
    void readSource(const EntityPtr& source) { sources_.push_back(source); }

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

protected:
    EntityPtr clone() const override;
    void transformBy(const geom::Xform& x) override;
    double distanceTo(Point p) const override;
    void writeDxf(dxf::Writer& out) const override;
    bool withinLimits() const override;
    bool textsFit() const override;

    std::string pattern_ = "SOLID";
    int patternType_ = 0;
    bool associative_ = false;
    std::vector<HatchLoop> loops_;  // what is drawn: each boundary as polyline vertices
    size_t loopVertices_ = 0;       // of them all, kept by whoever adds a loop
    // Boundaries read as edges, kept as read (by loop; none for polyline loops).
    std::vector<std::vector<HatchEdge>> edges_;
    std::vector<int> loopFlags_;  // as read, for edge loops
    // What follows the loops as read (style, pattern angle, scale and
    // lines, gradient, seeds), written back in place of the host's own.
    std::vector<std::pair<int, std::string>> tail_;
    std::vector<std::weak_ptr<Entity>> sources_;  // boundary objects of the outer loop

private:
    // The loop of one polyline, read straight from its vertices.
    static HatchLoop loopOfPolyline(const PolylineBase& pl, double eps);
    static bool withinLimits(const HatchLoop& loop);
    // Moves the pattern and seeds read with it (tail_) as the loops move.
    void transformTail(const geom::Xform& x);
    friend class acad::ModelSpace;  // adds hatches, strips what a block file kept
};

class Dimension : public Entity {
public:
    bool GetBoundingBox(Point& min, Point& max) const override;
    // The dimension line's two ends (through the line point).
    void dimensionLine(Point& q1, Point& q2) const;
    // The measured value as the dimension shows it.
    std::string formattedText() const;
    Point ExtLine1Point() const;
    Point ExtLine2Point() const;
    Point TextPosition() const;
    virtual double Measurement() const = 0;
    const std::string& TextOverride() const;
    void TextOverride(const std::string& s);
    const std::string& StyleName() const;
    // The dimension drawn from the document's current dimension variables:
    // extension lines, dimension line, ticks or arrows, text. The DXF "*D"
    // block and the drawing window both use this.
    std::vector<EntityPtr> Geometry() const;
    // The same from its drawing's variables read before (by a save, once
    // for all its dimensions).
    std::vector<EntityPtr> Geometry(const DimVars& vars) const;
    void styleNames(const std::function<void(std::string& name, bool dimStyle)>& f) override;

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

protected:
    void transformBy(const geom::Xform& x) override;
    double distanceTo(Point p) const override;
    void writeDxf(dxf::Writer& out) const override;
    bool withinLimits() const override;
    bool textsFit() const override;
    const Dimension* asDimension() const override { return this; }
    // The direction, in radians, that the kind fixes for the dimension line
    // (a rotated dimension); none when the line follows the measured points.
    virtual std::optional<double> fixedDirection() const = 0;

    Point ext1_, ext2_, textPos_, linePoint_;
    double rotation_ = 0;  // direction of the dimension line (rotated kind)
    std::string override_, style_ = "Standard";

private:
    friend class acad::ModelSpace;  // adds dimensions
};

class DimAligned : public Dimension {
public:
    std::string ObjectName() const override { return "AcDbAlignedDimension"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadDimAligned"; }
    double Measurement() const override;

protected:
    EntityPtr clone() const override;
    std::optional<double> fixedDirection() const override { return std::nullopt; }
};

class DimRotated : public Dimension {
public:
    std::string ObjectName() const override { return "AcDbRotatedDimension"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadDimRotated"; }
    double Measurement() const override;
    double Rotation() const;

protected:
    EntityPtr clone() const override;
    std::optional<double> fixedDirection() const override { return rotation_; }
};

struct BlockDefinition;

class BlockReference : public Entity {
public:
    std::string ObjectName() const override { return "AcDbBlockReference"; }
    void accept(EntityVisitor& v) const override { v.visit(*this); }
    std::string TypeName() const override { return "IAcadBlockReference"; }
    bool GetBoundingBox(Point& min, Point& max) const override;
    // The block's entities placed as this reference places them (not in model space).
    std::vector<EntityPtr> placedEntities() const;
    // How many plain entities this reference stands for, nested blocks
    // expanded and every copy of an array counted (0 when its block is
    // missing).
    double ExpandedCount() const;
    const std::string& Name() const;
    Point InsertionPoint() const;
    void InsertionPoint(Point p);
    double XScaleFactor() const;
    double YScaleFactor() const;
    double ZScaleFactor() const;
    double Rotation() const;
    // An array reference draws its block COLUMNS × ROWS times, each copy
    // offset by the spacings along the reference's rotated X and Y axes
    // (not scaled by its scale factors). A plain reference is 1 × 1.
    int columnCount() const;
    int rowCount() const;
    double columnSpacing() const;
    double rowSpacing() const;
    // Copies of its block it draws: columns by rows, a count of none
    // taken as one.
    double copyCount() const;
    // Copies of the block's entities placed in model space; the reference stays.
    std::vector<EntityPtr> Explode();
    // ---- host-internal: the attributes that follow it, as a drawing read
    // them (placed as the reference is).
    const std::vector<KeptEntity::Record>& keptAttributes() const { return attributes_; }
    // ---- host-internal: the block's name as the drawing read has it, once
    // its blocks are read; the attributes' text styles.
    void readName(const std::string& name) { name_ = name; }
    void styleNames(const std::function<void(std::string& name, bool dimStyle)>& f) override;

    // ---- host-internal: the entity IN's record stands for (dxf_reading.h),
    // or null when it draws nothing.
    static EntityPtr readDxf(dxf::Reading& in);

protected:
    EntityPtr clone() const override;
    void transformBy(const geom::Xform& x) override;
    double distanceTo(Point p) const override;
    void writeDxf(dxf::Writer& out) const override;
    bool withinLimits() const override;
    size_t handlesOnSave() const override;  // and its attributes and end marker

    bool blockExtents(const BlockDefinition& def, Point& min, Point& max) const;
    bool textsFit() const override;  // its attributes

    std::string name_;
    Point insertion_;
    double sx_ = 1, sy_ = 1, sz_ = 1, rotation_ = 0;
    // The array (codes 70, 71, 44, 45), read from a drawing, and its codes
    // as read: written back as read unless a transform changed the spacings.
    int columns_ = 1, rows_ = 1;
    double columnSpacing_ = 0, rowSpacing_ = 0;
    bool spacingsChanged_ = false;
    std::vector<std::pair<int, std::string>> array_;
    // Read from a drawing, written back as read: the attributes that follow it.
    std::vector<KeptEntity::Record> attributes_;

private:
    friend class acad::ModelSpace;  // inserts blocks, strips what a block file kept
};

// ---------------------------------------------------------------- tables

// A drawing's table of named records (layers, text styles, dimension
// styles): adding a name that exists gives the existing record back; names
// are found without regard to case; the walk follows the order of adding.
template <class Record>
class Table {
public:
    explicit Table(acad::Document* doc) : doc_(doc) {}
    std::shared_ptr<Record> Add(const std::string& name);         // existing one returned
    std::shared_ptr<Record> Item(const std::string& name) const;  // throws when missing
    std::shared_ptr<Record> Item(int index) const;
    int Count() const;
    typename std::vector<std::shared_ptr<Record>>::const_iterator begin() const;
    typename std::vector<std::shared_ptr<Record>>::const_iterator end() const;
    // ---- host-internal: a record named NAME of DOC, in no table yet, as a
    // drawing read names it (no checks, no settings of its own: the reader
    // adds it and reads them).
    static std::shared_ptr<Record> make(const std::string& name, acad::Document* doc);

protected:
    acad::Document* doc_;
};

class Layer {
public:
    const std::string& Name() const;
    int Color() const;
    void Color(int index);
    const std::string& Linetype() const;
    void Linetype(const std::string& name);  // must be loaded
    // As a drawing read it: on (a colour that is not negative), and frozen
    // (flag 1); a layer made here is on and thawed.
    bool LayerOn() const { return !off_; }
    bool Freeze() const { return (flags_ & 1) != 0; }
    // ---- host-internal: its other properties kept as read (true colour...);
    // null when nothing was kept.
    const KeptProps* keptProps() const { return kept_.get(); }
    // ---- host-internal: what a drawing read sets, without the setters'
    // checks: its colour and whether it is off (code 62), its flags, its
    // other properties, and its linetype once the linetypes are read.
    void readColor(int color, bool off) {
        color_ = color;
        off_ = off;
    }
    void readFlags(int flags) { flags_ = flags; }
    void readKept(std::shared_ptr<const KeptProps> kept) { kept_ = std::move(kept); }
    void readLinetype(const std::string& name) { linetype_ = name; }
    // Its material, a kept object (its place among them).
    void readMaterial(uint32_t place) { material_ = place; }

private:
    ACAD_HOST_TABLE_RECORD
    std::string name_;
    int color_ = 7;
    std::string linetype_ = "Continuous";
    acad::Document* doc_ = nullptr;
    // Read from a drawing: turned off (a negative colour), the flags
    // (frozen, locked...) and the other properties (true colour,
    // lineweight, plotting, extended data), written back as read.
    bool off_ = false;
    int flags_ = 0;
    std::shared_ptr<const KeptProps> kept_;
    long material_ = -1;  // none
};

class Layers : public Table<acad::Layer> {
public:
    using Table::Table;
};

class LinetypeRecord {
public:
    const std::string& Name() const;
    const std::string& Description() const;
    const std::vector<double>& Pattern() const;  // dash > 0, gap < 0, dot 0 (mm)
    double PatternLength() const;

    // ---- host-internal: a linetype as a drawing read has it (see the
    // fields below), and the description a drawing gives one the host has.
    using Element = std::vector<std::pair<int, std::string>>;
    static std::shared_ptr<LinetypeRecord> read(std::string name, std::string description,
                                                std::vector<double> pattern, double length,
                                                std::vector<Element> elements,
                                                std::vector<std::string> elementStyles);
    void readDescription(const std::string& d) { description_ = d; }
    void readXdata(std::vector<std::pair<int, std::string>> xdata) { xdata_ = std::move(xdata); }
    // Names the text style of each element by STYLES (handle in the file ->
    // name) once the styles are read; elements whose style is not there, or
    // that are shapes (whose files are not kept), go, and each linetype
    // that loses some counts in LOST.
    void nameElementStyles(const std::map<std::string, std::string>& styles,
                           std::map<std::string, size_t>& lost);

private:
    // Owning, loading, copying from a block file, and writing.
    friend class acad::Document;
    friend class acad::Linetypes;
    friend class acad::ModelSpace;
    friend class acad::dxf::DrawingWriter;
    std::string name_, description_;
    std::vector<double> pattern_;
    // Read from a drawing: each dash's element pairs after its length
    // (74: its kind; a text's or shape's style, size, angle, offsets), and
    // the text style each names (by name: handles are the file's own).
    std::vector<std::vector<std::pair<int, std::string>>> elements_;
    std::vector<std::string> elementStyles_;
    double length_ = -1;  // the pattern length a drawing gave (-1: none read)
    // Its extended data as read (texts in UTF-8), written back as read.
    std::vector<std::pair<int, std::string>> xdata_;
};

class Linetypes {
public:
    explicit Linetypes(acad::Document* doc) : doc_(doc) {}
    int Count() const;
    std::shared_ptr<LinetypeRecord> Item(int index) const;
    std::shared_ptr<LinetypeRecord> Item(const std::string& name) const;  // throws when missing
    // Loads NAME from FILE (resolved against the program's resource folder
    // when not found as given); a name already loaded is an error.
    void Load(const std::string& name, const std::string& file);

private:
    // The record NAME from a linetype file's text; nullptr when absent.
    static std::shared_ptr<LinetypeRecord> parse(const std::string& fileText, const std::string& name);
    acad::Document* doc_;
};

class TextStyle {
public:
    const std::string& Name() const;
    const std::string& fontFile() const;
    void fontFile(const std::string& f);
    double Height() const;
    void Height(double h);
    double Width() const;
    void Width(double w);
    // ---- host-internal: what a drawing read sets, without the setters'
    // checks (the reader refuses what is beyond the limits once it is read).
    void readFont(const std::string& font) { font_ = font; }
    void readHeight(double h) { height_ = h; }
    void readWidth(double w) { width_ = w; }
    void readKept(std::shared_ptr<const KeptProps> kept) { kept_ = std::move(kept); }

private:
    ACAD_HOST_TABLE_RECORD
    std::string name_, font_ = "txt";
    double height_ = 0, width_ = 1;
    acad::Document* doc_ = nullptr;
    // Read from a drawing: flags, oblique angle, generation, big font and
    // extended data, written back as read.
    std::shared_ptr<const KeptProps> kept_;
};

class TextStyles : public Table<TextStyle> {
public:
    using Table::Table;
};

class DimStyle {
public:
    const std::string& Name() const;
    // The style takes the document's current DIM* variables.
    void CopyFrom(const acad::Document& source);
    const std::map<std::string, Variant>& Variables() const;
    // ---- host-internal: what a drawing read sets: its variables and the
    // settings kept as read (its links dropped, read again below); and a
    // link to an arrow block or linetype (CODE, the name the drawing has it
    // under) once those are read, in place of one of the same code: false
    // when the style holds as many as it may.
    void readSettings(std::map<std::string, Variant> vars, std::vector<std::pair<int, std::string>> kept);
    bool readLink(int code, const std::string& name);

private:
    // Owning and adding; the writer writes back what was kept.
    friend class acad::Document;
    template <class>
    friend class acad::Table;
    friend class acad::dxf::DrawingWriter;
    std::string name_;
    std::map<std::string, Variant> vars_;
    acad::Document* doc_ = nullptr;
    // Settings read that the host has no variable for, as read, and links
    // to arrow blocks and linetypes (code, name), written back by handle.
    std::vector<std::pair<int, std::string>> kept_, keptLinks_;
};

class DimStyles : public Table<DimStyle> {
public:
    using Table::Table;  // a new style takes the current dimension settings
};

class Group {
public:
    const std::string& Name() const;
    void AppendItems(const std::vector<EntityPtr>& items);
    int Count() const;
    EntityPtr Item(int index) const;
    void Delete();  // the group only, never its members
    // ---- host-internal: a group of DOC named NAME as a drawing read has
    // it, and its members, added once every entity is read.
    Group() = default;
    Group(std::string name, acad::Document* doc) : name_(std::move(name)), doc_(doc) {}
    void readItem(const EntityPtr& e) { items_.push_back(e); }

private:
    // Owning, adding, and writing.
    friend class acad::Document;
    friend class acad::Groups;
    friend class acad::dxf::DrawingWriter;
    std::string name_;
    std::vector<std::weak_ptr<Entity>> items_;
    acad::Document* doc_ = nullptr;
    bool deleted_ = false;
    std::vector<EntityPtr> live() const;
};

class Groups {
public:
    explicit Groups(acad::Document* doc) : doc_(doc) {}
    std::shared_ptr<Group> Add(const std::string& name);  // an existing name is an error
    std::shared_ptr<Group> Item(int index) const;
    std::shared_ptr<Group> Item(const std::string& name) const;
    int Count() const;

private:
    acad::Document* doc_;
};

// ---------------------------------------------------------------- model space

class ModelSpace {
public:
    explicit ModelSpace(acad::Document* doc) : doc_(doc) {}
    // Adds an entity made elsewhere (copies, exploded pieces, the reader).
    // Taken by value: a new entity's pointer is moved in, not shared again.
    void append(EntityPtr e);
    int Count() const;
    EntityPtr Item(int index) const;
    std::vector<EntityPtr>::const_iterator begin() const;
    std::vector<EntityPtr>::const_iterator end() const;

    std::shared_ptr<Line> AddLine(Point start, Point end);
    std::shared_ptr<Polyline> AddPolyline(const DoubleList& xyz);
    std::shared_ptr<LWPolyline> AddLightWeightPolyline(const DoubleList& xy);
    std::shared_ptr<Ray> AddRay(Point base, Point second);
    std::shared_ptr<Arc> AddArc(Point center, double radius, double startAngle, double endAngle);
    std::shared_ptr<Circle> AddCircle(Point center, double radius);
    std::shared_ptr<Text> AddText(const std::string& text, Point insertion, double height);
    std::shared_ptr<Hatch> AddHatch(int patternType, const std::string& patternName, bool associative);
    std::shared_ptr<DimAligned> AddDimAligned(Point ext1, Point ext2, Point textPosition);
    std::shared_ptr<DimRotated> AddDimRotated(Point ext1, Point ext2, Point dimLinePoint, double rotation);
    std::shared_ptr<BlockReference> InsertBlock(Point insertion, const std::string& path, double xScale,
                                                double yScale, double zScale, double rotation);

    // The top-level entity nearest to P within TOLERANCE drawing units, or null.
    EntityPtr EntityAt(Point p, double tolerance) const;

private:
    // A new entity of kind T on the current layer, not yet in model space.
    template <class T>
    std::shared_ptr<T> make() const;
    // Brings a block drawing's layers, linetypes, text styles and nested
    // blocks into this drawing (those already here are kept as they are):
    // copies of them when COPIES, else the records themselves.
    void bringTables(const Document& src, bool copies);
    // A block drawing is inserted as the host's own drawings are: SRC's
    // entities and table records lose what a drawing read keeps beyond the
    // host's fields (their properties, attributes, arrays, hatch styles,
    // layer states), so what the generators draw saves as it always has.
    static void forgetKept(Document& src);
    acad::Document* doc_;
};

// ---------------------------------------------------------------- picks

struct PickedEntity {
    EntityPtr entity;
    Point point;
};

// Served by the drawing window, scripted in tests. nullopt = cancelled.
class PickService {
public:
    virtual ~PickService() = default;
    virtual std::optional<PickedEntity> PickEntity(acad::Document& doc, const std::string& prompt) = 0;
    virtual std::optional<Point> PickPoint(acad::Document& doc, const std::string& prompt) = 0;
};

class Utility {
public:
    explicit Utility(acad::Document* doc) : doc_(doc) {}
    // Throws acad::Error when the pick is cancelled or nobody serves picks.
    void GetEntity(EntityPtr& entity, Point& pickedPoint, const std::string& prompt);
    Point GetPoint(const std::string& prompt);

private:
    acad::Document* doc_;
};

// ---------------------------------------------------------------- document

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    acad::Application* Application() const;
    acad::ModelSpace& ModelSpace();
    const acad::ModelSpace& ModelSpace() const;
    acad::Layers& Layers();
    acad::Linetypes& Linetypes();
    acad::TextStyles& TextStyles();
    acad::DimStyles& DimStyles();
    acad::Groups& Groups();
    acad::Utility& Utility();

    std::shared_ptr<TextStyle> ActiveTextStyle() const;
    void ActiveTextStyle(const std::shared_ptr<TextStyle>& s);
    std::shared_ptr<DimStyle> ActiveDimStyle() const;
    void ActiveDimStyle(const std::shared_ptr<DimStyle>& s);
    std::shared_ptr<acad::Layer> ActiveLayer() const;
    void ActiveLayer(const std::shared_ptr<acad::Layer>& l);

    void SetVariable(const std::string& name, const Variant& value);
    Variant GetVariable(const std::string& name) const;  // unknown name: error
    const std::map<std::string, Variant>& Variables() const;

    void Regen(int which);

    // Drawing file: DXF only. Open replaces this document's contents in place
    // (references stay valid); on failure it throws and changes nothing.
    void Open(const std::string& path);
    void SaveAs(const std::string& path);
    const std::string& FullName() const;
    bool Saved() const;  // no change since the last open or save
    // What the drawing, as opened, holds that saving would drop: each kind
    // (in Spanish) with its count. Empty for every drawing the host wrote.
    const std::map<std::string, size_t>& DroppedOnSave() const;
    // The same told to the user, in Spanish; empty when nothing is dropped.
    std::string DroppedOnSaveText() const;
    // What a save of the file opened that did not finish left beside it (a
    // complete drawing other than the file's: whether it is newer or older
    // than the file, when it was saved, where it is), told to the user in
    // Spanish once the drawing is opened; empty when nothing.
    std::string UnfinishedSaveText() const;
    // The user settles that drawing: opens it in place of the file's, under
    // the file's name and not saved (once saved as the file, the copy goes),
    // or removes it. Throws acad::Error, in Spanish, when it cannot.
    void OpenCopyBeside();
    void RemoveCopyBeside();
    // When opening PATH was refused: the complete drawing a stopped save
    // left beside it that the refusal names (REFUSAL, when given, must name
    // it); empty when none. The user may
    // open it in place of the file's (OpenCopyAs: the drawing at COPY, under
    // PATH's name and not saved; once saved there, COPY goes).
    static std::string CompleteDrawingFor(const std::string& path, const std::string& refusal = {});
    void OpenCopyAs(const std::string& copy, const std::string& path);
    unsigned long Revision() const;  // grows with every change

    // Whole-drawing extents; false for an empty drawing.
    bool Extents(Point& min, Point& max) const;

    // ---- host-internal: what one drawing holds (defined in state.h), its
    // handles and its change counter (everything that changes the drawing
    // marks it modified).
    struct State;
    State& state() { return *s_; }
    const State& state() const { return *s_; }
    std::string NewHandle();
    void MarkModified() { ++revision_; }
    void attachApplication(acad::Application* app) { app_ = app; }

private:
    // Takes over OTHER's drawing (a freshly read file) in place.
    void adopt(Document& other);
    // Makes this document the owner of everything its state holds.
    void rebind();
    // What callers may still hold of a drawing that is gone (closed, or
    // replaced by Open) refuses every call instead of reaching it.
    static void orphan(State& s);
    std::unique_ptr<State> s_;
    acad::Application* app_ = nullptr;
    unsigned long revision_ = 0, savedRevision_ = 0;
    acad::ModelSpace modelSpace_{this};
    acad::Layers layers_{this};
    acad::Linetypes linetypes_{this};
    acad::TextStyles textStyles_{this};
    acad::DimStyles dimStyles_{this};
    acad::Groups groups_{this};
    acad::Utility utility_{this};
};

// ---------------------------------------------------------------- application

class Application {
public:
    Application();
    std::shared_ptr<acad::Document> ActiveDocument() const;  // throws when none
    void ActiveDocument(const std::shared_ptr<acad::Document>& doc);
    std::string Version() const;  // "16.2"
    void Version(const std::string& v);
    bool Visible() const;
    void Visible(bool v);
    void ZoomAll();

    void SetPickService(PickService* service);
    PickService* GetPickService() const;

    // Requests served by the drawing window (set by it; may be empty).
    std::function<void()> onZoomAll;
    std::function<void()> onRegen;
    std::function<void()> onVisible;
    int zoomAllRequests = 0;

private:
    std::shared_ptr<acad::Document> doc_;
    std::string version_ = "16.2";
    bool visible_ = false;
    PickService* picks_ = nullptr;
};

// Each table's members are built once, in that table's own file.
extern template class Table<acad::Layer>;
extern template class Table<TextStyle>;
extern template class Table<DimStyle>;

// Stands in for "the running application registered under a ProgID".
namespace registry {
void Register(const std::string& progId, const std::shared_ptr<Application>& app);
void Unregister(const std::string& progId);
void Clear();
// The registered application; throws acad::Error when none (never starts one).
std::shared_ptr<Application> GetObject(const std::string& progId);
// The registered application, or null when none: for callers that try many
// names and expect most of them not to answer.
std::shared_ptr<Application> Find(const std::string& progId);
}  // namespace registry

// Folder where resources (linetype file, block drawings) are looked up.
void SetResourceFolder(const std::string& folder);
const std::string& ResourceFolder();

}  // namespace acad
