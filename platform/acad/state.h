// What one drawing holds, behind Document; shared by the host's own files.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/acad/acad.h"
#include "platform/acad/file_save.h"
#include "platform/acad/symbol_table.h"

namespace acad {

// A block read from a drawing file: its entities relative to BASE.
struct BlockDefinition {
    const std::string& Name() const { return name; }
    std::string name;
    Point base;
    std::vector<EntityPtr> entities;
    // Extended data a drawing read gave the block's record and its BLOCK,
    // written back as read.
    std::vector<std::pair<int, std::string>> recordXdata, blockXdata;
    // Worked out once (a block never changes once made): how many plain
    // entities one reference stands for, nested blocks expanded, and the
    // block's extents in its own coordinates (has: 0 unknown, 1 none, 2 some).
    // Threads measuring references at once may both work them out; the
    // first to finish keeps its answer (the same) and publishes it by HAS.
    mutable std::atomic<double> expanded{-1};
    mutable std::atomic<int> has{0};
    mutable Point boxMin, boxMax;  // read once HAS is set, never written again
    mutable std::mutex keeping;    // held while BOX and HAS are kept
};

// What a dimension reads of its drawing's variables, each with the value it
// takes when the drawing has none (or no number where one is wanted). Read
// in one walk through the drawing's variables, which are kept sorted; a save
// reads them once for all its dimensions. The texts point into the
// drawing's variables: good while they stay as they are.
struct DimVars {
    enum Name {
        asz,
        clrd,
        clre,
        clrt,
        dec,
        dle,
        dsep,
        exe,
        exo,
        gap,
        lfac,
        rnd,
        scale,
        se1,
        se2,
        tad,
        tsz,
        txsty,
        txt,
        zin,
        count
    };
    // In the order the drawing sorts them (checked where they are read).
    static constexpr std::string_view kNames[count] = {"DIMASZ",  "DIMCLRD", "DIMCLRE",  "DIMCLRT", "DIMDEC",
                                                       "DIMDLE",  "DIMDSEP", "DIMEXE",   "DIMEXO",  "DIMGAP",
                                                       "DIMLFAC", "DIMRND",  "DIMSCALE", "DIMSE1",  "DIMSE2",
                                                       "DIMTAD",  "DIMTSZ",  "DIMTXSTY", "DIMTXT",  "DIMZIN"};
    double number[count] = {2.5, 0, 0, 0, 2, 0, 0, 1.25, 0.625, 0.625, 1, 0, 1, 0, 0, 1, 0, 0, 2.5, 8};
    std::string_view dsepText = ",", txstyText = "Standard";

    explicit DimVars(const Document* doc);
    double operator[](Name n) const { return number[n]; }
};

// References standing for more plain entities than this are measured and
// picked by their block's extents rather than entity by entity.
constexpr double kExactExpansion = 100'000;

// A layout read: its name, the pairs of its plot settings and those of its
// own part, as read (links to other objects left out).
struct KeptLayout {
    std::string name;
    std::vector<std::pair<int, std::string>> plot, layout;
    std::weak_ptr<Entity> viewport;  // its viewport, a paper space entity
    // The entities of a layout other than the active one, in drawing order
    // (the active one's are the drawing's paper space).
    std::vector<EntityPtr> entities;
};

// A dictionary of the drawing's named ones that holds only variables
// (DICTIONARYVAR): its name, and each variable's name and pairs as read.
struct KeptDictionary {
    std::string name;
    std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> vars;
};

// An object of a drawing read that the host has no model of (extension
// data, a dictionary of them, a multiline, visual or table style, a
// scale...), kept as read and written back under a new handle. Its links
// (handles among its pairs) are kept by what they point to, so that they
// point to the same once everything is numbered again.
struct KeptObject {
    enum class To : uint8_t {
        none,  // what is not written: the link goes (see Role)
        object,
        entity,
        root,  // the drawing's root dictionary
        layer,
        linetype,
        textStyle,
        dimStyle,
        block  // a block record, by its block's name
    };
    // What the pair is to the object: a link that points to nothing written
    // goes with its dictionary entry name (entry) or alone (reactor,
    // extension dictionary); any other is written as no link ("0").
    enum class Role : uint8_t { plain, owner, entry, reactor, extension };
    struct Link {
        uint32_t pair = 0;  // its place among PAIRS
        To to = To::none;
        Role role = Role::plain;
        uint32_t object = 0;  // To::object: its place among the kept objects
        std::string name;     // a table record's or block's name
        std::weak_ptr<Entity> entity;
    };
    std::string type;                                // "XRECORD", "DICTIONARY", "VISUALSTYLE"...
    std::vector<std::pair<int, std::string>> pairs;  // as read (texts in UTF-8) but its handle
    std::vector<Link> links;                         // in the order of their pairs
    uint32_t owner = 0;                              // its owner's place among LINKS
};

struct Document::State {
    std::vector<EntityPtr> entities;  // model space, in drawing order
    SymbolTable<acad::Layer> layers;
    SymbolTable<LinetypeRecord> linetypes;
    SymbolTable<TextStyle> textStyles;
    SymbolTable<DimStyle> dimStyles;
    SymbolTable<Group> groups;
    SymbolTable<BlockDefinition> blocks;
    std::map<std::string, Variant> vars;  // upper-case names
    std::shared_ptr<acad::Layer> activeLayer;
    std::shared_ptr<TextStyle> activeTextStyle;
    std::shared_ptr<DimStyle> activeDimStyle;
    unsigned long nextHandle = 0x100;
    std::string fullName;
    Point insBase;  // the drawing's insertion base (block drawings)
    // What a drawing read holds that the host does not model, written back
    // on saving: the entities of paper space (its active layout), header
    // variables the host has none of (name without "$", then its pairs),
    // and the applications its extended data name (besides ACAD).
    std::vector<EntityPtr> paper;
    std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>> keptHeader;
    std::vector<std::string> appids;
    // The active layout's name and settings as read (null: the host's own).
    std::shared_ptr<const KeptLayout> paperLayout;
    // The other layouts read, with their entities, in the order read:
    // written back each in its own block.
    std::vector<std::shared_ptr<KeptLayout>> otherLayouts;
    // Dictionaries of variables read, written back under the root one.
    std::vector<KeptDictionary> keptDictionaries;
    // Other objects read, in the order read; the names under the root
    // dictionary of those it names, with their places; and the classes
    // the file gave the kinds of what is kept (their pairs as read).
    std::vector<KeptObject> keptObjects;
    std::vector<std::pair<std::string, uint32_t>> keptRoot;
    std::vector<std::vector<std::pair<int, std::string>>> keptClasses;
    // Header variables that link to one of them: name (without "$"), code
    // and the object's place.
    struct KeptHeaderLink {
        std::string name;
        int code;
        uint32_t object;
    };
    std::vector<KeptHeaderLink> keptHeaderLinks;
    // The code page a drawing read was in, when not Windows-1252 and the
    // system can write it (upper case, as $DWGCODEPAGE names it).
    std::string codePage;
    // What it holds that saving would drop: a Spanish name of each kind,
    // and how many.
    std::map<std::string, size_t> dropped;
    // A complete drawing, other than the file's, that a save stopped while
    // it rewrote the file left beside it (files::copyBeside), until the
    // user settles it.
    std::optional<files::CopyBeside> copyBeside;
    // Such a drawing the user opened in place of the file's: once it is
    // saved as the file, the copy has served.
    std::string copyOpened;

    // The table that holds records of kind R.
    template <class R>
    SymbolTable<R>& table() {
        if constexpr (std::is_same_v<R, acad::Layer>)
            return layers;
        else if constexpr (std::is_same_v<R, TextStyle>)
            return textStyles;
        else
            return dimStyles;
    }
};

// Moves the places and directions of kept records of kind TYPE by X.
void transformKept(std::vector<KeptEntity::Record>& records, const std::string& type, const geom::Xform& x);

// Names compared without regard to case (ASCII and accented Latin-1).
bool sameName(const std::string& a, const std::string& b);
// Refuses a name the tables cannot hold; WHAT names the record ("capa").
void checkSymbolName(const std::string& name, const char* what);
std::string upper(std::string s);

// A variable's value as a number (16-bit integer or double); FALLBACK otherwise.
double numberOf(const Variant& v, double fallback = 0);
double docNumber(const Document& doc, const std::string& name, double fallback = 0);
std::string docText(const Document& doc, const std::string& name, const std::string& fallback = "");

std::shared_ptr<BlockDefinition> findBlock(const Document& doc, const std::string& name);
std::shared_ptr<LinetypeRecord> findLinetype(const Document& doc, const std::string& name);
std::shared_ptr<acad::Layer> findLayer(const Document& doc, const std::string& name);

// The default system variables of a new drawing.
std::map<std::string, Variant> defaultVariables();

// Files, by POSIX calls on file descriptors.
// Reads a whole file; throws acad::Error naming it when it cannot be read.
std::string readFile(const std::string& path);
// Opens PATH, a regular file of at most 1 GB, to read it; SIZE is its size.
// Throws acad::Error naming it when it cannot be read.
int openToRead(const std::string& path, size_t& size);
// Reads from FD into OUT until N bytes or the end of the file; how many.
size_t readUpTo(int fd, char* out, size_t n, const std::string& path);
// Finds PATH, its file name compared without case; empty when missing.
std::string findFileNoCase(const std::string& path);

namespace dxf {
// Parses DXF text into DOC, a fresh document. Throws acad::Error.
void read(const std::string& bytes, Document& doc);
// What readFile throws, from dxf::readFile.
struct FileError {
    Error error;
};
// Reads the drawing file PATH into DOC, a fresh document, as
// read(readFile(PATH), DOC) would, without room for the whole file: a
// fault reading the file is a FileError, one of its content an acad::Error.
void readFile(const std::string& path, Document& doc);
// The whole drawing as DXF R2000 text.
std::string write(const Document& doc);
}  // namespace dxf

}  // namespace acad
