// What one drawing holds, behind Document; shared by the host's own files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/acad/acad.h"

namespace acad {

// A block read from a drawing file: its entities relative to BASE.
struct BlockDefinition {
    std::string name;
    Point base;
    std::vector<EntityPtr> entities;
};

struct Document::State {
    std::vector<EntityPtr> entities;  // model space, in drawing order
    std::vector<std::shared_ptr<acad::Layer>> layers;
    std::vector<std::shared_ptr<LinetypeRecord>> linetypes;
    std::vector<std::shared_ptr<TextStyle>> textStyles;
    std::vector<std::shared_ptr<DimStyle>> dimStyles;
    std::vector<std::shared_ptr<Group>> groups;
    std::vector<std::shared_ptr<BlockDefinition>> blocks;
    std::map<std::string, Variant> vars;  // upper-case names
    std::shared_ptr<acad::Layer> activeLayer;
    std::shared_ptr<TextStyle> activeTextStyle;
    std::shared_ptr<DimStyle> activeDimStyle;
    unsigned long nextHandle = 0x100;
    std::string fullName;
    Point insBase;  // the drawing's insertion base (block drawings)
};

// An entity's common fields, for the host's helpers that belong to no entity
// class (model space building, closing and re-owning drawings).
struct EntityAccess {
    static Entity::Common& common(Entity& e) { return e.common_; }
};

// Table records' fields, for the same helpers and the linetype file reader.
struct TableAccess {
    template <class T>
    static acad::Document*& owner(T& record) {
        return record.doc_;
    }
    static void orphan(Group& g) {
        g.doc_ = nullptr;
        g.deleted_ = true;
    }
    static std::vector<EntityPtr> members(const Group& g) { return g.live(); }
    static std::string& name(LinetypeRecord& r) { return r.name_; }
    static std::string& description(LinetypeRecord& r) { return r.description_; }
    static std::vector<double>& pattern(LinetypeRecord& r) { return r.pattern_; }
};

// Names compared without regard to case (ASCII).
bool sameName(const std::string& a, const std::string& b);
std::string upper(std::string s);

// A variable's value as a number (16-bit integer or double); FALLBACK otherwise.
double numberOf(const Variant& v, double fallback = 0);
double docNumber(const Document& doc, const std::string& name, double fallback = 0);
std::string docText(const Document& doc, const std::string& name, const std::string& fallback = "");

std::shared_ptr<BlockDefinition> findBlock(const Document& doc, const std::string& name);
std::shared_ptr<LinetypeRecord> findLinetype(const Document& doc, const std::string& name);
std::shared_ptr<acad::Layer> findLayer(const Document& doc, const std::string& name);

// Gives every entity, record and block of DOC's state DOC as owner.
void rebind(Document& doc);
// The default system variables of a new drawing.
std::map<std::string, Variant> defaultVariables();

// Linetype file: the record NAME from the file's text; nullptr when absent.
std::shared_ptr<LinetypeRecord> parseLinetype(const std::string& fileText, const std::string& name);
// Reads a whole file; throws acad::Error naming it when it cannot be read.
std::string readFile(const std::string& path);
// Finds PATH, its file name compared without case; empty when missing.
std::string findFileNoCase(const std::string& path);

namespace dxf {
// Parses DXF text into DOC, a fresh document. Throws acad::Error.
void read(const std::string& bytes, Document& doc);
// The whole drawing as DXF R2000 text.
std::string write(const Document& doc);
}  // namespace dxf

}  // namespace acad
