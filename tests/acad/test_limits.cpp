// The drawing's limits, kept alike by the setters, the writer and the reader:
// what is refused where it is set leaves the drawing as it was, and still
// saved; a drawing at a limit saves and opens again; one beyond it is refused
// before anything is written over the old file, or never let in.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/acad/acad.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/io/dxf_scan.h"
#include "platform/acad/limits.h"
#include "platform/acad/state.h"
#include "tests/acad/test_support.h"

using namespace acad;

namespace {

constexpr double C = limits::kLargestCoordinate;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class Limits : public ::testing::Test {
protected:
    void SetUp() override { dir = acadtest::scratchDir(); }
    void TearDown() override {
        if (!HasFailure()) std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Saves D as NAME and opens it again; the reopened drawing's bytes.
    std::string saveAndOpen(Document& d, const std::string& name) {
        d.SaveAs(path(name));
        Document back;
        back.Open(path(name));
        return dxf::write(back);
    }
    // What D reads as when it fails to open, its message.
    std::string refusalOf(const std::string& name, const std::string& text) {
        acadtest::writeText(path(name), text);
        Document d;
        d.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
        try {
            d.Open(path(name));
        } catch (const Error& e) {
            EXPECT_EQ(d.ModelSpace().Count(), 1);
            return e.what();
        }
        return "";
    }
    std::string dir;
};

const std::string kHead = "0\nSECTION\n2\nENTITIES\n";
const std::string kTail = "0\nENDSEC\n0\nEOF\n";

// A drawing with one entity of each kind the setters reach.
struct Drawn {
    std::shared_ptr<Line> line;
    std::shared_ptr<Arc> arc;
    std::shared_ptr<Circle> circle;
    std::shared_ptr<Ray> ray;
    std::shared_ptr<Text> text;
    std::shared_ptr<LWPolyline> lw;
    std::shared_ptr<Polyline> pl;
    std::shared_ptr<Hatch> hatch;
    std::shared_ptr<DimRotated> dim;
    // At the edge of the limits: a point, a circle reaching to twice them,
    // a right-aligned text of the largest height.
    std::shared_ptr<Line> far;
    std::shared_ptr<Circle> wide;
    std::shared_ptr<Text> big;
};
Drawn drawAll(Document& d) {
    auto& ms = d.ModelSpace();
    Drawn o;
    o.line = ms.AddLine({0, 0, 0}, {100, 0, 0});
    o.arc = ms.AddArc({0, 0, 0}, 10, 0, 1);
    o.circle = ms.AddCircle({5, 5, 0}, 3);
    o.ray = ms.AddRay({0, 0, 0}, {1, 1, 0});
    o.text = ms.AddText("EJE", {0, 0, 0}, 2.5);
    o.lw = ms.AddLightWeightPolyline({0, 0, 10, 0, 10, 10});
    o.pl = ms.AddPolyline({0, 0, 0, 10, 0, 0, 10, 10, 0});
    o.hatch = ms.AddHatch(1, "SOLID", false);
    o.dim = ms.AddDimRotated({0, 0, 0}, {100, 0, 0}, {0, 20, 0}, 0);
    o.far = ms.AddLine({C, C, 0}, {C, C, 0});
    o.wide = ms.AddCircle({0.9 * C, 0, 0}, 0.9 * C);
    o.big = ms.AddText(std::string(1000, 'x'), {0, 0, 0}, C);
    o.big->Alignment(acAlignmentRight);
    return o;
}

struct Refused {
    const char* name;
    std::function<void(Document&, Drawn&)> call;
};

// Every value a drawing file cannot hold, or that would take what is worked
// out from it beyond that, is refused by the call that brings it: the drawing
// keeps every byte it had, and saves and opens as before.
TEST_F(Limits, WhatCannotBeSavedNeverEntersTheDrawing) {
    const std::string tooLong(limits::kLongestLine + 1, 'x');
    const std::vector<Refused> cases = {
        // A text height of 1e-300 gave axis lines a scale of 500 / height.
        {"LinetypeScaleOfTinyTextHeight", [](Document&, Drawn& o) { o.line->LinetypeScale(500 / 1e-300); }},
        {"LinetypeScaleNaN", [](Document&, Drawn& o) { o.line->LinetypeScale(kNaN); }},
        {"LinetypeScaleZero", [](Document&, Drawn& o) { o.line->LinetypeScale(0); }},
        {"LineStartInfinite",
         [](Document&, Drawn& o) {
             o.line->StartPoint({kInf, 0, 0});
         }},
        {"LineEndBeyond",
         [](Document&, Drawn& o) {
             o.line->EndPoint({0, 2 * C, 0});
         }},
        {"ArcCentreNaN",
         [](Document&, Drawn& o) {
             o.arc->Center({kNaN, 0, 0});
         }},
        {"ArcRadiusBeyond", [](Document&, Drawn& o) { o.arc->Radius(2 * C); }},
        {"ArcStartNaN", [](Document&, Drawn& o) { o.arc->StartAngle(kNaN); }},
        {"CircleCentreBeyond",
         [](Document&, Drawn& o) {
             o.circle->Center({0, 0, -2 * C});
         }},
        {"CircleRadiusInfinite", [](Document&, Drawn& o) { o.circle->Radius(kInf); }},
        {"RayBaseNaN",
         [](Document&, Drawn& o) {
             o.ray->BasePoint({0, kNaN, 0});
         }},
        {"TextHeightBeyond", [](Document&, Drawn& o) { o.text->Height(2 * C); }},
        {"TextWidthBeyond", [](Document&, Drawn& o) { o.text->ScaleFactor(2 * C); }},
        {"TextRotationNaN", [](Document&, Drawn& o) { o.text->Rotation(kNaN); }},
        {"TextInsertionBeyond",
         [](Document&, Drawn& o) {
             o.text->InsertionPoint({2 * C, 0, 0});
         }},
        {"TextStringTooLong", [tooLong](Document&, Drawn& o) { o.text->TextString(tooLong); }},
        // Escaped, each of these takes seven bytes in the file.
        {"TextStringEscapedTooLong",
         [](Document&, Drawn& o) {
             std::string s;
             for (int i = 0; i < 200'000; ++i) s += "\xE4\xB8\xAD";
             o.text->TextString(s);
         }},
        // Beyond U+FFFF, each of these takes two escapes, fourteen bytes:
        // one more than fit.
        {"TextStringOfSurrogatePairsTooLong",
         [](Document&, Drawn& o) {
             std::string s;
             for (size_t i = 0; i <= limits::kLongestLine / 14; ++i) s += "\xF0\x9F\x98\x80";
             o.text->TextString(s);
         }},
        // Right-aligned, the insertion point is worked out from the text's
        // length: beyond the limits for a long text of the largest height.
        {"TextAlignedStartBeyond",
         [](Document&, Drawn& o) {
             o.big->TextAlignmentPoint({0, 0, 0});
         }},
        {"BulgeBeyond", [](Document&, Drawn& o) { o.lw->SetBulge(0, 2 * C); }},
        {"WidthBeyond", [](Document&, Drawn& o) { o.pl->SetWidth(0, 0, 2 * C); }},
        {"ConstantWidthNaN", [](Document&, Drawn& o) { o.lw->ConstantWidth(kNaN); }},
        {"CoordinatesNaN",
         [](Document&, Drawn& o) {
             o.pl->Coordinates({0, 0, 0, kNaN, 0, 0});
         }},
        {"CoordinatesBeyond",
         [](Document&, Drawn& o) {
             o.lw->Coordinates({0, 0, 2 * C, 0});
         }},
        {"TooManyVertices",
         [](Document&, Drawn& o) { o.lw->Coordinates(DoubleList(2 * (limits::kMostVertices + 1), 1.0)); }},
        {"AddPolylineTooManyVertices",
         [](Document& d, Drawn&) {
             d.ModelSpace().AddPolyline(DoubleList(3 * (limits::kMostVertices + 1), 1.0));
         }},
        {"AddLineBeyond",
         [](Document& d, Drawn&) {
             d.ModelSpace().AddLine({0, 0, 0}, {1.5 * C, 0, 0});
         }},
        {"AddArcRadiusBeyond",
         [](Document& d, Drawn&) {
             d.ModelSpace().AddArc({0, 0, 0}, 2 * C, 0, 1);
         }},
        {"AddTextTooLong",
         [tooLong](Document& d, Drawn&) {
             d.ModelSpace().AddText(tooLong, {0, 0, 0}, 1);
         }},
        // A reference's scales, each beyond the largest coordinate.
        {"InsertBlockXScaleBeyond",
         [](Document& d, Drawn&) {
             d.ModelSpace().InsertBlock({0, 0, 0}, "\\pgrua1.dwg", 2 * C, 1, 1, 0);
         }},
        {"InsertBlockYScaleBeyond",
         [](Document& d, Drawn&) {
             d.ModelSpace().InsertBlock({0, 0, 0}, "\\pgrua1.dwg", 1, -2 * C, 1, 0);
         }},
        {"InsertBlockZScaleBeyond",
         [](Document& d, Drawn&) {
             d.ModelSpace().InsertBlock({0, 0, 0}, "\\pgrua1.dwg", 1, 1, 2 * C, 0);
         }},
        {"AddDimRotatedAngleBeyond",
         [](Document& d, Drawn&) {
             d.ModelSpace().AddDimRotated({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1e300);
         }},
        // The dimension line's ends lie beyond the limits, its points not.
        {"AddDimAlignedLineBeyond",
         [](Document& d, Drawn&) {
             d.ModelSpace().AddDimAligned({-C, -C, 0}, {C, C, 0}, {C, -C, 0});
         }},
        {"DimensionOverrideTooLong", [tooLong](Document&, Drawn& o) { o.dim->TextOverride(tooLong); }},
        // The ends of an arc at the edge of the limits lie beyond them.
        {"HatchLoopBeyond", [](Document&, Drawn& o) { o.hatch->AppendOuterLoop({o.wide}); }},
        {"MoveBeyond",
         [](Document&, Drawn& o) {
             o.line->Move({0, 0, 0}, {1.5 * C, 0, 0});
         }},
        {"MoveNaN",
         [](Document&, Drawn& o) {
             o.circle->Move({0, 0, 0}, {kNaN, 0, 0});
         }},
        {"RotateNaN",
         [](Document&, Drawn& o) {
             o.pl->Rotate({0, 0, 0}, kNaN);
         }},
        {"RotateBeyond",
         [](Document&, Drawn& o) {
             o.far->Rotate({0, 0, 0}, 0.7);
         }},
        {"MirrorBeyond",
         [](Document&, Drawn& o) {
             o.dim->Mirror({0.6 * C, 0, 0}, {0.6 * C, 1, 0});
         }},
        {"VariableBeyond", [](Document& d, Drawn&) { d.SetVariable("DIMSCALE", 2 * C); }},
        {"VariableInfinite", [](Document& d, Drawn&) { d.SetVariable("LTSCALE", kInf); }},
        {"StyleHeightBeyond", [](Document& d, Drawn&) { d.ActiveTextStyle()->Height(2 * C); }},
        {"StyleWidthNaN", [](Document& d, Drawn&) { d.ActiveTextStyle()->Width(kNaN); }},
    };
    auto fixture = [](Document& d) {
        Drawn o = drawAll(d);
        o.hatch->AppendOuterLoop({o.circle});
        return o;
    };
    Document untouched;
    fixture(untouched);
    const std::string reopened = saveAndOpen(untouched, "sin_tocar.dxf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        Drawn o = fixture(d);
        const std::string before = dxf::write(d);
        EXPECT_THROW(c.call(d, o), Error);
        EXPECT_TRUE(dxf::write(d) == before);
        EXPECT_TRUE(saveAndOpen(d, std::string(c.name) + ".dxf") == reopened);
    }
}

// The largest values the setters take save and open as they are.
TEST_F(Limits, ValuesAtTheLimitsSaveAndOpen) {
    Document d;
    auto& ms = d.ModelSpace();
    auto l = ms.AddLine({-C, -C, -C}, {C, C, C});
    l->LinetypeScale(C);
    ms.AddCircle({C, -C, 0}, C);
    ms.AddArc({-C, C, 0}, C, 1e100, -1e100);
    auto t = ms.AddText(std::string(limits::kLongestLine, 'x'), {C, C, 0}, C);
    t->ScaleFactor(C);
    // As many characters beyond U+FFFF as fit, two escapes each.
    std::string faces;
    for (size_t i = 0; i < limits::kLongestLine / 14; ++i) faces += "\xF0\x9F\x98\x80";
    ms.AddText(faces, {0, 0, 0}, 1);
    auto p = ms.AddLightWeightPolyline({-C, C, C, -C});
    p->SetBulge(0, C);
    p->SetWidth(1, C, 0);
    ms.AddDimAligned({-C, 0, 0}, {C, 0, 0}, {0, C, 0});
    ms.AddDimRotated({-C, -C, 0}, {C, -C, 0}, {0, C, 0}, 0);
    d.SetVariable("DIMSCALE", C);
    d.SetVariable("DIMTXT", C);
    const std::string p1 = path("limites.dxf");
    d.SaveAs(p1);
    Document back;
    back.Open(p1);
    EXPECT_EQ(back.ModelSpace().Count(), d.ModelSpace().Count());
    bool facesBack = false;
    for (const EntityPtr& e : back.ModelSpace())
        if (auto text = std::dynamic_pointer_cast<Text>(e))
            facesBack = facesBack || text->TextString() == faces;
    EXPECT_TRUE(facesBack);
    EXPECT_TRUE(saveAndOpen(back, "otra_vez.dxf") == dxf::write(back));
    EXPECT_EQ(acadtest::auditDxf(p1), "");
}

// Polylines of the most vertices a file holds, their widths and bulges
// written with each, save and open; a vertex more is never let in.
TEST_F(Limits, PolylinesOfTheMostVerticesSaveAndOpen) {
    const size_t n = limits::kMostVertices;
    Document d;
    DoubleList xy(2 * n), xyz(3 * n);
    for (size_t i = 0; i < n; ++i) {
        xy[2 * i] = xyz[3 * i] = static_cast<double>(i);
        xy[2 * i + 1] = xyz[3 * i + 1] = static_cast<double>(i % 7);
    }
    auto lw = d.ModelSpace().AddLightWeightPolyline(xy);
    auto pl = d.ModelSpace().AddPolyline(xyz);
    for (int i = 0; i < static_cast<int>(n); i += 1) {
        lw->SetBulge(i, 0.25);
        lw->SetWidth(i, 1, 2);
    }
    pl->SetWidth(0, 1, 2);
    d.SaveAs(path("vertices.dxf"));
    Document back;
    ASSERT_NO_THROW(back.Open(path("vertices.dxf")));
    ASSERT_EQ(back.ModelSpace().Count(), 2);
    auto lw2 = std::dynamic_pointer_cast<LWPolyline>(back.ModelSpace().Item(0));
    auto pl2 = std::dynamic_pointer_cast<Polyline>(back.ModelSpace().Item(1));
    ASSERT_TRUE(lw2 && pl2);
    EXPECT_EQ(lw2->NumberOfVertices(), static_cast<int>(n));
    EXPECT_EQ(pl2->NumberOfVertices(), static_cast<int>(n));
    EXPECT_EQ(lw2->GetBulge(static_cast<int>(n) - 1), 0.25);

    DoubleList more = xy;
    more.push_back(0);
    more.push_back(0);
    EXPECT_THROW(lw->Coordinates(more), Error);
    EXPECT_EQ(lw->NumberOfVertices(), static_cast<int>(n));
}

// A hatch of the most loops a file holds saves and opens; a loop more is
// never let in.
TEST_F(Limits, HatchOfTheMostLoopsSavesAndOpens) {
    Document d;
    auto h = d.ModelSpace().AddHatch(1, "SOLID", false);
    const auto circle = d.ModelSpace().AddCircle({0, 0, 0}, 1);
    for (size_t i = 0; i < limits::kMostLoops; ++i) h->AppendOuterLoop({circle});
    EXPECT_THROW(h->AppendOuterLoop({circle}), Error);
    EXPECT_EQ(h->NumberOfLoops(), static_cast<int>(limits::kMostLoops));
    d.SaveAs(path("contornos.dxf"));
    Document back;
    ASSERT_NO_THROW(back.Open(path("contornos.dxf")));
    auto h2 = std::dynamic_pointer_cast<Hatch>(back.ModelSpace().Item(0));
    ASSERT_TRUE(h2);
    EXPECT_EQ(h2->NumberOfLoops(), static_cast<int>(limits::kMostLoops));
}

// 100,000 dimensions, each with its picture block, save and open.
TEST_F(Limits, AHundredThousandDimensionsSaveAndOpen) {
    Document d;
    for (int i = 0; i < 100'000; ++i)
        d.ModelSpace().AddDimAligned({0, i * 10.0, 0}, {100, i * 10.0, 0}, {50, i * 10.0 + 5, 0});
    d.SaveAs(path("cotas.dxf"));
    Document back;
    ASSERT_NO_THROW(back.Open(path("cotas.dxf")));
    EXPECT_EQ(back.ModelSpace().Count(), 100'000);
}

// Layers, linetypes and styles together: as many as a file holds save and
// open; one more is refused where it would be added, and a file naming more
// layers on its entities than that is refused on opening.
TEST_F(Limits, TableRecordsUpToTheLimit) {
    Document d;
    const auto& s = d.state();
    size_t have = s.layers.size() + s.linetypes.size() + s.textStyles.size() + s.dimStyles.size();
    for (size_t i = 0; have < limits::kMostTableRecords; ++i, ++have)
        d.Layers().Add("capa" + std::to_string(i));
    EXPECT_THROW(d.Layers().Add("una_mas"), Error);
    EXPECT_THROW(d.TextStyles().Add("uno_mas"), Error);
    EXPECT_NO_THROW(d.Layers().Add("capa0"));  // one that exists is given back
    d.SaveAs(path("capas.dxf"));
    Document back;
    ASSERT_NO_THROW(back.Open(path("capas.dxf")));
    EXPECT_EQ(back.Layers().Count(), d.Layers().Count());

    std::string text = kHead;
    for (size_t i = 0; i <= limits::kMostTableRecords; ++i)
        text += "0\nPOINT\n8\nL" + std::to_string(i) + "\n10\n0\n20\n0\n";
    EXPECT_NE(refusalOf("muchas_capas.dxf", text + kTail).find("demasiadas entradas de tabla"),
              std::string::npos);
}

// References standing for as many entities as a file may expand to save and
// open; one entity more is refused on saving, and the old file stays.
TEST_F(Limits, ExpansionUpToTheLimitSavesAndBeyondItIsRefusedOnSaving) {
    // A: 1,000 lines; B: 1,000 references to A, a million lines.
    std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n70\n0\n10\n0\n20\n0\n30\n0\n";
    for (int i = 0; i < 1000; ++i)
        text += "0\nLINE\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n11\n" + std::to_string(i) + "\n21\n1\n";
    text += "0\nENDBLK\n0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n";
    for (int i = 0; i < 1000; ++i) text += "0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n" + std::to_string(i) + "\n";
    text += "0\nENDBLK\n0\nENDSEC\n" + kHead + kTail;
    acadtest::writeText(path("bloques.dxf"), text);
    Document d;
    d.Open(path("bloques.dxf"));
    // Twenty references to B: 20 + 20 × (1,000,000 - 1) = the limit.
    for (int i = 0; i < 20; ++i) d.ModelSpace().InsertBlock({i * 2000.0, 0, 0}, "B", 1, 1, 1, 0);
    const std::string saved = path("al_limite.dxf");
    d.SaveAs(saved);
    Document back;
    ASSERT_NO_THROW(back.Open(saved));
    EXPECT_EQ(back.ModelSpace().Count(), 20);

    const std::string before = acadtest::readText(saved);
    d.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
    try {
        d.SaveAs(saved);
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("anidan demasiadas entidades"), std::string::npos) << e.what();
    }
    EXPECT_EQ(acadtest::readText(saved), before);
    EXPECT_EQ(d.FullName(), saved);  // the name it had, no save marked
    EXPECT_FALSE(d.Saved());
}

// A chain of blocks, each referring to the next, LEVELS deep.
std::string chain(int levels) {
    std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nN" + std::to_string(levels) +
                       "\n70\n0\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n";
    for (int i = levels - 1; i >= 1; --i)
        text += "0\nBLOCK\n2\nN" + std::to_string(i) + "\n70\n0\n10\n0\n20\n0\n0\nINSERT\n2\nN" +
                std::to_string(i + 1) + "\n10\n0\n20\n0\n0\nENDBLK\n";
    return text + "0\nENDSEC\n";
}

// Nesting: as deep as the limit opens and saves; deeper is refused for what
// it is, not as a block containing itself; deeper in blocks no reference
// opens refuses nothing; and a drawing that would nest deeper through a
// block drawing brought in is refused on saving.
TEST_F(Limits, NestingDepth) {
    const int deepest = static_cast<int>(limits::kDeepestNesting);
    const std::string top = "0\nINSERT\n2\nN1\n10\n0\n20\n0\n";
    acadtest::writeText(path("hondo.dxf"), chain(deepest) + kHead + top + kTail);
    Document d;
    ASSERT_NO_THROW(d.Open(path("hondo.dxf")));
    EXPECT_EQ(saveAndOpen(d, "hondo2.dxf"), dxf::write(d));

    const std::string deeper = refusalOf("mas_hondo.dxf", chain(deepest + 1) + kHead + top + kTail);
    EXPECT_NE(deeper.find("más de 64 niveles"), std::string::npos) << deeper;
    EXPECT_EQ(deeper.find("se contiene a sí mismo"), std::string::npos) << deeper;

    acadtest::writeText(path("sin_usar.dxf"),
                        chain(200) + kHead + "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n" + kTail);
    Document unused;
    ASSERT_NO_THROW(unused.Open(path("sin_usar.dxf")));
    EXPECT_EQ(saveAndOpen(unused, "sin_usar2.dxf"), dxf::write(unused));

    // Brought in as a block, the chain is one level deeper.
    Document host;
    host.ModelSpace().AddLine({0, 0, 0}, {1, 0, 0});
    host.SaveAs(path("anfitrion.dxf"));
    const std::string before = acadtest::readText(path("anfitrion.dxf"));
    host.ModelSpace().InsertBlock({0, 0, 0}, path("hondo.dxf"), 1, 1, 1, 0);
    try {
        host.SaveAs(path("anfitrion.dxf"));
        ADD_FAILURE() << "saved";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("más de 64 niveles"), std::string::npos) << e.what();
    }
    EXPECT_EQ(acadtest::readText(path("anfitrion.dxf")), before);
}

// Array references count every copy they make towards the expanded
// entities, at every level, as nested references do: a drawing whose
// arrays make more is refused; one within the limit opens and saves, its
// references measured copies and all.
TEST_F(Limits, ArrayReferencesCountEveryCopy) {
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    // B0 one line; B1 an array of B0 (INNER); model space an array of B1 (OUTER).
    auto drawing = [&](const std::string& inner, const std::string& outer) {
        return "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB0\n70\n0\n10\n0\n20\n0\n" + line +
               "0\nENDBLK\n0\nBLOCK\n2\nB1\n70\n0\n10\n0\n20\n0\n0\nINSERT\n2\nB0\n10\n0\n20\n0\n" + inner +
               "0\nENDBLK\n0\nENDSEC\n" + kHead + "0\nINSERT\n2\nB1\n10\n0\n20\n0\n" + outer + kTail;
    };
    auto array = [](int columns, int rows) {
        return "70\n" + std::to_string(columns) + "\n71\n" + std::to_string(rows) + "\n44\n2\n45\n2\n";
    };
    struct Case {
        const char* name;
        std::string inner, outer;
        double expanded;  // 0: refused, saying SAYS
        std::string says = {};
    };
    // An array's copies beyond the limit, its block within it: the array is
    // named, with its block and copies; a block beyond it, the block.
    const std::vector<Case> cases = {
        {"TwoLevelsOfAThousandByAThousand", array(1000, 1000), array(1000, 1000), 0,
         "la referencia en matriz hace 1000000 copias (1000 columnas por 1000 filas) del bloque \"B1\", de "
         "1000000 entidades cada una: más de las 20000000 entidades que admite un dibujo"},
        {"InnerArrayBeyond", array(5000, 5000), "", 0, "el bloque \"B1\" anida demasiadas entidades"},
        {"OuterArrayBeyond", "", array(5000, 5000), 0,
         "la referencia en matriz hace 25000000 copias (5000 columnas por 5000 filas) del bloque \"B1\", de "
         "1 "
         "entidad cada una"},
        {"BothWithin", array(100, 100), array(10, 10), 1'000'000},
        {"CountsOfNoneAreOne", array(0, 0), array(0, 7), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = drawing(c.inner, c.outer);
        if (c.expanded == 0) {
            const std::string says = refusalOf(std::string(c.name) + ".dxf", text);
            EXPECT_NE(says.find(c.says), std::string::npos) << says;
            continue;
        }
        acadtest::writeText(path(std::string(c.name) + ".dxf"), text);
        Document d;
        ASSERT_NO_THROW(d.Open(path(std::string(c.name) + ".dxf")));
        auto ref = std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(0));
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->ExpandedCount(), c.expanded);
        EXPECT_EQ(saveAndOpen(d, std::string(c.name) + "_2.dxf"), dxf::write(d));
    }
    // One array of 20,005,000 copies of a block of one line: named by its
    // handle, at its line.
    const std::string head = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nIN\n70\n0\n10\n0\n20\n0\n" + line +
                             "0\nENDBLK\n0\nENDSEC\n" + kHead;
    const std::string says = refusalOf(
        "matriz.dxf", head + "0\nINSERT\n5\n2A\n8\n0\n2\nIN\n10\n0\n20\n0\n" + array(4001, 5000) + kTail);
    const auto insertLine = std::count(head.begin(), head.end(), '\n') + 1;
    EXPECT_NE(
        says.find("(línea " + std::to_string(insertLine) +
                  "): la referencia en matriz de identificador 2A hace 20005000 copias (4001 columnas por "
                  "5000 filas) del bloque \"IN\", de 1 entidad cada una: más de las 20000000 entidades que "
                  "admite un dibujo"),
        std::string::npos)
        << says;
}

// What the writer would refuse, read from a file, is refused on opening with
// the entity or record that holds it named, never found later on saving.
TEST_F(Limits, ValuesBeyondTheLimitsAreRefusedOnOpeningByName) {
    struct Case {
        const char* name;
        std::string text, says;
        std::string why = "fuera de los límites del dibujo";
    };
    std::string han;
    for (int i = 0; i < 200'000; ++i) han += "\xE4\xB8\xAD";
    const std::string utf8Head = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n0\nENDSEC\n";
    const std::vector<Case> cases = {
        {"Coordinate", kHead + "0\nLINE\n5\n2A\n8\n0\n10\n5e99\n20\n0\n11\n1\n21\n1\n" + kTail,
         "la entidad LINE de identificador 2A"},
        {"Radius", kHead + "0\nCIRCLE\n5\nFF\n8\n0\n10\n0\n20\n0\n40\n2e99\n" + kTail,
         "la entidad CIRCLE de identificador FF"},
        {"LinetypeScale", kHead + "0\nLINE\n8\n0\n48\n1e100\n10\n0\n20\n0\n11\n1\n21\n1\n" + kTail,
         "la entidad LINE tiene"},
        {"TextWidth", kHead + "0\nTEXT\n5\n10\n8\n0\n10\n0\n20\n0\n40\n1\n41\n1e100\n1\nA\n" + kTail,
         "la entidad TEXT de identificador 10"},
        {"InsertScale",
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n" + kHead +
             "0\nINSERT\n5\n3\n2\nA\n10\n0\n20\n0\n41\n-3e99\n" + kTail,
         "la entidad INSERT de identificador 3"},
        {"InsertYScale",
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n" + kHead +
             "0\nINSERT\n5\n4\n2\nA\n10\n0\n20\n0\n42\n3e99\n" + kTail,
         "la entidad INSERT de identificador 4"},
        {"InsertZScale",
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n" + kHead +
             "0\nINSERT\n5\n5\n2\nA\n10\n0\n20\n0\n43\n-3e99\n" + kTail,
         "la entidad INSERT de identificador 5"},
        // Escaped on writing, this text would not fit on a line.
        {"EscapedText",
         utf8Head + kHead + "0\nTEXT\n5\n7\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + han + "\n" + kTail,
         "la entidad TEXT de identificador 7", "tiene un texto demasiado largo"},
        {"StyleWidth",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n0\nSTYLE\n2\nANCHO\n70\n0\n40\n0\n41\n1e100\n3\ntxt\n0\n"
         "ENDTAB\n0"
         "\nENDSEC\n" +
             kHead + kTail,
         "el estilo de texto \"ANCHO\""},
        {"LinetypeDashes",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nLARGO\n70\n0\n49\n9e99\n49\n-"
         "9e99\n0\nENDTAB\n0"
         "\nENDSEC\n" +
             kHead + kTail,
         "el tipo de línea \"LARGO\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string says = refusalOf(std::string(c.name) + ".dxf", c.text);
        EXPECT_NE(says.find(c.says), std::string::npos) << says;
        EXPECT_NE(says.find(c.why), std::string::npos) << says;
    }
}

// A text that fits in a UTF-8 drawing but not on a line once written with
// the escapes of the code page a save writes (145,000 "Ω", seven bytes each
// escaped): wherever the drawing keeps it, it is refused on opening, naming
// what holds it and that its text is too long, or kept in a form that saves
// (an object kept as read goes, told; a multiline text is written in
// pieces). Never opened and then refused on every save.
TEST_F(Limits, TextsTooLongOnceEscapedNeverOpenUnsaveable) {
    std::string omega;
    for (int i = 0; i < 145'000; ++i) omega += "\xCE\xA9";
    const std::string utf8Head = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n";
    const std::string head = utf8Head + "0\nENDSEC\n";
    const std::string block =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n2\n10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n";
    const std::string appid =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n0\nAPPID\n2\nOTRO\n70\n0\n0\nENDTAB\n";
    const std::string tables = utf8Head + "0\nENDSEC\n0\nSECTION\n2\nTABLES\n";
    const std::string style = "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n5\n11\n2\nTEXTO\n70\n0\n40\n0\n41\n1\n3\ntxt\n";
    struct Case {
        const char* name;
        std::string text;
        std::string says;  // what the refusal names; empty: opens and saves
    };
    const std::vector<Case> cases = {
        {"Header", utf8Head + "9\n$PROJECTNAME\n1\n" + omega + "\n0\nENDSEC\n" + kHead + kTail,
         "la variable de cabecera $PROJECTNAME"},
        {"Attribute",
         head + block + kHead +
             "0\nINSERT\n5\n2B\n8\n0\n66\n1\n2\nB\n10\n0\n20\n0\n0\nATTRIB\n8\n0\n10\n0\n20\n0\n"
             "40\n1\n1\n" +
             omega + "\n2\nETIQUETA\n70\n0\n0\nSEQEND\n8\n0\n" + kTail,
         "la entidad INSERT de identificador 2B"},
        {"AttributeExtendedData",
         head + block + kHead +
             "0\nINSERT\n5\n2C\n8\n0\n66\n1\n2\nB\n10\n0\n20\n0\n0\nATTRIB\n8\n0\n10\n0\n20\n0\n"
             "40\n1\n1\nA\n2\nETIQUETA\n70\n0\n1001\nOTRO\n1000\n" +
             omega + "\n0\nSEQEND\n8\n0\n" + kTail,
         "la entidad INSERT de identificador 2C"},
        {"ExtendedData",
         head + kHead + "0\nLINE\n5\n2D\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n1001\nOTRO\n1000\n" + omega +
             "\n" + kTail,
         "la entidad LINE de identificador 2D"},
        {"KeptEntityExtendedData",
         head + kHead + "0\nPOINT\n5\n2E\n8\n0\n10\n0\n20\n0\n1001\nOTRO\n1000\n" + omega + "\n" + kTail,
         "la entidad POINT de identificador 2E"},
        {"KeptEntityText",
         head + kHead +
             "0\nTOLERANCE\n5\n2F\n8\n0\n100\nAcDbEntity\n100\nAcDbFcf\n3\nStandard\n10\n0\n20\n0\n1\n" +
             omega + "\n" + kTail,
         "la entidad TOLERANCE de identificador 2F"},
        {"LayerExtendedData",
         utf8Head + "0\nENDSEC\n" + appid +
             "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nmuros\n70\n0\n62\n1\n6\nContinuous\n"
             "1001\nOTRO\n1000\n" +
             omega + "\n0\nENDTAB\n0\nENDSEC\n" + kHead + kTail,
         "el registro de tabla \"muros\""},
        {"HatchPattern",
         head + kHead + "0\nHATCH\n5\n30\n8\n0\n2\n" + omega +
             "\n70\n1\n71\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n3\n10\n0\n20\n0\n10\n1\n20\n0\n10\n0\n20\n1\n"
             "97\n0\n75\n0\n76\n1\n98\n0\n" +
             kTail,
         "la entidad HATCH de identificador 30"},
        {"KeptObject",
         head + kHead + "0\nENDSEC\n" +
             "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n100\nAcDbDictionary\n3\nDATOS\n350\nD\n"
             "0\nXRECORD\n5\nD\n330\nC\n100\nAcDbXrecord\n1\n" +
             omega + "\n0\nENDSEC\n0\nEOF\n",
         ""},
        {"MultilineText", head + kHead + "0\nMTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + omega + "\n" + kTail,
         ""},
        // A complex linetype's text, its style in the drawing.
        {"LinetypeElementText",
         tables + style +
             "0\nENDTAB\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nGAS\n70\n0\n3\nGas\n72\n65\n73\n2\n40\n1\n"
             "49\n0.5\n74\n2\n75\n0\n340\n11\n46\n0.1\n50\n0\n44\n0\n45\n0\n9\n" +
             omega + "\n49\n-0.5\n74\n0\n0\nENDTAB\n0\nENDSEC\n" + kHead + kTail,
         "el tipo de línea \"GAS\""},
        {"ContinuousDescription",
         tables + "0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nContinuous\n70\n0\n3\n" + omega +
             "\n72\n65\n73\n0\n40\n0\n0\nENDTAB\n0\nENDSEC\n" + kHead + kTail,
         "el tipo de línea \"Continuous\""},
        {"StyleFont",
         tables + "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n2\nANCHO\n70\n0\n40\n0\n41\n1\n3\n" + omega +
             "\n0\nENDTAB\n0\nENDSEC\n" + kHead + kTail,
         "el estilo de texto \"ANCHO\""},
        {"StyleBigFont",
         tables + "0\nTABLE\n2\nSTYLE\n0\nSTYLE\n2\nANCHO\n70\n0\n40\n0\n41\n1\n3\ntxt\n4\n" + omega +
             "\n0\nENDTAB\n0\nENDSEC\n" + kHead + kTail,
         "el estilo de texto \"ANCHO\""},
        // A text of the picture of a dimension kept as read, written back
        // with it.
        {"DimensionPictureText",
         head +
             "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\n*D1\n70\n1\n10\n0\n20\n0\n"
             "0\nTEXT\n5\n31\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" +
             omega + "\n0\nENDBLK\n0\nENDSEC\n" + kHead +
             "0\nDIMENSION\n5\n32\n8\n0\n2\n*D1\n70\n4\n10\n0\n20\n0\n15\n5\n25\n0\n40\n0\n" + kTail,
         "la entidad TEXT de identificador 31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string says = refusalOf(std::string(c.name) + ".dxf", c.text);
        if (!c.says.empty()) {
            EXPECT_NE(says.find(c.says), std::string::npos) << says.substr(0, 300);
            EXPECT_NE(says.find("tiene un texto demasiado largo"), std::string::npos) << says.substr(0, 300);
            continue;
        }
        EXPECT_EQ(says, "");
        Document d;
        ASSERT_NO_THROW(d.Open(path(std::string(c.name) + ".dxf")));
        EXPECT_NO_THROW(saveAndOpen(d, std::string(c.name) + "_guardado.dxf"));
    }
}

// A line of a file longer than any a drawing holds is refused naming what
// holds it (a header variable, an entity or the one it reads after it, a
// table record, a block, an object, a section) and what it is: a text, a
// value or a line too long.
TEST_F(Limits, LinesTooLongForAFileNameWhatHoldsThem) {
    const std::string text(limits::kLongestLine + 1, 'x');
    const std::string number = "1" + std::string(limits::kLongestLine, '0');
    const std::string tables =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n0\nAPPID\n2\nOTRO\n70\n0\n0\nENDTAB\n";
    const std::string block = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n70\n2\n10\n0\n20\n0\n";
    const std::string blockEnd = "0\nENDBLK\n0\nENDSEC\n";
    struct Case {
        const char* name;
        std::string text, says;
    };
    const std::vector<Case> cases = {
        {"Header", "0\nSECTION\n2\nHEADER\n9\n$PROJECTNAME\n1\n" + text + "\n0\nENDSEC\n" + kHead + kTail,
         "la variable de cabecera $PROJECTNAME tiene un texto demasiado largo (código 1)"},
        {"Text", kHead + "0\nTEXT\n5\n7\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + text + "\n" + kTail,
         "la entidad TEXT de identificador 7 tiene un texto demasiado largo (código 1)"},
        {"Attribute",
         block + blockEnd + kHead +
             "0\nINSERT\n5\n2B\n8\n0\n66\n1\n2\nB\n10\n0\n20\n0\n0\nATTRIB\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" +
             text + "\n2\nE\n70\n0\n0\nSEQEND\n" + kTail,
         "la entidad INSERT de identificador 2B tiene un texto demasiado largo (código 1)"},
        {"LayerName",
         tables + "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n" + text + "\n0\nENDTAB\n0\nENDSEC\n" + kHead + kTail,
         "la capa tiene un texto demasiado largo (código 2)"},
        {"LayerData",
         tables + "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nmuros\n70\n0\n62\n1\n1001\nOTRO\n1000\n" + text +
             "\n0\nENDTAB\n0\nENDSEC\n" + kHead + kTail,
         "la capa \"muros\" tiene un texto demasiado largo (código 1000)"},
        {"LinetypeDescription",
         tables + "0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nLARGO\n70\n0\n3\n" + text + "\n0\nENDTAB\n0\nENDSEC\n" +
             kHead + kTail,
         "el tipo de línea \"LARGO\" tiene un texto demasiado largo (código 3)"},
        {"BlockDescription", block + "4\n" + text + "\n" + blockEnd + kHead + kTail,
         "el bloque \"B\" tiene un texto demasiado largo (código 4)"},
        {"BlockEntity",
         tables + "0\nENDSEC\n" + block +
             "0\nLINE\n5\n9\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n1001\nOTRO\n1000\n" + text + "\n" + blockEnd +
             kHead + kTail,
         "la entidad LINE de identificador 9 tiene un texto demasiado largo (código 1000)"},
        {"Object",
         kHead +
             "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n3\nDATOS\n350\nD\n0\nXRECORD\n5\nD\n"
             "330\nC\n1\n" +
             text + "\n0\nENDSEC\n0\nEOF\n",
         "el objeto XRECORD de identificador D tiene un texto demasiado largo (código 1)"},
        {"Number", kHead + "0\nLINE\n5\nA\n8\n0\n10\n" + number + "\n20\n0\n11\n1\n21\n1\n" + kTail,
         "la entidad LINE de identificador A tiene un valor demasiado largo (código 10)"},
        {"GroupCode", kHead + "0\nLINE\n5\nB\n8\n0\n" + number + "\n0\n" + kTail,
         "la entidad LINE de identificador B tiene una línea demasiado larga"},
        {"Section", "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n1\n310\n" + number + "\n0\nENDSEC\n" + kHead + kTail,
         "la sección THUMBNAILIMAGE tiene un valor demasiado largo (código 310)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string says = refusalOf(std::string(c.name) + ".dxf", c.text);
        EXPECT_NE(says.find(c.says), std::string::npos) << says;
    }
}

// A text's length is counted as the drawing's own code page writes it: a
// drawing in ANSI_1251 holds 150,000 "Ж" (a byte each there, seven escaped
// in Windows-1252), read or added, and saves and opens them again; 150,000
// "Ω", which its code page has not either, are refused where they come in,
// without a wait. (The one added starts with a letter of one byte: its
// characters of two lie across where the text is cut to be converted.)
TEST_F(Limits, TextsAreCountedInTheDrawingsOwnCodePage) {
    std::string zhe, zheUtf8, omega;
    for (int i = 0; i < 150'000; ++i) {
        zhe += '\xC6';
        zheUtf8 += "Ж";
        omega += "Ω";
    }
    const std::string head =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1251\n0\nENDSEC\n";
    acadtest::writeText(path("1251.dxf"),
                        head + kHead + "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + zhe + "\n" + kTail);
    Document d;
    ASSERT_NO_THROW(d.Open(path("1251.dxf")));
    auto read = std::dynamic_pointer_cast<Text>(d.ModelSpace().Item(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->TextString(), zheUtf8);
    const std::string added = "x" + zheUtf8.substr(2);
    EXPECT_NO_THROW(d.ModelSpace().AddText(added, {0, 10, 0}, 1));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_THROW(d.ModelSpace().AddText(omega, {0, 20, 0}, 1), Error);
    EXPECT_THROW(read->TextString(omega), Error);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count(), 2.0);
    d.SaveAs(path("1251_guardado.dxf"));
    EXPECT_EQ(acadtest::auditDxf(path("1251_guardado.dxf")), "");
    const std::string saved = acadtest::readText(path("1251_guardado.dxf"));
    EXPECT_NE(saved.find("\n  1\n" + zhe + "\n"), std::string::npos);
    EXPECT_NE(saved.find("\n  1\nx" + zhe.substr(1) + "\n"), std::string::npos);
    Document back;
    ASSERT_NO_THROW(back.Open(path("1251_guardado.dxf")));
    ASSERT_EQ(back.ModelSpace().Count(), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(back.ModelSpace().Item(1))->TextString(), added);
    // A drawing in Windows-1252 writes them escaped: too long.
    Document plain;
    EXPECT_THROW(plain.ModelSpace().AddText(zheUtf8, {0, 0, 0}, 1), Error);
}

// Files whose lines end in a carriage return alone open as those ending in
// a line feed do, read whole or chunk by chunk.
TEST_F(Limits, LinesEndingInCarriageReturnsAloneOpen) {
    Document d;
    drawAll(d);
    d.SaveAs(path("lf.dxf"));
    std::string text = acadtest::readText(path("lf.dxf"));
    Document lf;
    lf.Open(path("lf.dxf"));
    const std::string want = dxf::write(lf);
    for (char& c : text)
        if (c == '\n') c = '\r';
    acadtest::writeText(path("cr.dxf"), text);
    Document cr;
    ASSERT_NO_THROW(cr.Open(path("cr.dxf")));
    EXPECT_TRUE(dxf::write(cr) == want);
    Document whole;
    dxf::read(text, whole);
    EXPECT_TRUE(dxf::write(whole) == want);
}

// Files whose lines end in a line feed and then a carriage return open as
// those ending in a line feed do, read whole or chunk by chunk: the return
// that starts each line, and the chunk, is no part of it.
TEST_F(Limits, LinesEndingInALineFeedAndACarriageReturnOpen) {
    Document d;
    drawAll(d);
    for (int i = 0; i < 40'000; ++i) d.ModelSpace().AddLine({0, i * 1.0, 0}, {100, i * 1.0, 0});
    d.SaveAs(path("lf.dxf"));
    const std::string text = acadtest::readText(path("lf.dxf"));
    ASSERT_GT(text.size(), io::Feed::kChunk);  // read in more than one chunk
    Document lf;
    lf.Open(path("lf.dxf"));
    const std::string want = dxf::write(lf);
    std::string lfcr;
    lfcr.reserve(text.size() * 2);
    for (char c : text) {
        lfcr += c;
        if (c == '\n') lfcr += '\r';
    }
    acadtest::writeText(path("lfcr.dxf"), lfcr);
    Document byChunks;
    ASSERT_NO_THROW(byChunks.Open(path("lfcr.dxf")));
    EXPECT_TRUE(dxf::write(byChunks) == want);
    Document whole;
    ASSERT_NO_THROW(dxf::read(lfcr, whole));
    EXPECT_TRUE(dxf::write(whole) == want);
}

}  // namespace
