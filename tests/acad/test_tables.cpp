// Documents, tables, system variables, groups, picks, the application and
// its registry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/acad/acad.h"
#include "platform/acad/symbol_table.h"
#include "tests/acad/test_support.h"

using namespace acad;

// A new document starts on layer 0 with Continuous loaded and Standard text and dimension styles.
// Making another style active must show at once in TEXTSTYLE and DIMSTYLE, which are read here in
// both cases of the variable name.
TEST(Tables, NewDrawingHasLayerZeroCurrentAndContinuousLoaded) {
    Document d;
    EXPECT_EQ(d.ActiveLayer()->Name(), "0");
    EXPECT_EQ(std::get<std::string>(d.GetVariable("CLAYER")), "0");
    EXPECT_EQ(d.Linetypes().Item("continuous")->Name(), "Continuous");
    EXPECT_EQ(d.ActiveTextStyle()->Name(), "Standard");
    EXPECT_EQ(d.ActiveDimStyle()->Name(), "Standard");
    d.ActiveTextStyle(d.TextStyles().Add("BREXO1"));
    d.ActiveDimStyle(d.DimStyles().Add("BREXO"));
    EXPECT_EQ(d.GetVariable("TEXTSTYLE"), Variant(std::string("BREXO1")));
    EXPECT_EQ(d.GetVariable("dimstyle"), Variant(std::string("BREXO")));
}

TEST(Tables, AddingAnExistingNameGivesTheSameRecordWhateverItsCase) {
    Document d;
    struct Case {
        const char* added;
        const char* again;
    };
    // The first two cases change only the case of an ASCII name; the third repeats a name with an
    // accented letter byte for byte.
    for (Case c : {Case{"ejes", "EJES"}, Case{"Cotas", "cotas"}, Case{"pórtico", "pórtico"}}) {
        SCOPED_TRACE(c.added);
        auto layer = d.Layers().Add(c.added);
        layer->Color(151);
        // The colour set just before shows that the second Add hands back the same record, not a
        // fresh one with defaults.
        EXPECT_EQ(d.Layers().Add(c.again), layer);
        EXPECT_EQ(d.Layers().Item(c.again), layer);
        // The record keeps the spelling of its first Add, not that of later lookups.
        EXPECT_EQ(d.Layers().Item(c.again)->Name(), c.added);
        EXPECT_EQ(layer->Color(), 151);

        auto ts = d.TextStyles().Add(c.added);
        EXPECT_EQ(d.TextStyles().Add(c.again), ts);
        auto ds = d.DimStyles().Add(c.added);
        EXPECT_EQ(d.DimStyles().Add(c.again), ds);
    }
    // Layer 0 plus the three names added in the loop; the second spellings added nothing.
    EXPECT_EQ(d.Layers().Count(), 4);
    EXPECT_THROW(d.Layers().Item("nope"), Error);
    EXPECT_THROW(d.Layers().Add(""), Error);
    EXPECT_THROW(d.Layers().Add("a/b"), Error);
}

// Layers, text styles and dimension styles share one table: the same
// answers for adding, finding by name or index, counting and walking.
template <class T>
class EveryTable : public ::testing::Test {};
// Each trait gives the typed test its table through of, and in first the one record every new
// document already has.
struct LayerTable {
    static auto& of(Document& d) { return d.Layers(); }
    static constexpr const char* first = "0";
};
struct TextStyleTable {
    static auto& of(Document& d) { return d.TextStyles(); }
    static constexpr const char* first = "Standard";
};
struct DimStyleTable {
    static auto& of(Document& d) { return d.DimStyles(); }
    static constexpr const char* first = "Standard";
};
using Tables3 = ::testing::Types<LayerTable, TextStyleTable, DimStyleTable>;
TYPED_TEST_SUITE(EveryTable, Tables3);

TYPED_TEST(EveryTable, AddFindCountAndWalkInTheOrderOfAdding) {
    Document d;
    auto& t = TypeParam::of(d);
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t.Item(0)->Name(), TypeParam::first);
    // The non-ASCII first letter checks that case is ignored beyond plain ASCII, since ñAVE must
    // find Ñave below.
    auto a = t.Add("Ñave");
    auto b = t.Add("cotas");
    // Taken after the two real additions, so only the repeated Add could move it.
    unsigned long rev = d.Revision();
    EXPECT_EQ(t.Add("ñAVE"), a);  // an existing name changes nothing
    EXPECT_EQ(d.Revision(), rev);
    EXPECT_EQ(t.Item("COTAS"), b);
    // Index 0 is the default record; added records follow in the order they were added.
    EXPECT_EQ(t.Item(1), a);
    EXPECT_EQ(t.Item(2), b);
    EXPECT_THROW(t.Item(3), Error);
    EXPECT_THROW(t.Item(-1), Error);
    EXPECT_THROW(t.Item("ejes"), Error);
    // An asterisk in a name is refused in every table.
    EXPECT_THROW(t.Add("a*b"), Error);
    std::vector<std::string> walked;
    // A range-for walk must yield the same order as indexing.
    for (auto& r : t) walked.push_back(r->Name());
    EXPECT_EQ(walked, (std::vector<std::string>{TypeParam::first, "Ñave", "cotas"}));
    EXPECT_EQ(t.Count(), 3);
}

// Names match without regard to case, but an over-long byte sequence that
// decodes to "/" is not the name "/" (nor "a" the over-long "A").
TEST(Tables, OverLongSequencesAreNotTheCharacterTheySpell) {
    Document d;
    auto a = d.Layers().Add("capa\xC1\x81");
    EXPECT_THROW(d.Layers().Item("capaa"), Error);
    EXPECT_THROW(d.Layers().Item("capaA"), Error);
    // Uppercasing only the ASCII prefix still finds the layer: plain letters fold, while the
    // trailing bytes compare as written.
    EXPECT_EQ(d.Layers().Item("CAPA\xC1\x81"), a);
}

// Names are the same exactly when their keys are, and the same names hash
// alike: every pair of one- and two-byte names over the bytes that matter
// (the letters' edges, '@' and '[' beside the capitals, accented and raw
// bytes), and longer names whose words of eight bytes differ only in case
// or in one byte at either end.
TEST(Tables, NamesMatchExactlyWhenTheirKeysDo) {
    // Starts with the empty name, then adds every one-byte name and every ordered two-byte pair
    // over the 17 bytes below: 1 + 17 + 289 = 307 short names.
    std::vector<std::string> names{""};
    const unsigned char bytes[] = {'0', '@', 'A',  'M',  'Z',  '[',  '`',  'a', 'm',
                                   'z', '{', 0x7F, 0x80, 0xC3, 0x91, 0xB1, 0xFF};
    for (unsigned char a : bytes) {
        names.push_back(std::string(1, static_cast<char>(a)));
        for (unsigned char b : bytes) names.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    // Each base adds itself and, at positions 0, 7, 8 and the last, one upper-cased and one
    // altered copy: 9 names per base, 27 in all, for 334 names and 111556 ordered pairs.
    for (std::string base : {"correas_planta_", "PILARES-FACHADA-1", "Ejes de pórtico"}) {
        names.push_back(base);
        for (size_t at : {size_t{0}, size_t{7}, size_t{8}, base.size() - 1}) {
            std::string upper = base, other = base;
            // toupper gets the byte as unsigned char so it stays defined above 0x7F. A byte that
            // is not a lowercase letter comes back unchanged, so upper may equal base.
            upper[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[at])));
            // Puts in 'x', or 'y' where the byte already is 'x', so other always differs from base
            // in exactly one byte.
            other[at] = other[at] == 'x' ? 'y' : 'x';
            names.push_back(upper);
            names.push_back(other);
        }
    }
    names::KeyEqual same;
    names::KeyHash hash;
    for (const auto& a : names)
        for (const auto& b : names) {
            // nameKey is the reference. The equality functor must agree with it on every pair, and
            // equal keys must hash alike, as unordered containers require. The reverse is not
            // checked, since distinct names may share a hash.
            const bool keysEqual = nameKey(a) == nameKey(b);
            // ASSERT stops at the first disagreement, so a broken functor reports one pair instead
            // of thousands.
            ASSERT_EQ(same(a, b), keysEqual) << "\"" << a << "\" \"" << b << "\"";
            if (keysEqual) {
                ASSERT_EQ(hash(a), hash(b)) << "\"" << a << "\" \"" << b << "\"";
            }
        }
}

// Thousands of names are found through the tables' index, not a walk.
TEST(Tables, ManyNamesAreAddedAndFoundQuickly) {
    Document d;
    // The lookups below use upper-case spellings, so each one goes through case-insensitive
    // matching. The count includes layer 0, hence 30001.
    for (int i = 0; i < 30000; ++i) d.Layers().Add("capa" + std::to_string(i));
    for (int i = 0; i < 30000; ++i)
        ASSERT_EQ(d.Layers().Item("CAPA" + std::to_string(i))->Name(), "capa" + std::to_string(i));
    EXPECT_EQ(d.Layers().Count(), 30001);
}

// An entity's layer is looked up with the last name asked for remembered: a
// name missing then added, another spelling, a drawing opened over the
// entities' own, are each looked up again.
TEST(Tables, EntitiesFindLayersAddedAfterAMissedLookup) {
    Document d;
    auto line = d.ModelSpace().AddLine({0, 0, 0}, {1, 0, 0});
    auto other = d.ModelSpace().AddLine({0, 1, 0}, {1, 1, 0});
    // This miss is remembered; adding Vigas afterwards must not leave it in force.
    EXPECT_THROW(line->Layer("vigas"), Error);
    d.Layers().Add("Vigas");
    line->Layer("vigas");
    EXPECT_EQ(line->Layer(), "Vigas");
    // A different spelling on another entity also resolves to the stored name.
    other->Layer("VIGAS");
    EXPECT_EQ(other->Layer(), "Vigas");
    // Switching to 0 and back checks that the remembered name is replaced on each call, not only
    // on the first.
    line->Layer("0");
    EXPECT_EQ(line->Layer(), "0");
    other->Layer("vigas");
    EXPECT_EQ(other->Layer(), "Vigas");

    // Opened over, the drawing has only the layers of the file.
    const std::string dir = acadtest::scratchDir(), path = dir + "/capas.dxf";
    Document empty;
    empty.SaveAs(path);
    // Opening replaces the tables with those of the file, which holds only layer 0, so Vigas must
    // not be found through any remembered lookup.
    d.Open(path);
    auto after = d.ModelSpace().AddLine({0, 0, 0}, {1, 0, 0});
    EXPECT_THROW(after->Layer("vigas"), Error);
    after->Layer("0");
    EXPECT_EQ(after->Layer(), "0");
    // scratchDir does not remove its folder, so the test does.
    std::filesystem::remove_all(dir);
}

TEST(Tables, LayerColourAndLinetypeMustBeValid) {
    Document d;
    auto l = d.Layers().Add("ejes");
    EXPECT_THROW(l->Linetype("TRAZO_Y_PUNTO"), Error);  // not loaded yet
    d.Linetypes().Load("TRAZO_Y_PUNTO", "acadiso.lin");
    // The lowercase name is accepted, and the layer reports the linetype's own spelling.
    l->Linetype("trazo_y_punto");
    EXPECT_EQ(l->Linetype(), "TRAZO_Y_PUNTO");
    // Layers refuse 0 and 256 as well as the values further out; entities, below, default to
    // ByLayer and refuse 257.
    for (int bad : {0, 256, -1, 300}) EXPECT_THROW(l->Color(bad), Error) << bad;
}

TEST(Tables, LinetypeLoadAddsTheNameOnce) {
    Document d;
    int before = d.Linetypes().Count();
    d.Linetypes().Load("Trazo_y_punto", "acadiso.lin");  // resolved in the resource folder
    EXPECT_EQ(d.Linetypes().Count(), before + 1);
    auto lt = d.Linetypes().Item("TRAZO_Y_PUNTO");
    // Expects four elements: a dash (positive), a gap (negative) and a dot (zero); the fourth is
    // left unchecked.
    EXPECT_EQ(lt->Pattern().size(), 4u);
    EXPECT_GT(lt->Pattern()[0], 0);
    EXPECT_LT(lt->Pattern()[1], 0);
    EXPECT_EQ(lt->Pattern()[2], 0);
    // Compared within 1e-12 rather than exactly, because the sum 12.7 + 5.08 + 5.08 is not exact
    // in binary floating point.
    EXPECT_NEAR(lt->PatternLength(), 12.7 + 5.08 + 5.08, 1e-12);
    // Loading a name already loaded is an error, as is a name the file lacks.
    EXPECT_THROW(d.Linetypes().Load("TRAZO_Y_PUNTO", "acadiso.lin"), Error);
    EXPECT_THROW(d.Linetypes().Load("NO_EXISTE", "acadiso.lin"), Error);
    EXPECT_THROW(d.Linetypes().Load("TRAZOS", "/nowhere/none.lin"), Error);
    // None of the three failed loads added an entry.
    EXPECT_EQ(d.Linetypes().Count(), before + 1);
    // The absolute path is used as written. The name is given in lower case but stored in upper
    // case, as the search below expects.
    d.Linetypes().Load("trazos",
                       std::string(BREXO_SOURCE_DIR) + "/resources/ACADISO.LIN");  // file name without case
    // Searched by index with an exact comparison, because Item by name ignores case and would not
    // show the stored spelling.
    bool found = false;
    for (int i = 0; i < d.Linetypes().Count(); ++i)
        found = found || d.Linetypes().Item(i)->Name() == "TRAZOS";
    EXPECT_TRUE(found);
}

TEST(Tables, TextStyleKeepsFontHeightAndWidth) {
    Document d;
    auto s = d.TextStyles().Add("BREXO1");
    d.ActiveTextStyle(s);
    s->fontFile("romans.shx");
    s->Height(250);
    s->Width(0.8);
    EXPECT_EQ(d.ActiveTextStyle()->fontFile(), "romans.shx");
    EXPECT_EQ(d.ActiveTextStyle()->Height(), 250);
    EXPECT_EQ(d.ActiveTextStyle()->Width(), 0.8);
    // New texts take the current style and its width factor.
    auto t = d.ModelSpace().AddText("A", {0, 0, 0}, 250);
    EXPECT_EQ(t->StyleName(), "BREXO1");
    EXPECT_EQ(t->ScaleFactor(), 0.8);
}

TEST(Variables, DefaultsHaveTheTypesTheSetUpsRead) {
    Document d;
    struct Case {
        const char* name;
        Variant value;
    };
    // Each value carries its alternative type. An int16_t and a double holding the same number
    // compare unequal, so each case fixes the type as well as the number.
    const Case cases[] = {
        {"OSMODE", int16_t(4133)}, {"LTSCALE", 1.0},
        {"DIMSCALE", 1.0},         {"DIMTSZ", 0.0},
        {"DIMTAD", int16_t(1)},    {"DIMDEC", int16_t(2)},
        {"MIRRTEXT", int16_t(0)},  {"DIMTXSTY", std::string("Standard")},
        {"LUNITS", int16_t(2)},    {"CHAMFERA", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d.GetVariable(c.name), c.value);
    }
    // Variable names are matched without regard to case.
    EXPECT_EQ(d.GetVariable("osmode"), d.GetVariable("OSMODE"));
    EXPECT_THROW(d.GetVariable("NOSUCHVAR"), Error);
}

TEST(Variables, SetKeepsEachVariableItsType) {
    Document d;
    d.SetVariable("DIMSCALE", int16_t(1));  // passed as 16-bit, kept as double
    EXPECT_EQ(d.GetVariable("DIMSCALE"), Variant(1.0));
    // The value is kept at full double precision, not rounded.
    d.SetVariable("DIMGAP", 250.0 / 3);
    EXPECT_DOUBLE_EQ(std::get<double>(d.GetVariable("DIMGAP")), 83.333333333333333);
    d.SetVariable("OSMODE", int16_t(0));
    EXPECT_EQ(d.GetVariable("OSMODE"), Variant(int16_t(0)));
    d.SetVariable("OSMODE", 37.0);  // a whole double becomes a 16-bit integer
    EXPECT_EQ(d.GetVariable("OSMODE"), Variant(int16_t(37)));
    // DIMTXSTY must name a text style that exists.
    EXPECT_THROW(d.SetVariable("DIMTXSTY", std::string("BREXO1")), Error);  // no such text style yet
    d.TextStyles().Add("BREXO1");
    // Given in lowercase, the value reads back with the style's stored spelling.
    d.SetVariable("DIMTXSTY", std::string("brexo1"));
    EXPECT_EQ(d.GetVariable("DIMTXSTY"), Variant(std::string("BREXO1")));

    // Refused: a fractional or out-of-range double for the 16-bit OSMODE, strings for numeric
    // variables, a number for the style variable, an unknown name, and NaN for a double.
    const std::pair<const char*, Variant> bad[] = {
        {"OSMODE", 1.5},   {"OSMODE", 1e9},    {"OSMODE", std::string("x")}, {"DIMTXT", std::string("x")},
        {"DIMTXSTY", 1.0}, {"NOSUCHVAR", 1.0}, {"LTSCALE", std::nan("")}};
    for (auto& [name, value] : bad) EXPECT_THROW(d.SetVariable(name, value), Error) << name;
    // OSMODE still holds 37, so each refused set left the previous value in place.
    EXPECT_EQ(d.GetVariable("OSMODE"), Variant(int16_t(37)));
}

TEST(Variables, DimStyleCopyFromTakesTheCurrentDimensionSettings) {
    Document d;
    auto s = d.DimStyles().Add("BREXO");
    d.ActiveDimStyle(s);
    d.SetVariable("DIMTXT", 250.0);
    d.SetVariable("DIMASZ", 250.0);
    d.SetVariable("DIMTSZ", int16_t(0));
    // Setting document variables does not write through to the active style; the style keeps its
    // own default until CopyFrom.
    EXPECT_EQ(s->Variables().at("DIMTXT"), Variant(2.5));  // not yet copied
    s->CopyFrom(d);
    EXPECT_EQ(s->Variables().at("DIMTXT"), Variant(250.0));
    EXPECT_EQ(s->Variables().at("DIMASZ"), Variant(250.0));
    EXPECT_EQ(s->Variables().count("OSMODE"), 0u);  // only DIM* settings
    // A second set-up run finds one style, with its new values.
    EXPECT_EQ(d.DimStyles().Add("brexo"), s);
    // Standard plus this one style.
    EXPECT_EQ(d.DimStyles().Count(), 2);
}

TEST(Groups, NamesAreUniqueAndDeleteKeepsTheMembers) {
    Document d;
    auto a = d.ModelSpace().AddLine({0, 0, 0}, {1, 0, 0});
    auto b = d.ModelSpace().AddLine({0, 0, 0}, {0, 1, 0});
    auto g = d.Groups().Add("nave1");
    // Unlike the symbol tables, adding an existing group name in any case throws instead of
    // returning the group.
    EXPECT_THROW(d.Groups().Add("NAVE1"), Error);
    g->AppendItems({a, b});
    g->AppendItems({a});  // already a member
    // The repeated append was skipped.
    EXPECT_EQ(g->Count(), 2);
    // Members keep the order they were appended in, so b is second.
    EXPECT_EQ(g->Item(1), b);
    EXPECT_EQ(d.Groups().Item("Nave1"), g);
    b->Delete();  // a deleted member leaves the group
    EXPECT_EQ(g->Count(), 1);
    // Deleting the group leaves its remaining member a in model space and not erased; the deleted
    // group object refuses later calls.
    g->Delete();
    EXPECT_EQ(d.Groups().Count(), 0);
    EXPECT_EQ(d.ModelSpace().Count(), 1);
    EXPECT_FALSE(a->Erased());
    EXPECT_THROW(g->Count(), Error);
    EXPECT_NO_THROW(d.Groups().Add("nave1"));  // the name is free again
}

TEST(Entities, DeletedEntityRefusesEveryCall) {
    Document d;
    auto l = d.ModelSpace().AddLine({0, 0, 0}, {1, 0, 0});
    auto other = d.ModelSpace().AddLine({0, 1, 0}, {1, 1, 0});
    l->Delete();
    EXPECT_TRUE(l->Erased());
    EXPECT_EQ(d.ModelSpace().Count(), 1);
    // After Delete, getters, edits and a second erase all throw, and an intersection fails with
    // the deleted line on either side.
    EXPECT_THROW(l->StartPoint(), Error);
    EXPECT_THROW(l->Layer(), Error);
    EXPECT_THROW(l->Move({0, 0, 0}, {1, 1, 0}), Error);
    EXPECT_THROW(l->IntersectWith(other, 0), Error);
    EXPECT_THROW(other->IntersectWith(l, 0), Error);
    EXPECT_THROW(l->Erase(), Error);
}

TEST(Entities, PropertiesAndNamesOfEveryKind) {
    Document d;
    d.Layers().Add("cotas");
    auto& ms = d.ModelSpace();
    struct Case {
        EntityPtr e;
        const char* object;
        const char* type;
    };
    // Built before the case list so that its own polyline type stays available for the vertex
    // checks after the loop.
    auto pl = ms.AddPolyline({0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 0, 0});
    const Case cases[] = {
        {ms.AddLine({0, 0, 0}, {1, 0, 0}), "AcDbLine", "IAcadLine"},
        {pl, "AcDb2dPolyline", "IAcadPolyline"},
        {ms.AddLightWeightPolyline({0, 0, 1, 1}), "AcDbPolyline", "IAcadLWPolyline"},
        {ms.AddRay({0, 0, 0}, {1, 0, 0}), "AcDbRay", "IAcadRay"},
        {ms.AddArc({0, 0, 0}, 1, 0, 1), "AcDbArc", "IAcadArc"},
        {ms.AddCircle({0, 0, 0}, 1), "AcDbCircle", "IAcadCircle"},
        {ms.AddText("x", {0, 0, 0}, 1), "AcDbText", "IAcadText"},
        {ms.AddHatch(0, "SOLID", true), "AcDbHatch", "IAcadHatch"},
        {ms.AddDimAligned({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), "AcDbAlignedDimension", "IAcadDimAligned"},
        {ms.AddDimRotated({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0), "AcDbRotatedDimension", "IAcadDimRotated"},
    };
    std::set<std::string> handles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        EXPECT_EQ(c.e->ObjectName(), c.object);
        EXPECT_EQ(c.e->TypeName(), c.type);
        EXPECT_EQ(c.e->Layer(), "0");
        EXPECT_EQ(c.e->Color(), acByLayer);
        EXPECT_EQ(c.e->Linetype(), "ByLayer");
        // Handles are unique across all ten entities; a repeated handle makes insert return false.
        EXPECT_TRUE(handles.insert(c.e->Handle()).second);
        c.e->Layer("COTAS");
        // Names given in another case are stored with the table's spelling.
        EXPECT_EQ(c.e->Layer(), "cotas");
        c.e->Color(3);
        c.e->Linetype("continuous");
        EXPECT_EQ(c.e->Linetype(), "Continuous");
        EXPECT_THROW(c.e->Layer("missing"), Error);
        EXPECT_THROW(c.e->Linetype("TRAZOS"), Error);
        // 257 is refused for an entity colour.
        EXPECT_THROW(c.e->Color(257), Error);
        EXPECT_NO_THROW(c.e->Update());
    }
    // A 2D polyline keeps every vertex given, the repeated first one included.
    EXPECT_EQ(pl->NumberOfVertices(), 4);
    EXPECT_EQ(pl->Coordinates(), (DoubleList{0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 0, 0}));
    // Four numbers do not make a whole number of three-coordinate vertices.
    EXPECT_THROW(ms.AddPolyline({0, 0, 0, 1}), Error);
    // Index 4 is past the last of the four vertices, 0 to 3.
    EXPECT_THROW(pl->SetBulge(4, 1), Error);
}

// New coordinates move the vertices; bulges and widths stay with their index.
TEST(Entities, NewCoordinatesKeepBulgesAndWidths) {
    Document d;
    auto& ms = d.ModelSpace();
    // The 2D polyline gets three vertices of three coordinates and the lightweight one three of
    // two, so both start with three vertices.
    auto pl = ms.AddPolyline({0, 0, 5, 10, 0, 5, 10, 10, 5});
    auto lw = ms.AddLightWeightPolyline({0, 0, 10, 0, 10, 10});
    for (PolylineBase* p : {static_cast<PolylineBase*>(pl.get()), static_cast<PolylineBase*>(lw.get())}) {
        // The bulge goes on vertex 1 and the widths on vertex 0; both indices still exist after
        // the shrink to two vertices.
        p->SetBulge(1, 0.5);
        p->SetWidth(0, 2, 3);
    }
    pl->Coordinates({1, 1, 2, 2, 2, 2});
    lw->Coordinates({1, 1, 2, 2});
    for (PolylineBase* p : {static_cast<PolylineBase*>(pl.get()), static_cast<PolylineBase*>(lw.get())}) {
        SCOPED_TRACE(p->ObjectName());
        ASSERT_EQ(p->NumberOfVertices(), 2);
        EXPECT_EQ(p->GetBulge(1), 0.5);
        double s = 0, e = 0;
        p->GetWidth(0, s, e);
        EXPECT_EQ(s, 2);
        EXPECT_EQ(e, 3);
    }
    EXPECT_EQ(pl->Coordinates(), (DoubleList{1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(lw->Coordinates(), (DoubleList{1, 1, 2, 2}));
    // Two numbers are not whole 3D vertices, and three are not whole 2D ones.
    EXPECT_THROW(pl->Coordinates({1, 1}), Error);
    EXPECT_THROW(lw->Coordinates({1, 1, 2}), Error);
}

TEST(Entities, TextKeepsAlignmentAndAlignmentPoint) {
    Document d;
    auto t = d.ModelSpace().AddText("Pórtico", {1, 2, 0}, 250);
    EXPECT_EQ(t->Alignment(), acAlignmentLeft);
    for (int a : {acAlignmentRight, acAlignmentTopLeft, acAlignmentBottomLeft, acAlignmentMiddleCenter}) {
        // The alignment is set before the alignment point, and each new point is read back
        // together with the alignment it goes with.
        t->Alignment(a);
        t->TextAlignmentPoint({100, 200, 0});
        EXPECT_EQ(t->Alignment(), a);
        EXPECT_EQ(t->TextAlignmentPoint().x, 100);
        EXPECT_EQ(t->TextAlignmentPoint().y, 200);
    }
    // 15 is refused as an alignment.
    EXPECT_THROW(t->Alignment(15), Error);
    // Rotation is in radians, so M_PI / 2 is a quarter turn.
    t->Rotation(M_PI / 2);
    EXPECT_DOUBLE_EQ(t->Rotation(), M_PI / 2);
    t->Height(40);
    EXPECT_EQ(t->Height(), 40);
    t->Color(2);
    EXPECT_EQ(t->Color(), 2);
    // A zero height is refused.
    EXPECT_THROW(t->Height(0), Error);
}

TEST(Registry, AttachesOnlyToRegisteredApplications) {
    // The registry is global, so it is cleared at the start and at the end to keep entries from
    // leaking between tests.
    registry::Clear();
    auto a15 = std::make_shared<Application>();
    auto a16 = std::make_shared<Application>();
    // a15 gets its own version, but lookups go by the ProgID it was registered under, not by this
    // value.
    a15->Version("15.0");
    // a16 is registered under two ProgIDs, so removing one must leave the other.
    registry::Register("AutoCAD.Application", a16);
    registry::Register("Autocad.Application.16", a16);
    registry::Register("Autocad.Application.15", a15);
    EXPECT_EQ(registry::GetObject("autocad.application"), a16);  // ProgIDs without case
    EXPECT_EQ(registry::GetObject("Autocad.Application.16"), a16);
    EXPECT_EQ(registry::GetObject("Autocad.Application.15"), a15);
    try {
        // An unregistered ProgID raises error number 429, with the ProgID in its message.
        registry::GetObject("Autocad.Application.17");
        FAIL() << "attached to nothing";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 429);
        EXPECT_NE(std::string(e.what()).find("Autocad.Application.17"), std::string::npos);
    }
    registry::Unregister("Autocad.Application.16");
    EXPECT_THROW(registry::GetObject("Autocad.Application.16"), Error);
    EXPECT_EQ(registry::GetObject("AutoCAD.Application"), a16);
    registry::Clear();
    EXPECT_THROW(registry::GetObject("AutoCAD.Application"), Error);
}

TEST(Application, DocumentVersionVisibleAndZoom) {
    auto app = std::make_shared<Application>();
    // A new application has no document to return.
    EXPECT_THROW(app->ActiveDocument(), Error);
    EXPECT_EQ(app->Version().substr(0, 2), "16");
    auto doc = std::make_shared<Document>();
    // A document starts unattached; ActiveDocument links it back to the application through a raw
    // pointer.
    EXPECT_EQ(doc->Application(), nullptr);
    app->ActiveDocument(doc);
    EXPECT_EQ(app->ActiveDocument(), doc);
    EXPECT_EQ(doc->Application(), app.get());
    int zooms = 0, regens = 0;
    app->onZoomAll = [&] { ++zooms; };
    app->onRegen = [&] { ++regens; };
    app->ZoomAll();
    // Regen calls onRegen for either argument, so there are two regenerations against one zoom.
    doc->Regen(1);
    doc->Regen(0);
    EXPECT_EQ(zooms, 1);
    // zoomAllRequests counts ZoomAll calls apart from the callback.
    EXPECT_EQ(app->zoomAllRequests, 1);
    EXPECT_EQ(regens, 2);
    app->Visible(true);
    EXPECT_TRUE(app->Visible());
}

TEST(Utility, PicksAreServedByThePickServiceAndCancelRaises) {
    auto app = std::make_shared<Application>();
    auto doc = std::make_shared<Document>();
    app->ActiveDocument(doc);
    EntityPtr picked;
    Point at;
    // With no pick service set, picking throws.
    EXPECT_THROW(doc->Utility().GetEntity(picked, at, "Designe"), Error);  // nobody serves picks
    acadtest::ScriptedPicks picks;
    // The service is held by pointer; picks lives on this test's stack.
    app->SetPickService(&picks);
    auto pl = doc->ModelSpace().AddLightWeightPolyline({0, 0, 10, 0, 10, 10});
    // The scripted entity and point come back through GetEntity's output arguments, and the prompt
    // reaches the service unchanged.
    picks.nextEntity = PickedEntity{pl, {5, 0, 0}};
    doc->Utility().GetEntity(picked, at, "Designe la polilinea");
    EXPECT_EQ(picked, pl);
    EXPECT_EQ(at.x, 5);
    EXPECT_EQ(picks.lastPrompt, "Designe la polilinea");
    // An empty optional stands for a cancelled pick, and GetEntity and GetPoint then throw.
    picks.nextEntity.reset();
    EXPECT_THROW(doc->Utility().GetEntity(picked, at, "x"), Error);
    picks.nextPoint = Point{1, 2, 0};
    EXPECT_EQ(doc->Utility().GetPoint("Punto").y, 2);
    picks.nextPoint.reset();
    EXPECT_THROW(doc->Utility().GetPoint("Punto"), Error);
}

TEST(Document, RevisionAndSavedFollowChanges) {
    Document d;
    // A new document counts as saved.
    EXPECT_TRUE(d.Saved());
    unsigned long r = d.Revision();
    auto l = d.ModelSpace().AddLine({0, 0, 0}, {1, 0, 0});
    EXPECT_GT(d.Revision(), r);
    EXPECT_FALSE(d.Saved());
    r = d.Revision();
    // A property edit advances the revision too, not only adding entities.
    l->Color(1);
    EXPECT_GT(d.Revision(), r);
    Point mn, mx;
    // Extents returns true and fills the bounds only when something is drawn; the empty document
    // returns false.
    ASSERT_TRUE(d.Extents(mn, mx));
    EXPECT_EQ(mx.x, 1);
    Document empty;
    EXPECT_FALSE(empty.Extents(mn, mx));
}

// Setting a polyline closed or open as it already is changes nothing: a
// drawing just opened or saved stays saved (the outline pick sets its
// polyline closed). Setting it otherwise is a change.
TEST(Document, ClosingAPolylineAlreadyClosedIsNoChange) {
    const std::string ruta = acadtest::scratchDir() + "/cerrada.dxf";
    // Covers all eight combinations of polyline kind, starting state and requested state.
    for (const bool ligera : {true, false}) {
        for (const bool cerrada : {true, false}) {
            for (const bool pedido : {true, false}) {
                SCOPED_TRACE(std::string(ligera ? "lightweight" : "2D") + (cerrada ? " closed" : " open") +
                             " set " + (pedido ? "closed" : "open"));
                Document d;
                std::shared_ptr<PolylineBase> pl;
                if (ligera)
                    pl = d.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0, 10, 10});
                else
                    pl = d.ModelSpace().AddPolyline({0, 0, 0, 10, 0, 0, 10, 10, 0});
                pl->Closed(cerrada);
                // SaveAs marks the document saved, which gives a clean baseline before the second
                // Closed.
                d.SaveAs(ruta);
                ASSERT_TRUE(d.Saved());
                const unsigned long r = d.Revision();
                pl->Closed(pedido);
                EXPECT_EQ(pl->Closed(), pedido);
                // Saved stays true and the revision stays unchanged exactly when the requested
                // state matches the current one.
                EXPECT_EQ(d.Saved(), pedido == cerrada);
                EXPECT_EQ(d.Revision() == r, pedido == cerrada);
            }
        }
    }
}

TEST(Tables, LinetypeFilesOfOtherSources) {
    std::string dir = acadtest::scratchDir();
    // The file mixes a comment line, a description with a trailing remark after ';', a pattern
    // with a bracketed text element, a definition with no pattern line, and a last definition that
    // ends the file.
    acadtest::writeText(dir + "/propios.lin",
                        ";; a comment line\n"
                        "*EJE_GRUESO, Eje grueso ____ . ____ ; trailing remark\n"
                        "A, 20, -5, 0, -5\n"
                        "*CON_TEXTO,Con texto ---GAS---\n"
                        "A,12.7,-5.08,[\"GAS\",STANDARD,S=2.54,R=0.0,X=-2.54,Y=-1.27],-6.35\n"
                        "*SIN_PATRON,definition without a pattern line\n"
                        "*ULTIMO,last\n"
                        "A,1,-1\n");
    Document d;
    struct Case {
        const char* name;
        std::vector<double> pattern;
        const char* description;
    };
    // The remark is dropped and the space after the comma trimmed from the description. The
    // bracketed text element is left out of the pattern, which keeps its three numbers.
    const Case cases[] = {
        {"eje_grueso", {20, -5, 0, -5}, "Eje grueso ____ . ____"},
        {"CON_TEXTO", {12.7, -5.08, -6.35}, "Con texto ---GAS---"},
        {"ultimo", {1, -1}, "last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each name is loaded on its own from the same file, in the case written in its case.
        d.Linetypes().Load(c.name, dir + "/propios.lin");
        auto lt = d.Linetypes().Item(c.name);
        EXPECT_EQ(lt->Pattern(), c.pattern);
        EXPECT_EQ(lt->Description(), c.description);
    }
    d.Linetypes().Load("SIN_PATRON", dir + "/propios.lin");  // a continuous line
    // A definition without a pattern line loads with an empty pattern.
    EXPECT_TRUE(d.Linetypes().Item("sin_patron")->Pattern().empty());
    // scratchDir leaves its folder behind, so it is removed here.
    std::system(("rm -rf '" + dir + "'").c_str());
}

// A linetype file named without a folder is the program's own, whatever
// lies in the folder the program happens to run in.
TEST(Tables, LinetypeFileIsNeverTakenFromTheCurrentFolder) {
    std::string dir = acadtest::scratchDir();
    // Plants a file of the same name in the folder the test moves into; its first pattern element
    // is 99, which the program's own file is expected not to have.
    acadtest::writeText(dir + "/acadiso.lin", "*TRAZO_Y_PUNTO,planted\nA,99,-1\n");
    // getcwd with a null buffer allocates the path, which is freed once the test has returned to
    // it.
    char* before = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    Document d;
    d.Linetypes().Load("TRAZO_Y_PUNTO", "acadiso.lin");
    // The old folder is restored before any check, so later tests run where they started.
    ASSERT_EQ(::chdir(before), 0);
    std::free(before);
    // A first element other than 99 means the definition came from the program's resource folder,
    // not from the planted file.
    EXPECT_NE(d.Linetypes().Item("TRAZO_Y_PUNTO")->Pattern().front(), 99);
    std::system(("rm -rf '" + dir + "'").c_str());
}
