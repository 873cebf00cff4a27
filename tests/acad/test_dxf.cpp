// Saving and opening drawings, block drawings, and the reader's defences.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/acad/acad.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/state.h"
#include "tests/acad/test_support.h"

using namespace acad;
using acadtest::auditDxf;

namespace {

class Dxf : public ::testing::Test {
protected:
    void SetUp() override { dir = acadtest::scratchDir(); }
    void TearDown() override {
        if (!HasFailure()) std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string saveAudited(Document& d, const std::string& name) {
        std::string p = path(name);
        d.SaveAs(p);
        EXPECT_EQ(auditDxf(p), "") << p;
        return p;
    }
    std::string dir;
};

// A drawing holding every entity kind, as the generators leave it.
void buildEverything(Document& d) {
    d.Linetypes().Load("TRAZO_Y_PUNTO", "acadiso.lin");
    auto ejes = d.Layers().Add("ejes");
    ejes->Color(1);
    ejes->Linetype("TRAZO_Y_PUNTO");
    d.Layers().Add("cotas")->Color(8);
    d.Layers().Add("pórtico")->Color(151);
    auto ts = d.TextStyles().Add("BREXO1");
    ts->fontFile("romans.shx");
    ts->Height(250);
    ts->Width(0.8);
    d.ActiveTextStyle(ts);
    auto ds = d.DimStyles().Add("BREXO");
    d.ActiveDimStyle(ds);
    d.SetVariable("LTSCALE", 25.0);
    d.SetVariable("DIMTXT", 250.0);
    d.SetVariable("DIMASZ", 250.0);
    d.SetVariable("DIMEXO", 200.0);
    d.SetVariable("DIMGAP", 250.0 / 3);
    d.SetVariable("DIMDEC", int16_t(0));
    d.SetVariable("DIMCLRT", int16_t(1));
    d.SetVariable("DIMTXSTY", std::string("BREXO1"));
    ds->CopyFrom(d);

    auto& ms = d.ModelSpace();
    auto axis = ms.AddLine({0, 0, 0}, {60000, 0, 0});
    axis->Layer("ejes");
    axis->Color(3);
    axis->Linetype("Continuous");
    axis->LinetypeScale(2);
    auto outline = ms.AddPolyline({0, 0, 0, 10000, 0, 0, 10000, 5000, 0, 0, 5000, 0, 0, 0, 0});
    outline->Layer("pórtico");
    outline->SetBulge(2, 1);
    outline->SetWidth(0, 20, 40);
    auto lw = ms.AddLightWeightPolyline({100, 100, 200, 100, 200, 300});
    lw->Closed(true);
    lw->SetBulge(1, -0.5);
    ms.AddLightWeightPolyline({0, 0, 50, 50})->ConstantWidth(5);
    ms.AddRay({1, 2, 0}, {2, 4, 0});
    ms.AddArc({500, 500, 0}, 250, 0.25, 4.0)->Layer("cotas");
    ms.AddCircle({-300, 40, 0}, 12.5)->Color(6);
    auto t = ms.AddText("NAVE 1 — Pórtico año € Ω", {100, 200, 0}, 250);
    t->Alignment(acAlignmentRight);
    t->TextAlignmentPoint({5000, 6000, 0});
    t->Rotation(M_PI / 2);
    auto h = ms.AddHatch(0, "SOLID", true);
    h->AppendOuterLoop({outline});
    h->Color(12);
    ms.AddDimAligned({0, 0, 0}, {10000, 0, 0}, {5000, -1000, 0})->Layer("cotas");
    auto rot = ms.AddDimRotated({0, 0, 0}, {10000, 5000, 0}, {-2000, 0, 0}, M_PI / 2);
    rot->TextOverride("<> mm");
    auto g = d.Groups().Add("nave1");
    g->AppendItems({axis, lw});
}

void expectSamePoint(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

// Same kinds, properties and geometry, entity by entity.
void expectSameDrawing(const Document& a, const Document& b) {
    ASSERT_EQ(a.ModelSpace().Count(), b.ModelSpace().Count());
    for (int i = 0; i < a.ModelSpace().Count(); ++i) {
        auto x = a.ModelSpace().Item(i), y = b.ModelSpace().Item(i);
        SCOPED_TRACE(x->ObjectName());
        ASSERT_EQ(x->ObjectName(), y->ObjectName());
        EXPECT_EQ(x->Layer(), y->Layer());
        EXPECT_EQ(x->Color(), y->Color());
        EXPECT_EQ(x->Linetype(), y->Linetype());
        EXPECT_EQ(x->LinetypeScale(), y->LinetypeScale());
        if (auto l = std::dynamic_pointer_cast<Line>(x)) {
            auto m = std::dynamic_pointer_cast<Line>(y);
            expectSamePoint(l->StartPoint(), m->StartPoint());
            expectSamePoint(l->EndPoint(), m->EndPoint());
        } else if (auto p = std::dynamic_pointer_cast<PolylineBase>(x)) {
            auto q = std::dynamic_pointer_cast<PolylineBase>(y);
            ASSERT_EQ(p->NumberOfVertices(), q->NumberOfVertices());
            EXPECT_EQ(p->Closed(), q->Closed());
            for (int k = 0; k < p->NumberOfVertices(); ++k) {
                expectSamePoint(p->Coordinate(k), q->Coordinate(k));
                EXPECT_EQ(p->GetBulge(k), q->GetBulge(k));
                double a0, a1, b0, b1;
                p->GetWidth(k, a0, a1);
                q->GetWidth(k, b0, b1);
                EXPECT_EQ(a0, b0);
                EXPECT_EQ(a1, b1);
            }
        } else if (auto r = std::dynamic_pointer_cast<Ray>(x)) {
            auto s = std::dynamic_pointer_cast<Ray>(y);
            expectSamePoint(r->BasePoint(), s->BasePoint());
            expectSamePoint(r->DirectionVector(), s->DirectionVector());
        } else if (auto c = std::dynamic_pointer_cast<Arc>(x)) {
            auto e = std::dynamic_pointer_cast<Arc>(y);
            expectSamePoint(c->Center(), e->Center());
            EXPECT_NEAR(c->Radius(), e->Radius(), 1e-12);
            EXPECT_NEAR(c->StartAngle(), e->StartAngle(), 1e-12);
            EXPECT_NEAR(c->EndAngle(), e->EndAngle(), 1e-12);
        } else if (auto c = std::dynamic_pointer_cast<Circle>(x)) {
            auto e = std::dynamic_pointer_cast<Circle>(y);
            expectSamePoint(c->Center(), e->Center());
            EXPECT_EQ(c->Radius(), e->Radius());
        } else if (auto t = std::dynamic_pointer_cast<Text>(x)) {
            auto u = std::dynamic_pointer_cast<Text>(y);
            EXPECT_EQ(t->TextString(), u->TextString());
            EXPECT_EQ(t->Height(), u->Height());
            EXPECT_EQ(t->Alignment(), u->Alignment());
            expectSamePoint(t->TextAlignmentPoint(), u->TextAlignmentPoint());
            expectSamePoint(t->InsertionPoint(), u->InsertionPoint());
            EXPECT_NEAR(t->Rotation(), u->Rotation(), 1e-12);
            EXPECT_EQ(t->StyleName(), u->StyleName());
            EXPECT_EQ(t->ScaleFactor(), u->ScaleFactor());
        } else if (auto h = std::dynamic_pointer_cast<Hatch>(x)) {
            auto k = std::dynamic_pointer_cast<Hatch>(y);
            EXPECT_EQ(h->PatternName(), k->PatternName());
            EXPECT_EQ(h->AssociativeHatch(), k->AssociativeHatch());
            ASSERT_EQ(h->NumberOfLoops(), k->NumberOfLoops());
            for (int n = 0; n < h->NumberOfLoops(); ++n) {
                ASSERT_EQ(h->Loop(n).size(), k->Loop(n).size());
                for (size_t v = 0; v < h->Loop(n).size(); ++v) {
                    EXPECT_EQ(h->Loop(n)[v].x, k->Loop(n)[v].x);
                    EXPECT_EQ(h->Loop(n)[v].y, k->Loop(n)[v].y);
                    EXPECT_EQ(h->Loop(n)[v].bulge, k->Loop(n)[v].bulge);
                }
            }
        } else if (auto dm = std::dynamic_pointer_cast<Dimension>(x)) {
            auto dn = std::dynamic_pointer_cast<Dimension>(y);
            EXPECT_NEAR(dm->Measurement(), dn->Measurement(), 1e-9);
            expectSamePoint(dm->ExtLine1Point(), dn->ExtLine1Point());
            expectSamePoint(dm->ExtLine2Point(), dn->ExtLine2Point());
            expectSamePoint(dm->TextPosition(), dn->TextPosition());
            EXPECT_EQ(dm->TextOverride(), dn->TextOverride());
            EXPECT_EQ(dm->StyleName(), dn->StyleName());
            auto ga = dm->Geometry(), gb = dn->Geometry();
            ASSERT_EQ(ga.size(), gb.size());
        } else if (auto br = std::dynamic_pointer_cast<BlockReference>(x)) {
            auto bs = std::dynamic_pointer_cast<BlockReference>(y);
            EXPECT_EQ(br->Name(), bs->Name());
            expectSamePoint(br->InsertionPoint(), bs->InsertionPoint());
            EXPECT_EQ(br->XScaleFactor(), bs->XScaleFactor());
            EXPECT_EQ(br->YScaleFactor(), bs->YScaleFactor());
            EXPECT_NEAR(br->Rotation(), bs->Rotation(), 1e-12);
        }
    }
}

// A drawing of HEADER's variables, the TABLES section's own tables (none
// when empty), and a text and a multiline text that both hold RAW, as the
// file writes it.
std::string textAndMultilineText(const std::string& header, const std::string& tables,
                                 const std::string& raw) {
    return "0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n" +
           (tables.empty() ? std::string() : "0\nSECTION\n2\nTABLES\n" + tables + "0\nENDSEC\n") +
           "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + raw +
           "\n0\nMTEXT\n8\n0\n10\n0\n20\n5\n40\n1\n1\n" + raw + "\n0\nENDSEC\n0\nEOF\n";
}

}  // namespace

TEST_F(Dxf, EveryEntityKindSurvivesSaveAndOpen) {
    Document d;
    buildEverything(d);
    d.ModelSpace().InsertBlock({7000, 2000, 0}, ResourceFolder() + "\\pgrua1.dwg", 1, 1, 1, M_PI / 6);
    d.Layers().Add("blanca")->Color(255);  // the last colour of the index
    std::string p = saveAudited(d, "todo.dxf");
    EXPECT_TRUE(d.Saved());
    EXPECT_EQ(d.FullName(), p);

    Document back;
    back.Open(p);
    expectSameDrawing(d, back);
    EXPECT_EQ(back.Layers().Item("EJES")->Linetype(), "TRAZO_Y_PUNTO");
    EXPECT_EQ(back.Layers().Item("pórtico")->Color(), 151);
    EXPECT_EQ(back.Layers().Item("blanca")->Color(), 255);
    EXPECT_EQ(back.TextStyles().Item("BREXO1")->fontFile(), "romans.shx");
    EXPECT_EQ(back.TextStyles().Item("BREXO1")->Width(), 0.8);
    EXPECT_EQ(back.ActiveTextStyle()->Name(), "BREXO1");
    EXPECT_EQ(back.ActiveDimStyle()->Name(), "BREXO");
    EXPECT_EQ(back.DimStyles().Item("BREXO")->Variables().at("DIMTXT"), Variant(250.0));
    for (const char* v : {"LTSCALE", "DIMTXT", "DIMASZ", "DIMEXO", "DIMGAP", "DIMDEC", "DIMCLRT", "DIMTXSTY"})
        EXPECT_EQ(back.GetVariable(v), d.GetVariable(v)) << v;
    ASSERT_EQ(back.Groups().Count(), 1);
    EXPECT_EQ(back.Groups().Item(0)->Name(), "nave1");
    ASSERT_EQ(back.Groups().Item(0)->Count(), 2);
    EXPECT_EQ(back.Groups().Item(0)->Item(0)->ObjectName(), "AcDbLine");
    // Opened and saved again, the drawing is still sound.
    saveAudited(back, "otra_vez.dxf");
}

// The saved bytes of a reference drawing are pinned: a change to the writer
// that alters its output (on purpose or not) shows here. Regenerate the file
// with BREXO_UPDATE_REFERENCE=1 only for a deliberate change.
TEST_F(Dxf, SavedBytesOfAReferenceDrawingArePinned) {
    Document d;
    buildEverything(d);
    d.ModelSpace().InsertBlock({7000, 2000, 0}, ResourceFolder() + "\\pgrua1.dwg", 1, 1, 1, M_PI / 6);
    std::string p = path("referencia.dxf");
    d.SaveAs(p);
    const std::string golden = BREXO_SOURCE_DIR "/tests/acad/data/referencia.dxf";
    if (std::getenv("BREXO_UPDATE_REFERENCE")) acadtest::writeText(golden, acadtest::readText(p));
    std::string want = acadtest::readText(golden), got = acadtest::readText(p);
    ASSERT_FALSE(want.empty()) << golden;
    if (got != want) {
        size_t at = 0;
        while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
        FAIL() << "saved bytes differ from " << golden << " at byte " << at << ": \""
               << got.substr(at > 40 ? at - 40 : 0, 80) << "\" instead of \""
               << want.substr(at > 40 ? at - 40 : 0, 80) << "\"";
    }
}

// Reals are written as the shortest text that reads back to the same value
// (fixed notation unless scientific is shorter), with a decimal point, never
// "-0". Whole numbers and short decimals take a quicker road than the general
// search: both must give the same text.
TEST(DxfReals, TextIsTheShortestRoundTrip) {
    struct Case {
        double value;
        const char* text;
    };
    for (auto [v, want] : {Case{0.0, "0.0"},
                           {-0.0, "0.0"},
                           {std::nan(""), "0.0"},
                           {std::numeric_limits<double>::infinity(), "0.0"},
                           {7, "7.0"},
                           {-2.25, "-2.25"},
                           {1200, "1200.0"},
                           {30000, "30000.0"},
                           {99999, "99999.0"},
                           {100000, "1e+05"},
                           {-100000, "-1e+05"},
                           {120000, "120000.0"},
                           {123456.5, "123456.5"},
                           {1e9, "1e+09"},
                           {0.001, "0.001"},
                           {0.0001, "1e-04"},
                           {2.5e-5, "2.5e-05"},
                           {1e-7, "1e-07"},
                           {0.1 + 0.2, "0.30000000000000004"},
                           {1e20, "1e+20"}})
        EXPECT_EQ(dxf::realText(v), want) << v;

    // Against the general search itself, over the shapes drawings hold.
    auto reference = [](double v) {
        if (!std::isfinite(v) || v == 0) v = 0;
        char buf[32];
        std::string s(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
        if (s.find_first_of(".e") == std::string::npos) s += ".0";
        return s;
    };
    std::mt19937_64 random(22);
    std::uniform_real_distribution<double> wide(-2e9, 2e9);
    for (int i = 0; i < 200000; ++i) {
        double a = wide(random);
        double scale = std::pow(10.0, i % 10);  // 0 to 9 decimal places
        double shortDecimal = std::round(a / 1e3 * scale) / scale;
        double whole = std::round(a / std::pow(10.0, i % 8)) * std::pow(10.0, i % 4);
        double tiny = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 60) - 100);
        for (double v : {a, shortDecimal, whole, tiny, -tiny, std::nextafter(shortDecimal, 1e300)})
            ASSERT_EQ(dxf::realText(v), reference(v)) << std::hexfloat << v;
    }
    // Values of many digits, whose decimal is worked out in whole numbers:
    // any bits at every binary exponent on both sides of that road's range;
    // powers of two (a nearer neighbour below) and their neighbours; odd
    // multiples of small powers of two, whose scaled value can lie halfway
    // between two shortest candidates; and quotients and roots as drawings
    // compute them.
    for (int i = 0; i < 400000; ++i) {
        const int e2 = static_cast<int>(random() % 68) - 12;
        const double bits = std::ldexp(static_cast<double>((random() >> 11) | (1ULL << 52)), e2 - 52);
        const double power = std::ldexp(1.0, e2);
        const double halfway =
            std::ldexp(static_cast<double>((random() >> 40) | 1), -static_cast<int>(random() % 40));
        const double a = wide(random);
        for (double v : {bits, -bits, power, std::nextafter(power, 0.0), std::nextafter(power, 1e300),
                         halfway, a / 7, std::sqrt(std::fabs(a)), a * std::sin(a), std::hypot(a, 1e3 / 3)})
            ASSERT_EQ(dxf::realText(v), reference(v)) << std::hexfloat << v;
    }
}

// The writer keeps the texts of the reals it wrote last: values written again
// (and others that fall on the same place in what it keeps, and zeros of
// either sign) come out as the first time.
TEST(DxfReals, ValuesWrittenAgainAreWrittenTheSame) {
    Document d;
    std::mt19937_64 random(5);
    std::vector<double> values{0.0, -0.0, 1e-300, 7, -7};
    for (int i = 0; i < 3000; ++i)
        values.push_back(i % 3 ? std::round(std::ldexp(static_cast<double>(random() >> 20), -20) * 1e3) / 1e3
                               : std::ldexp(static_cast<double>(random() >> 11), -40));
    std::vector<std::array<double, 6>> lines;
    for (int i = 0; i < 20000; ++i) {
        std::array<double, 6> l;
        for (double& v : l) v = values[random() % values.size()];
        lines.push_back(l);
        d.ModelSpace().AddLine({l[0], l[1], l[2]}, {l[3], l[4], l[5]});
    }
    const std::string text = dxf::write(d, 1);
    size_t at = text.find("\nENTITIES\n");
    for (const auto& l : lines) {
        at = text.find("\nAcDbLine\n", at);
        ASSERT_NE(at, std::string::npos);
        std::string want = "\nAcDbLine\n";
        const int codes[6] = {10, 20, 30, 11, 21, 31};
        for (int k = 0; k < 6; ++k) {
            char code[8];
            std::snprintf(code, sizeof code, "%3d\n", codes[k]);
            want += code + dxf::realText(l[k]) + "\n";
        }
        ASSERT_EQ(text.compare(at, want.size(), want), 0) << text.substr(at, want.size());
        at += want.size();
    }
}

// The audit must refuse what ezdxf's loader would quietly mend, or a writer
// that forgets handles or the version would pass unnoticed.
TEST_F(Dxf, TheAuditRefusesFilesALoaderWouldMend) {
    Document d;
    d.Layers().Add("ejes");
    d.ModelSpace().AddLine({0, 0, 0}, {1000, 0, 0})->Layer("ejes");
    const std::string sound = acadtest::readText(saveAudited(d, "sano.dxf"));
    std::smatch layer;
    ASSERT_TRUE(std::regex_search(sound, layer, std::regex("  0\nLAYER\n  5\n([0-9A-F]+)\n")));
    const std::regex lineHandle("(  0\nLINE\n)  5\n[0-9A-F]+\n");
    const struct {
        const char* name;
        std::string text;
        const char* report;
    } cases[] = {
        {"minimal file without header or handles",
         "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n"
         "  0\nENDSEC\n  0\nEOF\n",
         "LINE without a handle"},
        {"other version", std::regex_replace(sound, std::regex("AC1015"), "AC1009"), "not 'AC1015'"},
        {"entity without handle", std::regex_replace(sound, lineHandle, "$1"), "LINE without a handle"},
        {"handle used twice", std::regex_replace(sound, lineHandle, "$1  5\n" + layer[1].str() + "\n"),
         "used by LAYER and LINE"},
        {"handle seed too low",
         std::regex_replace(sound, std::regex("\\$HANDSEED\n  5\n[0-9A-F]+\n"), "$$HANDSEED\n  5\n1\n"),
         "not above the highest handle"},
        {"extended data of an application without its record",
         std::regex_replace(sound, std::regex("(  0\nLINE\n(?:(?!  0\n)[^\n]*\n)*)"),
                            "$011001\nNO_REGISTRADA\n1000\nx\n"),
         "LINE names application 'NO_REGISTRADA', which has no APPID record"},
        {"minimal file naming an application without its record",
         "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n10\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nAPPID\n  5\n1\n 70\n1\n"
         "  0\nAPPID\n  5\n2\n  2\nACAD\n 70\n0\n  0\nENDTAB\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n3\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
         "1001\nACAD\n1000\nbien\n1001\nAjena\n1070\n1\n  0\nENDSEC\n  0\nEOF\n",
         "LINE names application 'Ajena'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text, sound);
        const std::string p = path("roto.dxf");
        acadtest::writeText(p, c.text);
        EXPECT_NE(auditDxf(p).find(c.report), std::string::npos) << auditDxf(p);
    }
}

TEST_F(Dxf, TextsKeepTheirAccentsInTheDrawingCodePage) {
    Document d;
    const std::string text = "Pórtico año ÁÉÍÓÚ ñÑ ü € – Ω 日本";
    auto t = d.ModelSpace().AddText(text, {0, 0, 0}, 10);
    d.Layers().Add("cubierta_ñ");
    std::string p = saveAudited(d, "acentos.dxf");
    std::string raw = acadtest::readText(p);
    EXPECT_NE(raw.find("ANSI_1252"), std::string::npos);
    EXPECT_NE(raw.find("P\xF3rtico a\xF1o"), std::string::npos);  // one byte per accented letter
    EXPECT_NE(raw.find("\\U+03A9"), std::string::npos);           // outside the code page
    Document back;
    back.Open(p);
    auto u = std::dynamic_pointer_cast<Text>(back.ModelSpace().Item(0));
    ASSERT_TRUE(u);
    EXPECT_EQ(u->TextString(), text);
    EXPECT_NO_THROW(back.Layers().Item("CUBIERTA_Ñ"));
    // Texts are looked at eight bytes at a time for letters beyond ASCII:
    // one at every place of texts of one to three words and a bit is found.
    for (size_t length = 1; length <= 26; ++length)
        for (size_t at = 0; at < length; ++at) {
            Document one;
            std::string plain(length, 'a'), accented = plain;
            accented.replace(at, 1, "ñ");
            plain[at] = '\xF1';
            one.ModelSpace().AddText(accented, {0, 0, 0}, 1);
            ASSERT_NE(dxf::write(one).find("\n  1\n" + plain + "\n"), std::string::npos)
                << length << " " << at;
        }
}

// Characters beyond U+FFFF (a face, a musical clef, a mathematical letter)
// in a text, a multiline text and a layer's name travel as a DXF reader
// takes them, the two escapes of their UTF-16 surrogate pair, in the
// drawing's code page whichever it is; read back, each pair is the one
// character again. A surrogate alone stays the text it is.
TEST_F(Dxf, CharactersBeyondU0000FFFFTravelAsSurrogatePairs) {
    const std::string face = "\xF0\x9F\x98\x80", clef = "\xF0\x9D\x84\x9E", doubleA = "\xF0\x9D\x94\xB8";
    const std::string pairs = "\\U+D83D\\U+DE00";  // the face's
    struct Case {
        const char* name;
        std::string header, layer;  // LAYER: the text's, as the file writes it
        std::string text;           // as the file writes it
    };
    const Case cases[] = {
        {"UTF-8", "9\n$ACADVER\n1\nAC1021\n", "capa_" + face, "Cara " + face + " " + clef + doubleA},
        {"Windows-1252, escaped", "9\n$ACADVER\n1\nAC1015\n", "capa_" + pairs,
         "Cara " + pairs + " \\u+d834\\u+dd1e\\U+D835\\U+DD38"},
        {"ANSI_1251, escaped", "9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1251\n", "capa_" + pairs,
         "Cara " + pairs + " \\U+D834\\U+DD1E\\U+D835\\U+DD38"},
    };
    const std::string wantText = "Cara " + face + " " + clef + doubleA;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        acadtest::writeText(
            path("planos.dxf"),
            textAndMultilineText(
                c.header, "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n" + c.layer + "\n70\n0\n62\n1\n0\nENDTAB\n",
                c.text));
        Document d;
        ASSERT_NO_THROW(d.Open(path("planos.dxf")));
        ASSERT_EQ(d.ModelSpace().Count(), 2);
        EXPECT_EQ(std::dynamic_pointer_cast<Text>(d.ModelSpace().Item(0))->TextString(), wantText);
        EXPECT_EQ(std::dynamic_pointer_cast<MText>(d.ModelSpace().Item(1))->TextString(), wantText);
        EXPECT_NO_THROW(d.Layers().Item("capa_" + face));
        const std::string bytes = acadtest::readText(saveAudited(d, "planos_guardado.dxf"));
        EXPECT_NE(bytes.find("  2\ncapa_\\U+D83D\\U+DE00\n"), std::string::npos);
        EXPECT_NE(bytes.find("  1\nCara \\U+D83D\\U+DE00 \\U+D834\\U+DD1E\\U+D835\\U+DD38\n  7\n"),
                  std::string::npos);
        EXPECT_EQ(bytes.find("\\U+1F"), std::string::npos);
        Document back;
        ASSERT_NO_THROW(back.Open(path("planos_guardado.dxf")));
        EXPECT_EQ(std::dynamic_pointer_cast<Text>(back.ModelSpace().Item(0))->TextString(), wantText);
        EXPECT_EQ(std::dynamic_pointer_cast<MText>(back.ModelSpace().Item(1))->TextString(), wantText);
        EXPECT_NO_THROW(back.Layers().Item("capa_" + face));
    }
    // A surrogate alone, or the low one first, stands for no character.
    for (const std::string lone : {"\\U+D83D x", "\\U+DE00\\U+D83D", "a\\U+D83D\\U+0041"}) {
        SCOPED_TRACE(lone);
        acadtest::writeText(path("solo.dxf"),
                            "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + lone +
                                "\n0\nENDSEC\n0\nEOF\n");
        Document d;
        ASSERT_NO_THROW(d.Open(path("solo.dxf")));
        const std::string got = std::dynamic_pointer_cast<Text>(d.ModelSpace().Item(0))->TextString();
        EXPECT_EQ(got, lone == "a\\U+D83D\\U+0041" ? std::string("a\\U+D83DA") : lone);
    }
}

// Some writers put a character beyond U+FFFF in one escape of eight digits
// ("\U+0001F600") where we write its surrogate pair: read with four, it was
// a control character and four letters, and a layer or block so named was
// dropped. Read as the one character in a text, a layer's and a block's
// name, it is saved as the pair and read back the same. (No entity lies on
// the layer: the audit refuses a backslash in an entity's layer.)
TEST_F(Dxf, EightDigitEscapesOfAnotherWriterAreOneCharacter) {
    const std::string face = "\xF0\x9F\x98\x80";
    const std::string file =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\ncapa_\\U+0001F600\n70\n0\n62\n1\n"
        "0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nbloque_\\U+0001f600\n70\n0\n10\n0\n20\n0\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\nNave \\U+0001f600 fin\n"
        "0\nINSERT\n8\n0\n2\nbloque_\\U+0001f600\n10\n5\n20\n5\n0\nENDSEC\n";
    auto expectFace = [&](Document& d) {
        ASSERT_EQ(d.ModelSpace().Count(), 2);
        auto text = std::dynamic_pointer_cast<Text>(d.ModelSpace().Item(0));
        auto insert = std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(1));
        ASSERT_TRUE(text && insert);
        EXPECT_EQ(text->TextString(), "Nave " + face + " fin");
        EXPECT_EQ(d.Layers().Item("capa_" + face)->Color(), 1);
        EXPECT_EQ(insert->Name(), "bloque_" + face);
        auto block = findBlock(d, "bloque_" + face);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->entities.size(), 1u);
        EXPECT_TRUE(d.DroppedOnSave().empty()) << d.DroppedOnSaveText();
    };
    // In the drawing's own code page, another one, and in a UTF-8 drawing.
    const struct {
        const char *name, *header;
    } headers[] = {
        {"Windows-1252", "9\n$ACADVER\n1\nAC1015\n"},
        {"ANSI_1251", "9\n$ACADVER\n1\nAC1015\n9\n$DWGCODEPAGE\n3\nANSI_1251\n"},
        {"UTF-8", "9\n$ACADVER\n1\nAC1021\n"},
    };
    for (const auto& h : headers) {
        SCOPED_TRACE(h.name);
        acadtest::writeText(path("cara.dxf"), "0\nSECTION\n2\nHEADER\n" + std::string(h.header) +
                                                  "0\nENDSEC\n" + file + "0\nEOF\n");
        Document d;
        ASSERT_NO_THROW(d.Open(path("cara.dxf")));
        expectFace(d);
        const std::string bytes = acadtest::readText(saveAudited(d, "cara_guardada.dxf"));
        for (const char* pair :
             {"\ncapa_\\U+D83D\\U+DE00\n", "\nbloque_\\U+D83D\\U+DE00\n", "\nNave \\U+D83D\\U+DE00 fin\n"})
            EXPECT_NE(bytes.find(pair), std::string::npos) << pair;
        Document back;
        ASSERT_NO_THROW(back.Open(path("cara_guardada.dxf")));
        expectFace(back);
    }
}

// Only an escape of eight digits that makes a character beyond U+FFFF is
// one: anything else reads, as ever, as four digits and the text after.
TEST_F(Dxf, EightDigitEscapesAreReadOnlyWhereTheyMakeACharacter) {
    const std::string face = "\xF0\x9F\x98\x80";
    const struct {
        const char* name;
        std::string raw, text;
    } cases[] = {
        {"upper case", "\\U+0001F600", face},
        {"lower case", "\\u+0001f600", face},
        {"at the end", "fin \\U+0001F600", "fin " + face},
        {"followed by a digit", "\\U+0001F6000", face + "0"},
        {"twice, and beside a pair", "\\U+0001F600\\U+0001F600\\U+D83D\\U+DE00", face + face + face},
        {"the first beyond U+FFFF", "\\U+00010000", "\xF0\x90\x80\x80"},
        {"the last character", "\\U+0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"beyond U+10FFFF", "\\U+00110000", std::string(1, '\x11') + "0000"},
        {"below U+10000", "\\U+0000263A", std::string(1, '\0') + "263A"},
        {"first four no control character", "\\U+00E9F600", "éF600"},
        {"seven digits at the end", "\\U+0001F60", std::string(1, '\x01') + "F60"},
        {"seven digits and a letter", "\\U+0001F60x", std::string(1, '\x01') + "F60x"},
        {"four digits at the end", "\\U+0001", std::string(1, '\x01')},
    };
    std::string entities;
    for (const auto& c : cases) entities += "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + c.raw + "\n";
    acadtest::writeText(path("escapes.dxf"),
                        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
                        "0\nSECTION\n2\nENTITIES\n" +
                            entities + "0\nENDSEC\n0\nEOF\n");
    Document d;
    ASSERT_NO_THROW(d.Open(path("escapes.dxf")));
    ASSERT_EQ(d.ModelSpace().Count(), static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        auto t = std::dynamic_pointer_cast<Text>(d.ModelSpace().Item(static_cast<int>(i)));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->TextString(), cases[i].text);
    }
}

// The saved extents ($EXTMIN, $EXTMAX) of a drawing lying far from the
// origin are its own, and its active view (VPORT *Active) is centred on
// them and shows them whole; an empty drawing's say nothing and keep the
// standard view, 110 high about (50, 50).
TEST_F(Dxf, SavedExtentsAndViewAreTheDrawingsOwn) {
    // The values a saved drawing gives code C after MARKER.
    auto after = [](const std::string& bytes, const std::string& marker, int c) {
        const size_t at = bytes.find(marker);
        EXPECT_NE(at, std::string::npos) << marker;
        char code[8];
        std::snprintf(code, sizeof code, "\n%3d\n", c);
        const size_t v = bytes.find(code, at) + std::strlen(code);
        return std::strtod(bytes.c_str() + v, nullptr);
    };
    Document d;
    d.ModelSpace().AddLine({12000, -3000, 0}, {12600, -2800, 5});
    d.ModelSpace().AddCircle({12500, -2900, 0}, 150);
    d.ModelSpace().AddText("EJE", {11900, -3200, 0}, 25);
    Point mn, mx;
    ASSERT_TRUE(d.Extents(mn, mx));
    const std::string bytes = acadtest::readText(saveAudited(d, "lejos.dxf"));
    EXPECT_EQ(after(bytes, "$EXTMIN", 10), mn.x);
    EXPECT_EQ(after(bytes, "$EXTMIN", 20), mn.y);
    EXPECT_EQ(after(bytes, "$EXTMIN", 30), mn.z);
    EXPECT_EQ(after(bytes, "$EXTMAX", 10), mx.x);
    EXPECT_EQ(after(bytes, "$EXTMAX", 20), mx.y);
    EXPECT_EQ(after(bytes, "$EXTMAX", 30), mx.z);
    const std::string view = "  2\n*Active\n";
    EXPECT_EQ(after(bytes, view, 12), (mn.x + mx.x) / 2);
    EXPECT_EQ(after(bytes, view, 22), (mn.y + mx.y) / 2);
    const double height = after(bytes, view, 40), aspect = after(bytes, view, 41);
    EXPECT_GE(height, mx.y - mn.y);
    EXPECT_GE(height * aspect, mx.x - mn.x);
    EXPECT_LE(height, 1.1 * std::max(mx.y - mn.y, (mx.x - mn.x) / aspect) * (1 + 1e-12));

    Document empty;
    const std::string none = acadtest::readText(saveAudited(empty, "vacio.dxf"));
    for (const char* extent : {"$EXTMIN", "$EXTMAX"})
        for (int c : {10, 20, 30}) EXPECT_EQ(after(none, extent, c), 0) << extent << c;
    EXPECT_EQ(after(none, view, 12), 50);
    EXPECT_EQ(after(none, view, 22), 50);
    EXPECT_DOUBLE_EQ(after(none, view, 40), 110);
    EXPECT_EQ(after(none, view, 41), 1.5);
}

TEST_F(Dxf, SaveReplacesTheTargetWholeAndFailsCleanly) {
    Document d;
    d.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
    std::string p = saveAudited(d, "a.dxf");
    d.ModelSpace().AddCircle({0, 0, 0}, 5);
    d.SaveAs(p);
    Document back;
    back.Open(p);
    EXPECT_EQ(back.ModelSpace().Count(), 2);
    EXPECT_THROW(d.SaveAs(dir + "/no/such/folder/x.dxf"), Error);
    // No temporary file is left behind.
    std::string listing = acadtest::readText("/dev/null");
    FILE* ls = ::popen(("ls -a '" + dir + "' | wc -l").c_str(), "r");
    int n = 0;
    ASSERT_EQ(std::fscanf(ls, "%d", &n), 1);
    ::pclose(ls);
    EXPECT_EQ(n, 3);  // ".", ".." and a.dxf
}

TEST_F(Dxf, LargeDrawingSavesAndAudits) {
    Document d;
    auto& ms = d.ModelSpace();
    for (int i = 0; i < 2000; ++i) {
        double x = i * 10.0;
        ms.AddLine({x, 0, 0}, {x, 100, 0});
        ms.AddPolyline({x, 0, 0, x + 5, 5, 0, x, 10, 0});
        ms.AddText("N" + std::to_string(i), {x, 120, 0}, 2.5);
        if (i % 50 == 0) ms.AddDimAligned({x, 0, 0}, {x + 10, 0, 0}, {x + 5, -20, 0});
    }
    std::string p = saveAudited(d, "grande.dxf");
    Document back;
    back.Open(p);
    EXPECT_EQ(back.ModelSpace().Count(), d.ModelSpace().Count());
}

// ---------------------------------------------------------------- blocks

TEST_F(Dxf, InsertBlockReadsTheDrawingOnceAndBringsItsLayers) {
    Document d;
    auto& ms = d.ModelSpace();
    // What the generators pass: the program's folder, "\" and a ".dwg" name.
    auto a = ms.InsertBlock({0, 0, 0}, ResourceFolder() + "\\pgrua1.dwg", 1, 1, 1, 0);
    auto b = ms.InsertBlock({1000, 0, 0}, "\\PGRUA1.DWG", 1, 1, 1, M_PI);
    EXPECT_EQ(a->Name(), b->Name());
    EXPECT_EQ(a->ObjectName(), "AcDbBlockReference");
    EXPECT_EQ(a->TypeName(), "IAcadBlockReference");
    EXPECT_NO_THROW(d.Layers().Item("Defpoints"));
    Point mn, mx;
    ASSERT_TRUE(a->GetBoundingBox(mn, mx));
    EXPECT_LT(mn.x, mx.x);

    int before = ms.Count();
    auto pieces = b->Explode();
    EXPECT_FALSE(pieces.empty());
    EXPECT_EQ(ms.Count(), before + static_cast<int>(pieces.size()));
    EXPECT_FALSE(b->Erased());  // the reference stays
    Point emn, emx, bmn, bmx;
    bool any = false;
    for (auto& e : pieces) {
        Point p0, p1;
        if (!e->GetBoundingBox(p0, p1)) continue;
        if (!any) emn = p0, emx = p1, any = true;
        emn.x = std::min(emn.x, p0.x), emn.y = std::min(emn.y, p0.y);
        emx.x = std::max(emx.x, p1.x), emx.y = std::max(emx.y, p1.y);
    }
    ASSERT_TRUE(b->GetBoundingBox(bmn, bmx));
    EXPECT_NEAR(emn.x, bmn.x, 1e-6);
    EXPECT_NEAR(emx.y, bmx.y, 1e-6);
    std::string saved = acadtest::readText(saveAudited(d, "bloques.dxf"));
    // One definition for both references.
    size_t defs = 0;
    for (size_t at = 0; (at = saved.find("AcDbBlockBegin\n  2\npgrua1\n", at)) != std::string::npos; ++at)
        ++defs;
    EXPECT_EQ(defs, 1u);

    try {
        ms.InsertBlock({0, 0, 0}, "\\pgrua9.dwg", 1, 1, 1, 0);
        FAIL() << "a missing block drawing was inserted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("pgrua9.dwg"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ms.Count(), before + static_cast<int>(pieces.size()));
}

TEST_F(Dxf, BlockDrawingOfAnotherProgramWithItsOwnLayers) {
    acadtest::writeText(
        path("Marco.dxf"),
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\ngrua\n70\n0\n62\n6\n6\nContinuous\n"
        "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\ngrua\n10\n0\n20\n0\n11\n10\n21\n0\n"
        "0\nARC\n8\ngrua\n10\n0\n20\n0\n40\n5\n50\n0\n51\n90\n0\nENDSEC\n0\nEOF\n");
    Document d;
    auto r = d.ModelSpace().InsertBlock({100, 100, 0}, dir + "\\marco.DWG", 2, 2, 2, M_PI / 2);
    EXPECT_EQ(r->Name(), "Marco");
    EXPECT_EQ(d.Layers().Item("GRUA")->Color(), 6);
    auto pieces = r->Explode();
    ASSERT_EQ(pieces.size(), 2u);
    auto l = std::dynamic_pointer_cast<Line>(pieces[0]);
    EXPECT_EQ(l->Layer(), "grua");
    EXPECT_NEAR(l->EndPoint().x, 100, 1e-9);
    EXPECT_NEAR(l->EndPoint().y, 120, 1e-9);
    auto a = std::dynamic_pointer_cast<Arc>(pieces[1]);
    EXPECT_NEAR(a->Radius(), 10, 1e-12);
    EXPECT_NEAR(a->StartAngle(), M_PI / 2, 1e-12);
    saveAudited(d, "marco_insertado.dxf");
}

// A block drawing's linetype comes in without the extended data another
// program gave it: the drawing it comes into registers no application of
// that drawing, and a save would name one it has no record of. So whether
// the block drawing is read or copied from the one read before.
TEST_F(Dxf, BlockDrawingsLinetypeComesInWithoutItsExtendedData) {
    acadtest::writeText(
        path("Valla.dxf"),
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n70\n1\n0\nAPPID\n2\nOTRO\n70\n0\n0\nENDTAB\n"
        "0\nTABLE\n2\nLTYPE\n70\n2\n"
        "0\nLTYPE\n2\nContinuous\n70\n0\n3\nSolid line\n72\n65\n73\n0\n40\n0\n1001\nOTRO\n1000\ncontinua\n"
        "0\nLTYPE\n2\nRAYAS\n70\n0\n3\nRayas\n72\n65\n73\n2\n40\n1.5\n49\n1\n49\n-0.5\n"
        "1001\nOTRO\n1000\nrayas\n1070\n7\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n6\nRAYAS\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDSEC\n0\nEOF\n");
    for (const char* name : {"leida.dxf", "copiada.dxf"}) {
        SCOPED_TRACE(name);
        Document d;
        d.ModelSpace().InsertBlock({100, 100, 0}, dir + "\\valla.dwg", 1, 1, 1, 0);
        EXPECT_TRUE(findLinetype(d, "RAYAS"));
        const std::string bytes = acadtest::readText(saveAudited(d, name));
        EXPECT_NE(bytes.find("\n  2\nRAYAS\n"), std::string::npos);
    }
}

// A block drawing goes into one new drawing after another, as the generators
// insert theirs: each drawing gets records and entities of its own, a file
// changed in place is read again, and a drawing with blocks of its own comes
// in whole every time.
TEST_F(Dxf, BlockDrawingInsertedIntoOneDrawingAfterAnother) {
    auto marco = [&](const char* x) {
        acadtest::writeText(
            path("Marco.dxf"),
            std::string("0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\ngrua\n70\n0\n62\n6\n6\n"
                        "Continuous\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\ngrua\n10\n0\n"
                        "20\n0\n11\n") +
                x + "\n21\n0\n0\nTEXT\n8\ngrua\n10\n0\n20\n0\n40\n2\n1\nMarco\n0\nENDSEC\n0\nEOF\n");
    };
    auto insertInto = [&](Document& d) {
        d.ModelSpace().AddLine({-5, -5, 0}, {5, 5, 0});
        d.ModelSpace().InsertBlock({100, 100, 0}, dir + "\\marco.dwg", 1, 1, 1, 0);
        d.ModelSpace().InsertBlock({300, 100, 0}, dir + "\\marco.dwg", 2, 2, 2, M_PI / 2);
    };
    auto lineEnd = [](Document& d) {
        auto r = std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(1));
        auto pieces = r->Explode();
        return std::dynamic_pointer_cast<Line>(pieces.at(0))->EndPoint().x;
    };
    marco("10");
    Document first, second;
    insertInto(first);
    insertInto(second);
    EXPECT_EQ(acadtest::readText(saveAudited(first, "primero.dxf")),
              acadtest::readText(saveAudited(second, "segundo.dxf")));
    first.Layers().Item("grua")->Color(3);
    EXPECT_EQ(second.Layers().Item("grua")->Color(), 6);

    marco("20");  // same length, same moment: only the bytes differ
    Document third;
    insertInto(third);
    EXPECT_NEAR(lineEnd(second), 110, 1e-9);
    EXPECT_NEAR(lineEnd(third), 120, 1e-9);

    acadtest::writeText(
        path("Puerta.dxf"),
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nHOJA\n70\n0\n10\n0\n20\n0\n30\n0\n0\nCIRCLE\n8\n0\n10\n1\n"
        "20\n1\n40\n1\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nHOJA\n10\n5\n"
        "20\n0\n0\nENDSEC\n0\nEOF\n");
    for (int k = 0; k < 2; ++k) {
        Document d;
        auto r = d.ModelSpace().InsertBlock({0, 0, 0}, dir + "\\puerta.dwg", 1, 1, 1, 0);
        auto pieces = r->Explode();
        ASSERT_EQ(pieces.size(), 1u) << k;
        auto hoja = std::dynamic_pointer_cast<BlockReference>(pieces[0]);
        ASSERT_TRUE(hoja) << k;
        EXPECT_EQ(hoja->Name(), "HOJA");
        Point mn, mx;
        ASSERT_TRUE(hoja->GetBoundingBox(mn, mx)) << k;
        EXPECT_NEAR(mx.x, 7, 1e-9) << k;
        saveAudited(d, "puerta" + std::to_string(k) + ".dxf");
    }
}

// ---------------------------------------------------------------- other programs

TEST_F(Dxf, OpensTheCommonEntitiesOfOtherProgramsAndKeepsTheRest) {
    const std::string text =
        "999\nwritten "
        "elsewhere\n0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1032\n9\n$CLAYER\n8\nmuros\n0\nENDSEC\n"
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nDASHED\n70\n0\n3\nDashed\n72\n65\n73\n2\n40"
        "\n0.75\n49\n0.5\n74\n0\n49\n-0.25\n74\n0\n0\nENDTAB\n"
        "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nmuros\n70\n0\n62\n-5\n6\nDASHED\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nPUERTA\n70\n0\n10\n0\n20\n0\n30\n0\n0\nCIRCLE\n8\n0\n10\n1\n20\n"
        "1\n40\n1\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLWPOLYLINE\n8\nmuros\n90\n3\n70\n1\n10\n0\n20\n0\n10\n10\n20\n0\n42\n0.5\n10\n10\n20\n10\n"
        "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n0\n73\n0\n"
        "0\nMTEXT\n8\nmuros\n10\n5\n20\n5\n30\n0\n40\n2.5\n41\n40\n71\n1\n3\nPrimera parte "
        "\n1\nSal\xC3\xB3n\\PSegunda l\xC3\xADnea\n"
        "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n70\n0\n40\n2\n41\n3\n0\nVERTEX\n8\n0\n10\n1\n20\n1\n4"
        "2\n1\n0\nVERTE"
        "X\n8\n0\n10\n3\n20\n1\n40\n0.5\n41\n0.25\n0\nSEQEND\n"
        "0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0"
        "\n"
        "0\nINSERT\n8\n0\n2\nPUERTA\n10\n50\n20\n50\n30\n0\n"
        "0\nINSERT\n8\n0\n2\nNOEXISTE\n10\n50\n20\n50\n30\n0\n"
        "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n9"
        "3\n2\n"
        "72\n1\n10\n0\n20\n0\n11\n10\n21\n0\n72\n2\n10\n5\n20\n0\n40\n5\n50\n0\n51\n180\n73\n1\n97\n0\n75\n0"
        "\n76\n1\n98\n0\n"
        "0\nARC\n8\n0\n10\n2\n20\n0\n30\n0\n40\n1\n50\n0\n51\n90\n210\n0\n220\n0\n230\n-1\n"
        "0\nTEXT\n8\n0\n10\n1\n20\n2\n30\n0\n40\n3\n1\nCota \xC3\xB1\n72\n1\n11\n4\n21\n2\n31\n0\n73\n2\n"
        "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n0\nENDSEC\n0\nEOF\n";
    acadtest::writeText(path("otro.dxf"), text);
    Document d;
    d.Open(path("otro.dxf"));
    auto& ms = d.ModelSpace();
    // The spline without its subclass markers in a file of this version and
    // the reference to a missing block are skipped; the 3D face is kept.
    ASSERT_EQ(ms.Count(), 8);
    EXPECT_EQ(d.ActiveLayer()->Name(), "muros");
    EXPECT_EQ(d.Layers().Item("muros")->Color(), 5);
    EXPECT_EQ(d.Layers().Item("muros")->Linetype(), "DASHED");
    auto lw = std::dynamic_pointer_cast<LWPolyline>(ms.Item(0));
    ASSERT_TRUE(lw);
    EXPECT_TRUE(lw->Closed());
    EXPECT_EQ(lw->Coordinates(), (DoubleList{0, 0, 10, 0, 10, 10}));
    EXPECT_EQ(lw->GetBulge(1), 0.5);
    auto mt = std::dynamic_pointer_cast<MText>(ms.Item(1));
    ASSERT_TRUE(mt);
    EXPECT_EQ(mt->TextString(), "Primera parte Salón\\PSegunda línea");  // UTF-8 file
    EXPECT_EQ(mt->ObjectName(), "AcDbMText");
    auto pl = std::dynamic_pointer_cast<Polyline>(ms.Item(2));
    ASSERT_TRUE(pl);
    EXPECT_EQ(pl->GetBulge(0), 1);
    // A vertex without widths of its own takes the polyline's (groups 40, 41).
    double w0 = 0, w1 = 0;
    pl->GetWidth(0, w0, w1);
    EXPECT_EQ(w0, 2);
    EXPECT_EQ(w1, 3);
    pl->GetWidth(1, w0, w1);
    EXPECT_EQ(w0, 0.5);
    EXPECT_EQ(w1, 0.25);
    EXPECT_EQ(ms.Item(3)->ObjectName(), "AcDbFace");
    EXPECT_EQ(ms.Item(4)->ObjectName(), "AcDbBlockReference");
    auto h = std::dynamic_pointer_cast<Hatch>(ms.Item(5));
    ASSERT_TRUE(h);
    ASSERT_EQ(h->NumberOfLoops(), 1);
    EXPECT_EQ(h->Loop(0).size(), 2u);
    EXPECT_NEAR(h->Loop(0)[1].bulge, 1, 1e-12);             // the half-circle edge
    auto arc = std::dynamic_pointer_cast<Arc>(ms.Item(6));  // drawn in a mirrored plane
    ASSERT_TRUE(arc);
    EXPECT_NEAR(arc->Center().x, -2, 1e-12);
    EXPECT_NEAR(arc->StartAngle(), M_PI / 2, 1e-12);
    EXPECT_NEAR(arc->EndAngle(), M_PI, 1e-12);
    auto t = std::dynamic_pointer_cast<Text>(ms.Item(7));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->TextString(), "Cota ñ");
    EXPECT_EQ(t->Alignment(), acAlignmentMiddleCenter);
    EXPECT_EQ(t->TextAlignmentPoint().x, 4);
    saveAudited(d, "otro_guardado.dxf");
}

// Each kind the host models reads its own record: those drawn in a mirrored
// plane (extrusion 0,0,-1) come into ours mirrored in X, while lines and
// rays, whose points are the drawing's own, stay as written; a ray without a
// direction draws nothing and is told as dropped.
TEST_F(Dxf, EachKindBringsItsMirroredPlaneIntoOurs) {
    struct Case {
        const char* record;
        const char* objectName;
        std::function<double(const EntityPtr&)> firstX;
        double x;
    };
    const Case cases[] = {
        {"0\nCIRCLE\n8\n0\n10\n2\n20\n1\n40\n1\n230\n-1\n", "AcDbCircle",
         [](const EntityPtr& e) { return std::dynamic_pointer_cast<Circle>(e)->Center().x; }, -2},
        {"0\nLWPOLYLINE\n8\n0\n90\n2\n10\n2\n20\n1\n10\n3\n20\n1\n230\n-1\n", "AcDbPolyline",
         [](const EntityPtr& e) { return std::dynamic_pointer_cast<LWPolyline>(e)->Coordinate(0).x; }, -2},
        {"0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n230\n-1\n0\nVERTEX\n8\n0\n10\n2\n20\n1\n"
         "0\nVERTEX\n8\n0\n10\n3\n20\n1\n0\nSEQEND\n",
         "AcDb2dPolyline",
         [](const EntityPtr& e) { return std::dynamic_pointer_cast<Polyline>(e)->Coordinate(0).x; }, -2},
        // Centred on its alignment point, which a mirror keeps readable.
        {"0\nTEXT\n8\n0\n10\n2\n20\n1\n40\n1\n1\nA\n72\n1\n11\n2\n21\n1\n230\n-1\n", "AcDbText",
         [](const EntityPtr& e) { return std::dynamic_pointer_cast<Text>(e)->TextAlignmentPoint().x; }, -2},
        {"0\nLINE\n8\n0\n10\n2\n20\n1\n11\n3\n21\n1\n230\n-1\n", "AcDbLine",
         [](const EntityPtr& e) { return std::dynamic_pointer_cast<Line>(e)->StartPoint().x; }, 2},
        {"0\nRAY\n8\n0\n10\n2\n20\n1\n11\n1\n21\n0\n230\n-1\n", "AcDbRay",
         [](const EntityPtr& e) { return std::dynamic_pointer_cast<Ray>(e)->BasePoint().x; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectName);
        acadtest::writeText(path("plano.dxf"),
                            std::string("0\nSECTION\n2\nENTITIES\n") + c.record + "0\nENDSEC\n0\nEOF\n");
        Document d;
        d.Open(path("plano.dxf"));
        ASSERT_EQ(d.ModelSpace().Count(), 1);
        EntityPtr e = d.ModelSpace().Item(0);
        EXPECT_EQ(e->ObjectName(), c.objectName);
        EXPECT_NEAR(c.firstX(e), c.x, 1e-12);
        EXPECT_TRUE(d.DroppedOnSave().empty()) << d.DroppedOnSaveText();
    }
    acadtest::writeText(
        path("rayo.dxf"),
        "0\nSECTION\n2\nENTITIES\n0\nRAY\n8\n0\n10\n2\n20\n1\n11\n0\n21\n0\n0\nENDSEC\n0\nEOF\n");
    Document d;
    d.Open(path("rayo.dxf"));
    EXPECT_EQ(d.ModelSpace().Count(), 0);
    ASSERT_EQ(d.DroppedOnSave().size(), 1u) << d.DroppedOnSaveText();
    EXPECT_EQ(d.DroppedOnSave().begin()->first, "entidades RAY");
    EXPECT_EQ(d.DroppedOnSave().begin()->second, 1u);
}

// Drawings written by another DXF library, of each version the host reads,
// with every common entity kind, hatches with every kind of boundary edge,
// an array reference and custom drawing properties: opened, saved and
// audited, they keep the same entities by kind and count, every hatch its
// boundary edges, the array its columns, rows and spacings, and the
// properties their names and values in order.
TEST_F(Dxf, DrawingsOfAnotherLibraryKeepEveryEntityWhenSaved) {
    const std::string tool = "/usr/bin/python3 " BREXO_SOURCE_DIR "/tests/tools/other_drawings.py";
    ASSERT_EQ(std::system((tool + " make '" + dir + "'").c_str()), 0);
    auto kinds = [&](const std::string& file) {
        std::string out;
        acadtest::shell(tool + " count '" + file + "' 2>&1", &out);
        return out;
    };
    for (const char* version : {"R12", "R2000", "R2010", "R2018"}) {
        SCOPED_TRACE(version);
        std::string source = path(std::string("otro_") + version + ".dxf");
        Document d;
        ASSERT_NO_THROW(d.Open(source));
        std::string saved = saveAudited(d, std::string("guardado_") + version + ".dxf");
        EXPECT_EQ(kinds(saved), kinds(source));
        Document back;
        ASSERT_NO_THROW(back.Open(saved));
        EXPECT_EQ(back.ModelSpace().Count(), d.ModelSpace().Count());
    }
}

// A hatch read with boundary edges keeps them through moving and mirroring:
// what is saved and read again draws where the moved hatch draws.
TEST_F(Dxf, HatchEdgesFollowTheHatchWhenMovedOrMirrored) {
    const std::string text =
        "0\nSECTION\n2\nENTITIES\n"
        "0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n3\n"
        "72\n1\n10\n0\n20\n0\n11\n10\n21\n0\n"
        "72\n2\n10\n5\n20\n0\n40\n5\n50\n0\n51\n180\n73\n0\n"  // clockwise half circle
        "72\n3\n10\n5\n20\n0\n11\n-5\n21\n0\n40\n0.5\n50\n0\n51\n180\n73\n1\n"
        "97\n0\n75\n0\n76\n1\n98\n0\n0\nENDSEC\n0\nEOF\n";
    acadtest::writeText(path("borde.dxf"), text);
    struct Case {
        const char* name;
        std::function<void(Entity&)> place;
    };
    for (const Case& c : {Case{"moved",
                               [](Entity& e) {
                                   e.Move({0, 0, 0}, {100, 50, 0});
                               }},
                          Case{"rotated",
                               [](Entity& e) {
                                   e.Rotate({1, 2, 0}, 0.7);
                               }},
                          Case{"mirrored", [](Entity& e) {
                                   e.Mirror({0, 0, 0}, {1, 1, 0})->Layer("0");
                               }}}) {
        SCOPED_TRACE(c.name);
        Document d;
        d.Open(path("borde.dxf"));
        c.place(*d.ModelSpace().Item(0));
        auto h = std::dynamic_pointer_cast<Hatch>(d.ModelSpace().Item(d.ModelSpace().Count() - 1));
        ASSERT_TRUE(h);
        std::string p = saveAudited(d, std::string(c.name) + ".dxf");
        Document back;
        back.Open(p);
        auto k = std::dynamic_pointer_cast<Hatch>(back.ModelSpace().Item(back.ModelSpace().Count() - 1));
        ASSERT_TRUE(k);
        ASSERT_EQ(k->Loop(0).size(), h->Loop(0).size());
        for (size_t v = 0; v < h->Loop(0).size(); ++v) {
            EXPECT_NEAR(k->Loop(0)[v].x, h->Loop(0)[v].x, 1e-9) << v;
            EXPECT_NEAR(k->Loop(0)[v].y, h->Loop(0)[v].y, 1e-9) << v;
            EXPECT_NEAR(k->Loop(0)[v].bulge, h->Loop(0)[v].bulge, 1e-9) << v;
        }
    }
}

// What other programs' drawings hold beyond the host's model: every
// layout's name, tab and plot settings with its entities and viewport, the
// dimension styles' other settings (arrow blocks by handle among them), the
// dictionaries of variables and the other objects under the root dictionary
// (visual, multiline and multileader styles, scales, materials, a program's
// own dictionary and its data, a header variable's link to one) are kept,
// and so are the extension dictionaries of entities and table records; an
// image's links are named on opening.
// What is saved names nothing more when opened, and saves to the same
// bytes again.
TEST_F(Dxf, OtherProgramsSettingsAreKeptOrNamed) {
    const std::string tool = "/usr/bin/python3 " BREXO_SOURCE_DIR "/tests/tools/round_trip.py make ";
    ASSERT_EQ(std::system((tool + "'" + dir + "' >/dev/null").c_str()), 0);
    for (const char* version : {"R2000", "R2018"}) {
        SCOPED_TRACE(version);
        Document d;
        d.Open(path(std::string("todo_") + version + ".dxf"));
        const auto& dropped = d.DroppedOnSave();
        auto told = [&](const std::string& kind) {
            auto it = dropped.find(kind);
            return it == dropped.end() ? size_t(0) : it->second;
        };
        // Images' reactors are made anew on saving: neither they nor the
        // definitions' links to them are named.
        EXPECT_EQ(told("datos de extensión (XRECORD)"), 0u);
        EXPECT_EQ(told("enlaces de objetos guardados a lo que no se guarda"), 0u);
        EXPECT_EQ(told("objetos IMAGEDEF_REACTOR (IMAGEDEF_REACTOR)"), 0u);
        for (const char* kept :
             {"estilos visuales (VISUALSTYLE)", "escalas de anotación (SCALE)",
              "estilos de línea múltiple (MLINESTYLE)", "materiales (MATERIAL)",
              "estilos de directriz múltiple (MLEADERSTYLE)", "líneas múltiples (MLINE)",
              "directrices múltiples (MULTILEADER)", "variables de la cabecera que enlazan objetos"})
            EXPECT_EQ(told(kept), 0u) << kept;
        EXPECT_EQ(told("presentaciones (LAYOUT)"), 0u);
        EXPECT_EQ(told("entidades de otras presentaciones"), 0u);
        EXPECT_EQ(told("bloques de flecha o tipos de línea de estilos de cota que faltan"), 0u);
        EXPECT_EQ(told("enlaces de la presentación a otros objetos"), 0u);
        EXPECT_EQ(told("variables guardadas en diccionarios (DICTIONARYVAR)"), 0u);
        EXPECT_EQ(told("directrices (LEADER)"), 0u);
        EXPECT_EQ(told("imágenes (IMAGE)"), 0u);

        std::string first = saveAudited(d, std::string("uno_") + version + ".dxf");
        Document again;
        again.Open(first);
        EXPECT_TRUE(again.DroppedOnSave().empty()) << again.DroppedOnSaveText();
        std::string second = saveAudited(again, std::string("dos_") + version + ".dxf");
        std::string bytes = acadtest::readText(first);
        EXPECT_EQ(acadtest::readText(second), bytes);

        EXPECT_NE(bytes.find("AcDbLeader\n  3\nEZDXF\n"), std::string::npos);
        // The drawing's variables (DICTIONARYVAR) under their dictionary.
        EXPECT_NE(bytes.find("DICTIONARYVAR\n  5\n"), std::string::npos);
        EXPECT_NE(bytes.find("  3\nAcDbVariableDictionary\n"), std::string::npos);
        // The other objects under their names, and their classes.
        for (const char* kept :
             {"  3\nACAD_VISUALSTYLE\n", "  3\nOTRO_PROGRAMA\n", "  3\nAJUSTES\n", "  3\nENLACES\n",
              "  3\nDOBLE\n", "  3\nA0\n", "300\n1:50\n", "  3\nDATOS_LINEA\n", "  3\nDATOS_CAPA\n",
              "  1\nSCALE\n  2\nAcDbScale\n", "  0\nMLINESTYLE\n"})
            EXPECT_NE(bytes.find(kept), std::string::npos) << kept;
        // The layout under its own name, its paper as read.
        EXPECT_NE(bytes.find("AcDbLayout\n  1\nPlano A\n"), std::string::npos);
        EXPECT_EQ(bytes.find("Layout1"), std::string::npos);
        EXPECT_NE(bytes.find("594.0"), std::string::npos);
        // The other layouts, the empty one too, each in a block of its
        // own, their entities with them.
        const auto& layouts = again.state().otherLayouts;
        ASSERT_EQ(layouts.size(), 2u);
        EXPECT_EQ(layouts[0]->name, "Detalle");
        EXPECT_TRUE(layouts[0]->entities.empty());
        EXPECT_EQ(layouts[1]->name, "Alzado");
        std::vector<std::string> kinds;
        for (auto& e : layouts[1]->entities) kinds.push_back(e->ObjectName());
        // Its paper's own viewport and the one added.
        EXPECT_EQ(kinds, (std::vector<std::string>{"AcDbViewport", "AcDbViewport", "AcDbText", "AcDbCircle",
                                                   "AcDbPolyline", "AcDbBlockReference",
                                                   "AcDbRotatedDimension", "AcDbRadialDimension"}));
        EXPECT_EQ(layouts[1]->viewport.lock(), layouts[1]->entities[0]);
        EXPECT_NE(bytes.find("  2\n*Paper_Space1\n"), std::string::npos);
        EXPECT_EQ(again.ModelSpace().Count(), d.ModelSpace().Count());
        // The style's arrow block: by the handle of the block record written.
        size_t style = bytes.find("\nFLECHAS\n");
        ASSERT_NE(style, std::string::npos);
        size_t end = bytes.find("\n  0\n", style);
        std::string record = bytes.substr(style, end - style);
        EXPECT_NE(record.find("146\n0.75\n"), std::string::npos) << record;
        size_t arrow = record.find("\n342\n");
        ASSERT_NE(arrow, std::string::npos) << record;
        std::string handle = record.substr(arrow + 5, record.find('\n', arrow + 5) - arrow - 5);
        EXPECT_NE(bytes.find("BLOCK_RECORD\n  5\n" + handle + "\n330\n"), std::string::npos);
        size_t named = bytes.find("BLOCK_RECORD\n  5\n" + handle + "\n");
        ASSERT_NE(named, std::string::npos);
        EXPECT_NE(bytes.find("  2\n_ARCHTICK\n", named), std::string::npos);
        EXPECT_LT(bytes.find("  2\n_ARCHTICK\n", named), bytes.find("  0\n", named + 10));
    }
}

// Layouts as other writers leave them: model and paper space's entities in
// their blocks as well as in ENTITIES, a name given twice, a layout block no
// layout owns, a layout's viewport link to what is no viewport, a group
// holding an entity of a layout not kept. What is kept comes back whole,
// what is not is named, and the saved drawing links nothing it lacks.
TEST_F(Dxf, LayoutsOfOtherWritersAreKeptOrNamed) {
    auto line = [](const std::string& handle, int y, bool paper = true) {
        return "0\nLINE\n5\n" + handle + "\n100\nAcDbEntity\n67\n" + (paper ? "1" : "0") +
               "\n8\n0\n100\nAcDbLine\n10\n0\n20\n" + std::to_string(y) + "\n11\n10\n21\n" +
               std::to_string(y) + "\n";
    };
    auto block = [](const std::string& name, const std::string& record, const std::string& entities) {
        return "0\nBLOCK\n5\n" + record + "0\n330\n" + record +
               "\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n" +
               entities + "0\nENDBLK\n5\n" + record + "1\n330\n" + record +
               "\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n";
    };
    auto record = [](const std::string& name, const std::string& handle) {
        return "0\nBLOCK_RECORD\n5\n" + handle +
               "\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\n" + name + "\n";
    };
    auto layout = [](const std::string& handle, const std::string& name, int tab, const std::string& record,
                     const std::string& viewport) {
        return "0\nLAYOUT\n5\n" + handle +
               "\n330\n1A\n100\nAcDbPlotSettings\n1\n\n4\nA3\n44\n420\n45\n297\n" + "100\nAcDbLayout\n1\n" +
               name + "\n70\n1\n71\n" + std::to_string(tab) + "\n330\n" + record + "\n" +
               (viewport.empty() ? "" : "331\n" + viewport + "\n");
    };
    const std::string text =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n" + record("*Model_Space", "1F") +
        record("*Paper_Space", "20") + record("*Paper_Space0", "21") + record("*Paper_Space1", "22") +
        record("*Paper_Space2", "23") + "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n" +
        block("*Model_Space", "1F", line("6F", 9, false)) + block("*Paper_Space", "20", line("70", 1)) +
        block("*Paper_Space0", "21",
              line("71", 2) + "0\nCIRCLE\n5\n72\n100\nAcDbEntity\n67\n1\n8\n0\n" +
                  "100\nAcDbCircle\n10\n5\n20\n5\n40\n2\n") +
        block("*Paper_Space1", "22", line("73", 3)) +
        block("*Paper_Space2", "23", line("74", 4) + line("75", 5)) + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
        line("80", 0, false) +
        "0\nTEXT\n5\n81\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbText\n10\n0\n20\n0\n40\n2\n1\nHoja\n" +
        "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n100\nAcDbDictionary\n3\nACAD_"
        "GROUP\n350\nD\n" +
        "3\nACAD_LAYOUT\n350\n1A\n0\nDICTIONARY\n5\nD\n100\nAcDbDictionary\n3\nG1\n350\n30\n" +
        "0\nDICTIONARY\n5\n1A\n100\nAcDbDictionary\n3\nHoja\n350\n40\n3\nDetalle\n350\n41\n3\ndetalle\n350\n4"
        "2\n" +
        "0\nGROUP\n5\n30\n100\nAcDbGroup\n300\n\n70\n0\n71\n1\n340\n71\n340\n74\n" +
        layout("40", "Hoja", 1, "20", "") + layout("41", "Detalle", 2, "21", "72") +
        layout("42", "detalle", 3, "22", "") + "0\nENDSEC\n0\nEOF\n";
    acadtest::writeText(path("hojas.dxf"), text);
    Document d;
    ASSERT_NO_THROW(d.Open(path("hojas.dxf")));
    const std::map<std::string, size_t> named{
        {"presentaciones (LAYOUT)", 1},                     // the second "detalle"
        {"entidades de otras presentaciones", 3},           // its line, and the two of a block without layout
        {"enlaces de la presentación a otros objetos", 1},  // "Detalle"'s viewport is a circle
    };
    EXPECT_EQ(d.DroppedOnSave(), named) << d.DroppedOnSaveText();
    ASSERT_EQ(d.ModelSpace().Count(), 2);  // the line of the block, then that of ENTITIES
    EXPECT_EQ(std::dynamic_pointer_cast<Line>(d.ModelSpace().Item(0))->StartPoint().y, 9);

    const std::string saved = saveAudited(d, "hojas_guardado.dxf");
    Document back;
    ASSERT_NO_THROW(back.Open(saved));
    EXPECT_TRUE(back.DroppedOnSave().empty()) << back.DroppedOnSaveText();
    const auto& s = back.state();
    ASSERT_EQ(s.paper.size(), 2u);  // the text of ENTITIES, then the line of the block
    EXPECT_EQ(s.paper[0]->ObjectName(), "AcDbText");
    EXPECT_EQ(s.paper[1]->ObjectName(), "AcDbLine");
    ASSERT_TRUE(s.paperLayout);
    EXPECT_EQ(s.paperLayout->name, "Hoja");
    ASSERT_EQ(s.otherLayouts.size(), 1u);
    EXPECT_EQ(s.otherLayouts[0]->name, "Detalle");
    EXPECT_EQ(s.otherLayouts[0]->entities.size(), 2u);
    EXPECT_TRUE(s.otherLayouts[0]->viewport.expired());
    // The group keeps its member of "Detalle" alone.
    ASSERT_EQ(back.Groups().Count(), 1);
    ASSERT_EQ(back.Groups().Item(0)->Count(), 1);
    EXPECT_EQ(back.Groups().Item(0)->Item(0), s.otherLayouts[0]->entities[0]);
    EXPECT_EQ(acadtest::readText(saveAudited(back, "hojas_otra_vez.dxf")), acadtest::readText(saved));
}

// The records of a saved drawing's text, in order: kind and pairs.
struct SavedRecord {
    std::string type;
    std::vector<std::pair<int, std::string>> pairs;
    std::vector<std::string> all(int code) const {
        std::vector<std::string> out;
        for (auto& [c, v] : pairs)
            if (c == code) out.push_back(v);
        return out;
    }
    std::string first(int code) const {
        auto v = all(code);
        return v.empty() ? std::string() : v.front();
    }
};
std::vector<SavedRecord> savedRecords(const std::string& bytes) {
    std::vector<SavedRecord> out;
    std::istringstream in(bytes);
    std::string c, v;
    while (std::getline(in, c) && std::getline(in, v)) {
        const int code = std::stoi(c);
        if (code == 0)
            out.push_back({v, {}});
        else if (!out.empty())
            out.back().pairs.push_back({code, v});
    }
    return out;
}

// Objects of another program are kept as read and written back with new
// handles, their links following what they point to: the objects, entities
// and table records written. A link to what is not written goes (a
// dictionary's entry with its name, a reactor) or is written as none, and
// opening names it; an object of no owner written, or with a value a
// reader refuses, is named by its kind. An entity deleted before saving
// leaves no link to it.
TEST_F(Dxf, ObjectsOfOtherProgramsKeepTheirLinks) {
    acadtest::writeText(
        path("objetos.dxf"),
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n"
        "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nmuro\n70\n0\n62\n"
        "1\n"
        "6\nContinuous\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n5\n20\n100\nAcDbEntity\n8\nmuro\n100\nAcDbLine\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
        "0\nLINE\n5\n21\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n5\n20\n5\n30\n0\n11\n6\n21\n5\n31\n0\n"
        "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
        "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nACAD_"
        "GROUP\n350\nD\n3\nPROPIO\n350\n30\n"
        "3\nHUERFANO\n350\n99\n"
        "0\nDICTIONARY\n5\nD\n330\nC\n100\nAcDbDictionary\n281\n1\n"
        "0\nDICTIONARY\n5\n30\n330\nC\n100\nAcDbDictionary\n281\n1\n3\nDATOS\n350\n31\n3\nFALTA\n350\n98\n"
        "0\nXRECORD\n5\n31\n102\n{ACAD_REACTORS\n330\n30\n330\n97\n102\n}"
        "\n330\n30\n100\nAcDbXrecord\n280\n1\n"
        "1\ntexto\n340\n20\n340\n21\n340\n10\n340\n96\n40\n2.5\n"
        "0\nXRECORD\n5\n40\n330\n95\n100\nAcDbXrecord\n1\nsuelto\n"
        "0\nXRECORD\n5\n42\n330\n30\n100\nAcDbXrecord\n40\nno es un número\n"
        "0\nENDSEC\n0\nEOF\n");
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "a linked line deleted" : "as read");
        Document d;
        ASSERT_NO_THROW(d.Open(path("objetos.dxf")));
        const std::map<std::string, size_t> named = {
            {"datos de extensión (XRECORD)", 2}, {"enlaces de objetos guardados a lo que no se guarda", 3}};
        EXPECT_EQ(d.DroppedOnSave(), named);
        if (deleted) d.ModelSpace().Item(1)->Delete();
        const std::string name = deleted ? "borrada" : "leida";
        const std::string first = saveAudited(d, name + "_uno.dxf");
        const std::string bytes = acadtest::readText(first);
        const auto records = savedRecords(bytes);
        std::string layer, line, other, own, root;
        const SavedRecord* data = nullptr;
        for (auto& r : records) {
            if (r.type == "LAYER" && r.first(2) == "muro") layer = r.first(5);
            if (r.type == "LINE" && r.first(10) == "0.0") line = r.first(5);
            if (r.type == "LINE" && r.first(10) == "5.0") other = r.first(5);
            if (r.type == "DICTIONARY" && root.empty()) root = r.first(5);
            if (r.type == "DICTIONARY" && r.all(3) == std::vector<std::string>{"DATOS"}) own = r.first(5);
            if (r.type == "XRECORD") data = &r;
        }
        ASSERT_FALSE(own.empty()) << "the dictionary keeps DATOS alone";
        ASSERT_TRUE(data);
        EXPECT_EQ(data->first(330), own);
        EXPECT_EQ(data->all(330), (std::vector<std::string>{own, own}));  // its reactor and its owner
        EXPECT_EQ(data->all(340), (std::vector<std::string>{line, deleted ? "0" : other, layer, "0"}));
        EXPECT_EQ(data->first(40), "2.5");
        EXPECT_EQ(data->first(1), "texto");
        for (auto& r : records)
            if (r.type == "DICTIONARY" && r.first(5) == root) {
                auto names = r.all(3);
                EXPECT_NE(std::find(names.begin(), names.end(), "PROPIO"), names.end());
                EXPECT_EQ(std::find(names.begin(), names.end(), "HUERFANO"), names.end());
            }
        EXPECT_EQ(bytes.find("suelto"), std::string::npos);
        EXPECT_EQ(bytes.find("no es un"), std::string::npos);

        Document again;
        ASSERT_NO_THROW(again.Open(first));
        EXPECT_TRUE(again.DroppedOnSave().empty()) << again.DroppedOnSaveText();
        // (A drawing changed numbers its entities anew when opened again.)
        const std::string second = acadtest::readText(saveAudited(again, name + "_dos.dxf"));
        if (!deleted) {
            EXPECT_EQ(second, bytes);
        }
    }
}

// The extension dictionaries of entities (in model space and in a block)
// and of table records (layer, linetype, text and dimension styles, block
// record) are kept with what they hold: each owner names its own, which
// names it as its owner. A second one claiming the same owner is not kept
// (named by what it holds); an entity deleted takes its own with it; a
// copy of an entity has none.
TEST_F(Dxf, ExtensionDictionariesStayWithTheirOwners) {
    // An extension dictionary X owned by OWNER, holding under "DATOS" the
    // XRECORD R of text TEXT.
    auto extension = [](const std::string& x, const std::string& owner, const std::string& r,
                        const std::string& text) {
        return "0\nDICTIONARY\n5\n" + x + "\n330\n" + owner +
               "\n100\nAcDbDictionary\n281\n1\n3\nDATOS\n360\n" + r + "\n0\nXRECORD\n5\n" + r + "\n330\n" +
               x + "\n100\nAcDbXrecord\n280\n1\n1\n" + text + "\n";
    };
    auto head = [](const std::string& h, const std::string& x) {
        return "5\n" + h + "\n102\n{ACAD_XDICTIONARY\n360\n" + x + "\n102\n}\n";
    };
    auto line = [&](const std::string& h, const std::string& x, int y) {
        return "0\nLINE\n" + head(h, x) + "100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n0\n20\n" +
               std::to_string(y) + "\n30\n0\n11\n1\n21\n" + std::to_string(y) + "\n31\n0\n";
    };
    const std::string record = "100\nAcDbSymbolTableRecord\n100\n";
    acadtest::writeText(
        path("extensiones.dxf"),
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n"
        "0\nTABLE\n2\nLTYPE\n5\n3\n70\n1\n0\nLTYPE\n" +
            head("11", "50") + record +
            "AcDbLinetypeTableRecord\n2\nTRAZOS\n70\n0\n3\nTrazos\n72\n65\n73\n2\n40\n1.5\n"
            "49\n1.0\n74\n0\n49\n-0.5\n74\n0\n0\nENDTAB\n"
            "0\nTABLE\n2\nLAYER\n5\n2\n70\n1\n0\nLAYER\n" +
            head("10", "51") + record +
            "AcDbLayerTableRecord\n2\nmuro\n70\n0\n62\n1\n6\nContinuous\n0\nENDTAB\n"
            "0\nTABLE\n2\nSTYLE\n5\n5\n70\n1\n0\nSTYLE\n" +
            head("12", "52") + record +
            "AcDbTextStyleTableRecord\n2\nletra\n70\n0\n40\n0\n41\n1\n50\n0\n71\n0\n42\n2.5\n3\ntxt\n4\n\n"
            "0\nENDTAB\n0\nTABLE\n2\nDIMSTYLE\n5\n6\n70\n1\n0\nDIMSTYLE\n105\n13\n102\n{ACAD_"
            "XDICTIONARY\n360\n53\n"
            "102\n}\n" +
            record +
            "AcDbDimStyleTableRecord\n2\ncota\n70\n0\n0\nENDTAB\n"
            "0\nTABLE\n2\nBLOCK_RECORD\n5\n7\n70\n1\n0\nBLOCK_RECORD\n" +
            head("14", "54") + record +
            "AcDbBlockTableRecord\n2\nPIEZA\n0\nENDTAB\n0\nENDSEC\n"
            "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n15\n330\n14\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n"
            "PIEZA\n"
            "70\n0\n10\n0\n20\n0\n30\n0\n3\nPIEZA\n1\n\n0\nCIRCLE\n" +
            head("22", "55") +
            "330\n14\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n0\n20\n0\n30\n0\n40\n1\n"
            "0\nENDBLK\n5\n16\n330\n14\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n0\nENDSEC\n"
            "0\nSECTION\n2\nENTITIES\n" +
            line("20", "56", 0) + line("21", "57", 10) + line("23", "58", 20) +
            "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
            "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n" +
            extension("50", "11", "60", "del tipo de linea") + extension("51", "10", "61", "de la capa") +
            extension("52", "12", "62", "del estilo") + extension("53", "13", "63", "del estilo de cota") +
            extension("54", "14", "64", "del bloque") + extension("55", "22", "65", "del circulo") +
            extension("56", "20", "66", "de la linea") + extension("57", "21", "67", "de la linea borrada") +
            extension("58", "23", "68", "de la tercera") +
            extension("59", "23", "69", "de otra a la tercera") + "0\nENDSEC\n0\nEOF\n");
    enum Change { none, deleted, copied };
    for (Change change : {none, deleted, copied}) {
        SCOPED_TRACE(change);
        Document d;
        ASSERT_NO_THROW(d.Open(path("extensiones.dxf")));
        const std::map<std::string, size_t> named = {{"datos de extensión (XRECORD)", 1}};
        EXPECT_EQ(d.DroppedOnSave(), named);
        if (change == deleted) d.ModelSpace().Item(1)->Delete();
        if (change == copied) d.ModelSpace().Item(0)->Mirror({0, 5, 0}, {1, 5, 0})->Layer("0");
        const std::string saved = saveAudited(d, "extensiones_" + std::to_string(change) + ".dxf");
        const auto records = savedRecords(acadtest::readText(saved));
        // What each owner's extension dictionary holds, by the owner's kind
        // and name (or first X for entities).
        std::map<std::string, std::string> held;
        size_t withOne = 0;
        for (auto& owner : records) {
            const auto x = owner.all(360);
            if (x.empty() || owner.type == "DICTIONARY") continue;
            ++withOne;
            const std::string self = owner.first(owner.type == "DIMSTYLE" ? 105 : 5);
            const std::string key =
                owner.type + " " + (owner.first(2).empty() ? owner.first(20) : owner.first(2));
            for (auto& dict : records) {
                if (dict.type != "DICTIONARY" || dict.first(5) != x.front()) continue;
                EXPECT_EQ(dict.first(330), self) << key;
                for (auto& r : records)
                    if (r.type == "XRECORD" && r.first(5) == dict.first(360)) {
                        EXPECT_EQ(r.first(330), dict.first(5)) << key;
                        held[key] = r.first(1);
                    }
            }
        }
        std::map<std::string, std::string> want = {
            {"LTYPE TRAZOS", "del tipo de linea"}, {"LAYER muro", "de la capa"},
            {"STYLE letra", "del estilo"},         {"DIMSTYLE cota", "del estilo de cota"},
            {"BLOCK_RECORD PIEZA", "del bloque"},  {"CIRCLE 0.0", "del circulo"},
            {"LINE 0.0", "de la linea"},           {"LINE 20.0", "de la tercera"}};
        if (change != deleted) want["LINE 10.0"] = "de la linea borrada";
        EXPECT_EQ(held, want);
        EXPECT_EQ(withOne, want.size());  // the copy has none
        Document again;
        ASSERT_NO_THROW(again.Open(saved));
        EXPECT_TRUE(again.DroppedOnSave().empty()) << again.DroppedOnSaveText();
    }
}

// A multiline is kept with its style, an object of its drawing: written
// back linked to the style written, its vertices and their directions
// turned with it. One whose style the drawing has not is named.
TEST_F(Dxf, MultilinesAreKeptWithTheirStyle) {
    auto mline = [](const std::string& handle, const std::string& style) {
        const std::string vertex =
            "12\n1\n22\n0\n32\n0\n13\n0\n23\n1\n33\n0\n74\n2\n41\n0\n41\n0\n75\n0\n"
            "74\n2\n41\n-1\n41\n0\n75\n0\n";
        return "0\nMLINE\n5\n" + handle + "\n100\nAcDbEntity\n8\n0\n100\nAcDbMline\n2\nDOBLE\n340\n" + style +
               "\n40\n1\n70\n0\n71\n1\n72\n2\n73\n2\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n"
               "11\n0\n21\n0\n31\n0\n" +
               vertex + "11\n10\n21\n0\n31\n0\n" + vertex;
    };
    acadtest::writeText(
        path("multilinea.dxf"),
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
            mline("20", "30") + mline("21", "99") +
            "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
            "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nACAD_MLINESTYLE\n350\n2F\n"
            "0\nDICTIONARY\n5\n2F\n330\nC\n100\nAcDbDictionary\n281\n1\n3\nDOBLE\n350\n30\n"
            "0\nMLINESTYLE\n5\n30\n330\n2F\n100\nAcDbMlineStyle\n2\nDOBLE\n70\n0\n3\n\n62\n256\n"
            "51\n90.0\n52\n90.0\n71\n2\n49\n0.5\n62\n1\n6\nBYLAYER\n49\n-0.5\n62\n2\n6\nBYLAYER\n"
            "0\nENDSEC\n0\nEOF\n");
    Document d;
    ASSERT_NO_THROW(d.Open(path("multilinea.dxf")));
    EXPECT_EQ(d.DroppedOnSave(), (std::map<std::string, size_t>{{"líneas múltiples (MLINE)", 1}}));
    ASSERT_EQ(d.ModelSpace().Count(), 1);
    EXPECT_EQ(d.ModelSpace().Item(0)->ObjectName(), "AcDbMline");
    d.ModelSpace().Item(0)->Rotate({0, 0, 0}, std::acos(-1.0) / 2);
    const std::string saved = saveAudited(d, "multilinea_guardada.dxf");
    const auto records = savedRecords(acadtest::readText(saved));
    std::string style;
    const SavedRecord* line = nullptr;
    for (auto& r : records) {
        if (r.type == "MLINESTYLE" && r.first(2) == "DOBLE") style = r.first(5);
        if (r.type == "MLINE") line = &r;
    }
    ASSERT_FALSE(style.empty());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->first(340), style);
    auto numbers = [&](int code) {
        std::vector<double> v;
        for (auto& t : line->all(code)) v.push_back(std::atof(t.c_str()));
        return v;
    };
    const auto x = numbers(11), y = numbers(21), dx = numbers(12), dy = numbers(22), mx = numbers(13),
               my = numbers(23);
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(x[1], 0, 1e-9);  // (10, 0) turned
    EXPECT_NEAR(y[1], 10, 1e-9);
    EXPECT_NEAR(dx[0], 0, 1e-9);  // along X, now along Y
    EXPECT_NEAR(dy[0], 1, 1e-9);
    EXPECT_NEAR(mx[0], -1, 1e-9);  // its miter, along Y, now along -X
    EXPECT_NEAR(my[0], 0, 1e-9);
    EXPECT_EQ(line->all(41).size(), 8u);  // the elements' parameters as read
    Document again;
    ASSERT_NO_THROW(again.Open(saved));
    EXPECT_TRUE(again.DroppedOnSave().empty()) << again.DroppedOnSaveText();
    EXPECT_EQ(again.ModelSpace().Count(), 1);

    // Inserted as a block drawing, it would come without its style: it
    // does not come, and the drawing saves sound.
    Document host;
    auto ref = host.ModelSpace().InsertBlock({0, 0, 0}, path("multilinea.dxf"), 1, 1, 1, 0);
    ASSERT_TRUE(ref);
    const std::string inserted = acadtest::readText(saveAudited(host, "multilinea_como_bloque.dxf"));
    EXPECT_EQ(inserted.find("AcDbMline"), std::string::npos);
}

// A kept multiline exploded out of a reference scaled by 2 (or turned
// with no scale): its width (the scale of its style's offsets) and the
// lengths along its elements scale with its vertices, or stay.
TEST_F(Dxf, KeptMultilineScalesWithAScaledReference) {
    const std::string mline =
        "0\nMLINE\n5\n20\n100\nAcDbEntity\n8\n0\n100\nAcDbMline\n2\nDOBLE\n340\n30\n"
        "40\n1.5\n70\n0\n71\n1\n72\n2\n73\n2\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n"
        "11\n0\n21\n0\n31\n0\n12\n1\n22\n0\n32\n0\n13\n0\n23\n1\n33\n0\n"
        "74\n2\n41\n0.25\n41\n3\n75\n1\n42\n0.5\n74\n2\n41\n-0.5\n41\n0\n75\n0\n"
        "11\n10\n21\n0\n31\n0\n12\n1\n22\n0\n32\n0\n13\n0\n23\n1\n33\n0\n"
        "74\n2\n41\n0\n41\n0\n75\n0\n74\n2\n41\n-1\n41\n0\n75\n0\n";
    struct Case {
        double scale, turn;
        std::vector<double> forty, fortyOne, fortyTwo;
        double endX, endY;
    };
    const double pi = std::acos(-1.0);
    const Case cases[] = {
        {2, 0, {3}, {0.5, 6, -1, 0, 0, 0, -2, 0}, {1}, 20, 0},
        {1, pi / 2, {1.5}, {0.25, 3, -0.5, 0, 0, 0, -1, 0}, {0.5}, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        acadtest::writeText(
            path("multilinea_en_bloque.dxf"),
            "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
            "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n" +
                mline +
                "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n41\n" +
                dxf::realText(c.scale) + "\n42\n" + dxf::realText(c.scale) + "\n50\n" +
                dxf::realText(c.turn * 180 / pi) +
                "\n0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
                "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nACAD_MLINESTYLE\n350\n2F\n"
                "0\nDICTIONARY\n5\n2F\n330\nC\n100\nAcDbDictionary\n281\n1\n3\nDOBLE\n350\n30\n"
                "0\nMLINESTYLE\n5\n30\n330\n2F\n100\nAcDbMlineStyle\n2\nDOBLE\n70\n0\n3\n\n62\n256\n"
                "51\n90.0\n52\n90.0\n71\n2\n49\n0.5\n62\n1\n6\nBYLAYER\n49\n-0.5\n62\n2\n6\nBYLAYER\n"
                "0\nENDSEC\n0\nEOF\n");
        Document d;
        ASSERT_NO_THROW(d.Open(path("multilinea_en_bloque.dxf")));
        EXPECT_TRUE(d.DroppedOnSave().empty()) << d.DroppedOnSaveText();
        ASSERT_EQ(d.ModelSpace().Count(), 1);
        auto ref = std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(0));
        ASSERT_TRUE(ref);
        ASSERT_EQ(ref->Explode().size(), 1u);
        ref->Delete();
        const auto records = savedRecords(acadtest::readText(saveAudited(d, "multilinea_explotada.dxf")));
        std::vector<const SavedRecord*> lines;
        for (auto& r : records)
            if (r.type == "MLINE") lines.push_back(&r);
        ASSERT_EQ(lines.size(), 2u);  // in the block and exploded
        auto numbers = [&](int code) {
            std::vector<double> v;
            for (auto& t : lines[1]->all(code)) v.push_back(std::atof(t.c_str()));
            return v;
        };
        auto near = [](const std::vector<double>& got, const std::vector<double>& want) {
            if (got.size() != want.size()) return false;
            for (size_t i = 0; i < got.size(); ++i)
                if (std::fabs(got[i] - want[i]) > 1e-9) return false;
            return true;
        };
        EXPECT_TRUE(near(numbers(40), c.forty));
        EXPECT_TRUE(near(numbers(41), c.fortyOne));
        EXPECT_TRUE(near(numbers(42), c.fortyTwo));
        ASSERT_EQ(numbers(11).size(), 2u);
        EXPECT_NEAR(numbers(11)[1], c.endX, 1e-9);
        EXPECT_NEAR(numbers(21)[1], c.endY, 1e-9);
    }
}

// A multileader is kept with its style, an object of its drawing, and the
// text style it names: written back linked to those written, its text as
// read and its leader points, text place and directions moved, turned and
// mirrored with it. One whose style the drawing has not is named.
TEST_F(Dxf, MultileadersAreKeptWithTheirStyleAndFollowTransforms) {
    acadtest::writeText(path("directriz_multiple.py"), R"(import math, sys, ezdxf
from ezdxf.math import Vec2
from ezdxf.render.mleader import ConnectionSide
if sys.argv[1] == "make":
    for v in ("R2000", "R2018"):
        doc = ezdxf.new(v)
        doc.styles.new("Notas", dxfattribs={"font": "txt"})
        msp = doc.modelspace()
        for n, text in enumerate(["Nota", "Sin estilo"]):
            ml = msp.add_multileader_mtext("Standard")
            ml.set_content(text, style="Notas")
            ml.add_leader_line(ConnectionSide.left, [Vec2(0, 0), Vec2(5, 8)])
            ml.build(insert=Vec2(20, 10))
            if n == 1:
                ml.multileader.dxf.style_handle = "FFFF"  # a style the drawing has not
        doc.saveas(sys.argv[2] + "/directriz_multiple_" + v + ".dxf")
else:
    # What a reader finds of the first multileader: its style, text style,
    # text and the places of its leader, landing and text, the direction of
    # the text; moved (dx dy), turned (degrees) or mirrored about X first
    # for the source.
    def read(f):
        doc = ezdxf.readfile(f)
        ms = doc.modelspace().query("MULTILEADER")
        m = ms[0]
        c = m.context
        points = [v for leader in c.leaders for line in leader.lines for v in line.vertices]
        points += [leader.last_leader_point for leader in c.leaders] + [c.mtext.insert, c.base_point]
        return (len(ms), doc.entitydb[m.dxf.style_handle].dxftype(), doc.entitydb[m.dxf.text_style_handle].dxf.name,
                doc.entitydb[c.mtext.style_handle].dxf.name, c.mtext.default_content), points, c.mtext.text_direction
    a, pa, da = read(sys.argv[2])
    b, pb, db = read(sys.argv[3])
    how, args = sys.argv[4], [float(x) for x in sys.argv[5:]]
    def place(p, direction=False):
        if how == "move" and not direction:
            return (p.x + args[0], p.y + args[1])
        if how == "turn":
            t = math.radians(args[0])
            return (p.x * math.cos(t) - p.y * math.sin(t), p.x * math.sin(t) + p.y * math.cos(t))
        if how == "mirror":
            return (p.x, -p.y)
        return (p.x, p.y)
    want = [place(p) for p in pa] + [place(da, True)]
    got = [(p.x, p.y) for p in pb] + [(db.x, db.y)]
    near = len(want) == len(got) and all(math.isclose(x, y, abs_tol=1e-6) for w, g in zip(want, got) for x, y in zip(w, g))
    print(a, b, "ok" if near else f"{want} -> {got}")
)");
    const std::string tool = "/usr/bin/python3 '" + path("directriz_multiple.py") + "' ";
    ASSERT_EQ(std::system((tool + "make '" + dir + "'").c_str()), 0);
    struct Case {
        const char* how;
        std::function<void(Entity&)> apply;
        std::string args;
    };
    const double pi = std::acos(-1.0);
    const Case cases[] = {
        {"as", [](Entity&) {}, ""},
        {"move",
         [](Entity& e) {
             e.Move({0, 0, 0}, {30, -4, 0});
         },
         "30 -4"},
        {"turn",
         [&](Entity& e) {
             e.Rotate({0, 0, 0}, pi / 2);
         },
         "90"},
        {"mirror", [](Entity&) {}, ""},
    };
    for (const char* version : {"R2000", "R2018"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(version) + " " + c.how);
            const std::string source = path(std::string("directriz_multiple_") + version + ".dxf");
            Document d;
            ASSERT_NO_THROW(d.Open(source));
            EXPECT_EQ(d.DroppedOnSave(),
                      (std::map<std::string, size_t>{{"directrices múltiples (MULTILEADER)", 1}}))
                << d.DroppedOnSaveText();
            ASSERT_EQ(d.ModelSpace().Count(), 1);
            EntityPtr e = d.ModelSpace().Item(0);
            EXPECT_EQ(e->ObjectName(), "AcDbMLeader");
            // Shown by its leader, landing and text places (not its block's
            // scale).
            Point mn, mx;
            ASSERT_TRUE(e->GetBoundingBox(mn, mx));
            EXPECT_NEAR(mn.x, 0, 1e-9);
            EXPECT_NEAR(mn.y, 0, 1e-9);
            EXPECT_NEAR(mx.x, 20, 1e-9);
            EXPECT_NEAR(mx.y, 10, 1e-9);
            c.apply(*e);
            if (std::string(c.how) == "mirror") {
                // The copy is the mirror image; the original goes.
                e->Mirror({0, 0, 0}, {1, 0, 0});
                e->Delete();
                ASSERT_EQ(d.ModelSpace().Count(), 1);
            }
            const std::string saved =
                saveAudited(d, std::string("directriz_multiple_") + version + "_" + c.how + ".dxf");
            std::string out;
            acadtest::shell(tool + "check '" + source + "' '" + saved + "' " + c.how + " " + c.args + " 2>&1",
                            &out);
            EXPECT_EQ(out,
                      "(2, 'MLEADERSTYLE', 'Notas', 'Notas', 'Nota') (1, 'MLEADERSTYLE', 'Notas', 'Notas', "
                      "'Nota') ok\n");
            Document again;
            ASSERT_NO_THROW(again.Open(saved));
            EXPECT_TRUE(again.DroppedOnSave().empty()) << again.DroppedOnSaveText();
            ASSERT_EQ(again.ModelSpace().Count(), 1);
            EXPECT_EQ(again.ModelSpace().Item(0)->ObjectName(), "AcDbMLeader");
        }
    }
}

// An image is kept with its definition, and each image written has a
// reactor of its own, made on saving, that its definition names: as read,
// with a copy, with the image deleted, moved. One without a definition is
// named; in a block drawing inserted, images do not come.
TEST_F(Dxf, ImagesAreKeptEachWithItsOwnReactor) {
    const std::string image =
        "0\nIMAGE\n5\n40\n100\nAcDbEntity\n8\n0\n100\nAcDbRasterImage\n90\n0\n10\n1\n20\n2\n30\n0\n"
        "11\n0.01\n21\n0\n31\n0\n12\n0\n22\n0.01\n32\n0\n13\n640\n23\n480\n340\n50\n70\n7\n280\n0\n"
        "281\n50\n282\n50\n283\n0\n360\n52\n71\n2\n91\n3\n14\n-0.5\n24\n-0.5\n14\n300\n24\n-0.5\n"
        "14\n-0.5\n24\n479.5\n";
    acadtest::writeText(
        path("imagen.dxf"),
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + image +
            "0\nIMAGE\n5\n41\n100\nAcDbEntity\n8\n0\n100\nAcDbRasterImage\n90\n0\n10\n0\n20\n0\n30\n0\n"
            "11\n1\n21\n0\n31\n0\n12\n0\n22\n1\n32\n0\n13\n10\n23\n10\n340\n99\n70\n7\n"
            "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
            "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nACAD_IMAGE_DICT\n350\n4F\n"
            "0\nDICTIONARY\n5\n4F\n330\nC\n100\nAcDbDictionary\n281\n1\n3\nplano\n350\n50\n"
            "0\nIMAGEDEF\n5\n50\n102\n{ACAD_REACTORS\n330\n4F\n330\n52\n102\n}\n330\n4F\n"
            "100\nAcDbRasterImageDef\n90\n0\n1\nplano.png\n10\n640\n20\n480\n11\n1\n21\n1\n280\n1\n281\n0\n"
            "0\nIMAGEDEF_REACTOR\n5\n52\n330\n40\n100\nAcDbRasterImageDefReactor\n90\n2\n330\n40\n"
            "0\nENDSEC\n0\nEOF\n");
    struct Case {
        const char* name;
        std::function<void(Document&)> edit;
        size_t images;
        double x;  // the first image's insertion
    };
    const Case cases[] = {
        {"leída", [](Document&) {}, 1, 1},
        {"copiada",
         [](Document& d) {
             d.ModelSpace().Item(0)->Mirror({0, 0, 0}, {1, 0, 0});
         },
         2, 1},
        {"borrada", [](Document& d) { d.ModelSpace().Item(0)->Delete(); }, 0, 0},
        {"movida",
         [](Document& d) {
             d.ModelSpace().Item(0)->Move({0, 0, 0}, {5, 0, 0});
         },
         1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        ASSERT_NO_THROW(d.Open(path("imagen.dxf")));
        EXPECT_EQ(d.DroppedOnSave(), (std::map<std::string, size_t>{{"imágenes (IMAGE)", 1}}));
        ASSERT_EQ(d.ModelSpace().Count(), 1);
        EXPECT_EQ(d.ModelSpace().Item(0)->ObjectName(), "AcDbRasterImage");
        c.edit(d);
        const std::string first = saveAudited(d, std::string("imagen_") + c.name + ".dxf");
        const auto records = savedRecords(acadtest::readText(first));
        std::vector<const SavedRecord*> images;
        std::map<std::string, std::vector<std::string>> reactors;  // handle -> its 330s
        const SavedRecord* def = nullptr;
        std::string dict;
        for (auto& r : records) {
            if (r.type == "IMAGE") images.push_back(&r);
            if (r.type == "IMAGEDEF") def = &r;
            if (r.type == "IMAGEDEF_REACTOR") reactors[r.first(5)] = r.all(330);
            if (r.type == "DICTIONARY" && r.first(3) == "plano") dict = r.first(5);
        }
        ASSERT_TRUE(def);
        ASSERT_EQ(images.size(), c.images);
        EXPECT_EQ(reactors.size(), c.images);  // one each, the one read not written again
        // The definition's reactors: its dictionary, then the images'.
        std::vector<std::string> named, expected{dict};
        bool in = false;
        for (auto& [code, v] : def->pairs) {
            if (code == 102) in = v == "{ACAD_REACTORS";
            if (in && code == 330) named.push_back(v);
        }
        for (auto* i : images) {
            EXPECT_EQ(i->first(340), def->first(5));
            const std::string reactor = i->first(360);
            ASSERT_TRUE(reactors.count(reactor)) << reactor;
            EXPECT_EQ(reactors[reactor], (std::vector<std::string>{i->first(5), i->first(5)}));
            expected.push_back(reactor);
            EXPECT_EQ(i->all(14).size(), 3u);  // the clip in pixels as read
            EXPECT_EQ(i->first(14), "-0.5");
        }
        EXPECT_EQ(named, expected);
        if (!images.empty()) {
            EXPECT_NEAR(std::atof(images[0]->first(10).c_str()), c.x, 1e-9);
        }
        if (images.size() == 2) {  // the copy, mirrored: its V vector downwards
            EXPECT_NEAR(std::atof(images[1]->first(22).c_str()), -0.01, 1e-12);
        }

        Document again;
        ASSERT_NO_THROW(again.Open(first));
        EXPECT_TRUE(again.DroppedOnSave().empty()) << again.DroppedOnSaveText();
        EXPECT_EQ(again.ModelSpace().Count(), static_cast<int>(c.images));
        const std::string second = saveAudited(again, std::string("imagen_") + c.name + "_otra.dxf");
        // The image not kept took a handle when read: from the second save
        // on, the bytes are the same.
        Document third;
        ASSERT_NO_THROW(third.Open(second));
        const std::string bytes = acadtest::readText(second);
        EXPECT_EQ(bytes,
                  acadtest::readText(saveAudited(third, std::string("imagen_") + c.name + "_tercera.dxf")));
        EXPECT_EQ(savedRecords(bytes).size(), records.size());
    }

    Document host;
    ASSERT_TRUE(host.ModelSpace().InsertBlock({0, 0, 0}, path("imagen.dxf"), 1, 1, 1, 0));
    const std::string inserted = acadtest::readText(saveAudited(host, "imagen_como_bloque.dxf"));
    EXPECT_EQ(inserted.find("AcDbRasterImage"), std::string::npos);
}

// A leader is kept with its dimension style; its link to an annotation (an
// entity of its own) is not, and opening says so.
TEST_F(Dxf, LeadersAreKeptTheirAnnotationLinkNamed) {
    acadtest::writeText(
        path("directriz.dxf"),
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLEADER\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbLeader\n3\nSTANDARD\n71\n1\n76\n2\n"
        "10\n0\n20\n0\n30\n0\n10\n5\n20\n5\n30\n0\n340\n2B\n"
        "0\nENDSEC\n0\nEOF\n");
    Document d;
    d.Open(path("directriz.dxf"));
    ASSERT_EQ(d.ModelSpace().Count(), 1);
    EXPECT_EQ(d.ModelSpace().Item(0)->ObjectName(), "AcDbLeader");
    ASSERT_EQ(d.DroppedOnSave().size(), 1u) << d.DroppedOnSaveText();
    EXPECT_EQ(d.DroppedOnSave().begin()->first, "enlaces de directrices a su anotación");
    std::string p = saveAudited(d, "directriz_guardada.dxf");
    std::string bytes = acadtest::readText(p);
    EXPECT_NE(bytes.find("AcDbLeader\n  3\nStandard\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\n340\n2B\n"), std::string::npos);
}

// A kept leader turned a quarter: its vertices, hook direction and offsets
// to the annotation turn with it.
TEST_F(Dxf, KeptLeaderTurnsItsDirections) {
    acadtest::writeText(path("directriz_girada.dxf"),
                        "0\nSECTION\n2\nENTITIES\n"
                        "0\nLEADER\n8\n0\n100\nAcDbEntity\n100\nAcDbLeader\n3\nSTANDARD\n76\n2\n"
                        "10\n0\n20\n0\n30\n0\n10\n5\n20\n0\n30\n0\n"
                        "211\n1\n221\n0\n231\n0\n213\n2\n223\n0\n233\n0\n"
                        "0\nENDSEC\n0\nEOF\n");
    Document d;
    d.Open(path("directriz_girada.dxf"));
    ASSERT_EQ(d.ModelSpace().Count(), 1);
    d.ModelSpace().Item(0)->Rotate({0, 0, 0}, std::acos(-1.0) / 2);
    const std::string bytes = acadtest::readText(saveAudited(d, "directriz_girada_guardada.dxf"));
    // code -> value of the leader's pairs, the last of each code.
    std::map<int, double> v;
    const std::string leader = "AcDbLeader\n";
    std::istringstream in(bytes.substr(bytes.find(leader) + leader.size()));
    std::string c, t;
    while (std::getline(in, c) && std::getline(in, t) && std::stoi(c) != 0)
        v[std::stoi(c)] = std::atof(t.c_str());
    EXPECT_NEAR(v[10], 0, 1e-9);  // the last vertex, (5, 0) turned
    EXPECT_NEAR(v[20], 5, 1e-9);
    EXPECT_NEAR(v[211], 0, 1e-9);
    EXPECT_NEAR(v[221], 1, 1e-9);
    EXPECT_NEAR(v[213], 0, 1e-9);
    EXPECT_NEAR(v[223], 2, 1e-9);
}

// The pairs of the last record of kind MARKER (its subclass marker) in a
// saved drawing's text, as code and number, up to the next record.
std::vector<std::pair<int, double>> pairsAfter(const std::string& bytes, const std::string& marker) {
    std::vector<std::pair<int, double>> out;
    size_t at = bytes.rfind(marker + "\n");
    if (at == std::string::npos) return out;
    std::istringstream in(bytes.substr(at + marker.size() + 1));
    std::string c, t;
    while (std::getline(in, c) && std::getline(in, t) && std::stoi(c) != 0)
        out.push_back({std::stoi(c), std::atof(t.c_str())});
    return out;
}

// R12 paper space: its entities (67 1) and its viewports, whose view is in
// the extended data "MVIEW", are kept in paper space; saved, the viewport
// carries its view in the codes later readers look for, its extended data
// as read, and opens again naming nothing.
TEST_F(Dxf, R12PaperSpaceAndViewportsAreKept) {
    const std::string mview =
        "1001\nACAD\n1000\nMVIEW\n1002\n{\n1070\n16\n"
        "1010\n1\n1020\n2\n1030\n3\n1010\n0\n1020\n0\n1030\n1\n"                // target, direction
        "1040\n15\n1040\n80\n1040\n20\n1040\n25\n1040\n50\n1040\n0\n1040\n0\n"  // twist, height, centre...
        "1070\n1\n1070\n100\n1070\n1\n1070\n3\n1070\n0\n1070\n1\n1070\n0\n1070\n0\n"  // modes
        "1040\n0\n1040\n0\n1040\n0\n1040\n10\n1040\n10\n1040\n5\n1040\n5\n1070\n0\n"
        "1002\n{\n1003\nejes\n1002\n}\n1002\n}\n";
    acadtest::writeText(path("r12.dxf"),
                        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"
                        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n"
                        "0\nLINE\n67\n1\n8\n0\n10\n0\n20\n0\n11\n420\n21\n0\n"
                        "0\nVIEWPORT\n67\n1\n8\n0\n10\n200\n20\n150\n40\n300\n41\n200\n68\n1\n69\n2\n" +
                            mview + "0\nENDSEC\n0\nEOF\n");
    Document d;
    ASSERT_NO_THROW(d.Open(path("r12.dxf")));
    EXPECT_TRUE(d.DroppedOnSave().empty()) << d.DroppedOnSaveText();
    ASSERT_EQ(d.ModelSpace().Count(), 1);
    ASSERT_EQ(d.state().paper.size(), 2u);
    EXPECT_EQ(d.state().paper[1]->ObjectName(), "AcDbViewport");

    const std::string saved = saveAudited(d, "r12_guardado.dxf");
    const std::string bytes = acadtest::readText(saved);
    std::map<int, double> v;
    for (auto [c, x] : pairsAfter(bytes, "AcDbViewport"))
        if (c < 1000) v[c] = x;
    const std::map<int, double> view{
        {10, 200}, {20, 150}, {40, 300}, {41, 200}, {68, 1},  {69, 2},   {12, 20},
        {22, 25},  {13, 0},   {23, 0},   {14, 10},  {24, 10}, {15, 5},   {25, 5},
        {16, 0},   {26, 0},   {36, 1},   {17, 1},   {27, 2},  {37, 3},   {42, 50},
        {43, 0},   {44, 0},   {45, 80},  {50, 0},   {51, 15}, {72, 100}, {90, 1 | 3 << 5 | 1 << 7 | 1 << 9}};
    EXPECT_EQ(v, view);
    EXPECT_NE(bytes.find("1003\nejes\n"), std::string::npos);  // its frozen layers, as read

    Document back;
    ASSERT_NO_THROW(back.Open(saved));
    EXPECT_TRUE(back.DroppedOnSave().empty()) << back.DroppedOnSaveText();
    ASSERT_EQ(back.state().paper.size(), 2u);
    EXPECT_EQ(acadtest::readText(saveAudited(back, "r12_otra_vez.dxf")), bytes);
}

// A wipeout written by another library is kept as read, not named: it reads
// back in that library with the same frame and clip boundary, passes the
// audit, and a second save gives the same bytes.
TEST_F(Dxf, WipeoutsOfAnotherLibraryAreKept) {
    acadtest::writeText(path("cobertura.py"), R"(import sys, ezdxf
if sys.argv[1] == "make":
    for v in ("R2000", "R2018"):
        doc = ezdxf.new(v)
        msp = doc.modelspace()
        msp.add_line((0, 0), (100, 100))
        w = msp.add_wipeout([(50, 70), (60, 70), (60, 80)])
        w.dxf.layer, w.dxf.color = "tapas", 3
        doc.saveas(sys.argv[2] + "/cobertura_" + v + ".dxf")
else:
    w = ezdxf.readfile(sys.argv[2]).modelspace().query("WIPEOUT")[0]
    print(w.dxf.layer, w.dxf.color, w.dxf.insert, w.dxf.u_pixel, w.dxf.v_pixel, w.dxf.image_size,
          w.dxf.clipping_boundary_type, list(w.boundary_path), w.dxf.image_def_handle)
)");
    const std::string tool = "/usr/bin/python3 '" + path("cobertura.py") + "' ";
    ASSERT_EQ(std::system((tool + "make '" + dir + "'").c_str()), 0);
    auto shown = [&](const std::string& file) {
        std::string out;
        acadtest::shell(tool + "show '" + file + "' 2>&1", &out);
        return out;
    };
    for (const char* version : {"R2000", "R2018"}) {
        SCOPED_TRACE(version);
        const std::string source = path(std::string("cobertura_") + version + ".dxf");
        Document d;
        ASSERT_NO_THROW(d.Open(source));
        EXPECT_EQ(d.DroppedOnSave().count("coberturas (WIPEOUT)"), 0u) << d.DroppedOnSaveText();
        ASSERT_EQ(d.ModelSpace().Count(), 2);
        EXPECT_EQ(d.ModelSpace().Item(1)->ObjectName(), "AcDbWipeout");
        EXPECT_EQ(d.ModelSpace().Item(1)->Layer(), "tapas");
        Point mn, mx;
        ASSERT_TRUE(d.ModelSpace().Item(1)->GetBoundingBox(mn, mx));
        EXPECT_NEAR(mn.x, 50, 1e-9);
        EXPECT_NEAR(mn.y, 70, 1e-9);
        EXPECT_NEAR(mx.x, 60, 1e-9);
        EXPECT_NEAR(mx.y, 80, 1e-9);

        const std::string first = saveAudited(d, std::string("uno_") + version + ".dxf");
        const std::string expected = shown(source);
        ASSERT_NE(expected.find("tapas 3"), std::string::npos) << expected;
        EXPECT_EQ(shown(first), expected);
        Document again;
        again.Open(first);
        EXPECT_TRUE(again.DroppedOnSave().empty()) << again.DroppedOnSaveText();
        const std::string second = saveAudited(again, std::string("dos_") + version + ".dxf");
        EXPECT_EQ(acadtest::readText(second), acadtest::readText(first));
    }
}

// A kept wipeout moved, turned, mirrored and scaled (a scaled reference
// exploded): its insertion point moves and its U and V vectors turn and
// scale with it; its size and clip boundary, in its own pixels, stay. Its
// link to an image definition that is not there goes.
TEST_F(Dxf, KeptWipeoutFollowsItsTransforms) {
    const std::string wipeout =
        "100\nAcDbEntity\n8\n0\n100\nAcDbWipeout\n90\n0\n"
        "10\n50\n20\n70\n30\n0\n11\n10\n21\n0\n31\n0\n12\n0\n22\n10\n32\n0\n"
        "13\n1\n23\n1\n340\n2B\n70\n7\n280\n1\n281\n50\n282\n50\n283\n0\n360\n2C\n71\n2\n91\n4\n"
        "14\n-0.5\n24\n0.5\n14\n0.5\n24\n0.5\n14\n0.5\n24\n-0.5\n14\n-0.5\n24\n0.5\n";
    acadtest::writeText(path("cobertura.dxf"),
                        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
                        "0\nWIPEOUT\n5\n29\n" +
                            wipeout + "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nWIPEOUT\n5\n2A\n" +
                            wipeout +
                            "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n41\n2\n42\n2\n43\n2\n"
                            "0\nENDSEC\n0\nEOF\n");
    struct Case {
        const char* name;
        std::function<void(Document&)> place;
        Point at, u, v;  // of the last wipeout saved
    };
    const double quarter = std::acos(-1.0) / 2;
    auto first = [](Document& d) { return d.ModelSpace().Item(0); };
    for (const Case& c :
         {Case{"as read", [](Document&) {}, {50, 70, 0}, {10, 0, 0}, {0, 10, 0}},
          Case{"moved",
               [&](Document& d) {
                   first(d)->Move({0, 0, 0}, {5, -20, 0});
               },
               {55, 50, 0},
               {10, 0, 0},
               {0, 10, 0}},
          Case{"turned",
               [&](Document& d) {
                   first(d)->Rotate({0, 0, 0}, quarter);
               },
               {-70, 50, 0},
               {0, 10, 0},
               {-10, 0, 0}},
          Case{"mirrored",
               [&](Document& d) {
                   first(d)->Mirror({0, 0, 0}, {1, 0, 0})->Layer("0");
               },
               {50, -70, 0},
               {10, 0, 0},
               {0, -10, 0}},
          Case{"scaled",
               [](Document& d) {
                   std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(1))->Explode();
               },
               {100, 140, 0},
               {20, 0, 0},
               {0, 20, 0}}}) {
        SCOPED_TRACE(c.name);
        Document d;
        d.Open(path("cobertura.dxf"));
        ASSERT_EQ(d.ModelSpace().Count(), 2);
        EXPECT_TRUE(d.DroppedOnSave().empty()) << d.DroppedOnSaveText();
        c.place(d);
        const std::string bytes = acadtest::readText(saveAudited(d, std::string(c.name) + ".dxf"));
        const auto p = pairsAfter(bytes, "AcDbWipeout");
        std::map<int, double> value;  // the first of each code
        std::vector<std::pair<double, double>> clip;
        for (size_t i = 0; i < p.size(); ++i) {
            value.emplace(p[i].first, p[i].second);
            if (p[i].first == 14 && i + 1 < p.size()) clip.push_back({p[i].second, p[i + 1].second});
        }
        EXPECT_NEAR(value[10], c.at.x, 1e-9);
        EXPECT_NEAR(value[20], c.at.y, 1e-9);
        EXPECT_NEAR(value[11], c.u.x, 1e-9);
        EXPECT_NEAR(value[21], c.u.y, 1e-9);
        EXPECT_NEAR(value[12], c.v.x, 1e-9);
        EXPECT_NEAR(value[22], c.v.y, 1e-9);
        EXPECT_EQ(value[13], 1);
        EXPECT_EQ(value[23], 1);
        const std::vector<std::pair<double, double>> read = {
            {-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}, {-0.5, 0.5}};
        EXPECT_EQ(clip, read);
        EXPECT_EQ(value[340], 0);
        EXPECT_EQ(value[360], 0);
        EXPECT_EQ(bytes.find("\n2B\n"), std::string::npos);
    }
}

// The pattern and seed points read with a hatch follow it when it is moved,
// rotated, mirrored or scaled (a scaled reference exploded): the pattern
// stays on the hatch and the seed inside it.
TEST_F(Dxf, HatchPatternAndSeedsFollowTheHatch) {
    const std::string hatch =
        "0\nHATCH\n8\n0\n2\nANSI31\n70\n0\n71\n0\n91\n1\n92\n3\n72\n0\n73\n1\n93\n4\n"
        "10\n0\n20\n0\n10\n10\n20\n0\n10\n10\n20\n10\n10\n0\n20\n10\n97\n0\n"
        "75\n1\n76\n1\n52\n30\n41\n0.5\n77\n0\n78\n1\n"
        "53\n30\n43\n1\n44\n2\n45\n-0.25\n46\n0.5\n79\n2\n49\n1\n49\n-0.5\n"
        "98\n1\n10\n5\n20\n5\n";
    acadtest::writeText(path("trama.dxf"),
                        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n" + hatch +
                            "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + hatch +
                            "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n41\n2\n42\n2\n43\n2\n"
                            "0\nENDSEC\n0\nEOF\n");
    // The tail of the last hatch saved: code -> values in order.
    auto tailOf = [](const std::string& text) {
        std::vector<std::pair<int, double>> pairs;
        std::istringstream in(text);
        std::string c, v;
        bool inHatch = false, inTail = false;
        while (std::getline(in, c) && std::getline(in, v)) {
            int code = std::stoi(c);
            if (code == 0) {
                inHatch = v == "HATCH";
                if (inHatch) pairs.clear(), inTail = false;
                continue;
            }
            if (inHatch && code == 75) inTail = true;
            if (inHatch && inTail && code != 1001 && code < 1000)
                pairs.push_back({code, std::atof(v.c_str())});
        }
        return pairs;
    };
    struct Case {
        const char* name;
        std::function<void(Document&)> change;
        std::vector<std::pair<int, double>> tail;
    };
    const std::vector<Case> cases = {
        {"moved",
         [](Document& d) {
             d.ModelSpace().Item(0)->Move({0, 0, 0}, {100, 50, 0});
         },
         {{75, 1},
          {76, 1},
          {52, 30},
          {41, 0.5},
          {77, 0},
          {78, 1},
          {53, 30},
          {43, 101},
          {44, 52},
          {45, -0.25},
          {46, 0.5},
          {79, 2},
          {49, 1},
          {49, -0.5},
          {98, 1},
          {10, 105},
          {20, 55}}},
        {"rotated",
         [](Document& d) {
             d.ModelSpace().Item(0)->Rotate({0, 0, 0}, std::acos(-1.0) / 2);
         },
         {{75, 1},
          {76, 1},
          {52, 120},
          {41, 0.5},
          {77, 0},
          {78, 1},
          {53, 120},
          {43, -2},
          {44, 1},
          {45, -0.5},
          {46, -0.25},
          {79, 2},
          {49, 1},
          {49, -0.5},
          {98, 1},
          {10, -5},
          {20, 5}}},
        {"mirrored",
         [](Document& d) {
             d.ModelSpace().Item(0)->Mirror({0, 0, 0}, {1, 0, 0});
         },
         {{75, 1},
          {76, 1},
          {52, 330},
          {41, 0.5},
          {77, 0},
          {78, 1},
          {53, 330},
          {43, 1},
          {44, -2},
          {45, -0.25},
          {46, -0.5},
          {79, 2},
          {49, 1},
          {49, -0.5},
          {98, 1},
          {10, 5},
          {20, -5}}},
        {"scaled",
         [](Document& d) { std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(1))->Explode(); },
         {{75, 1},
          {76, 1},
          {52, 30},
          {41, 1},
          {77, 0},
          {78, 1},
          {53, 30},
          {43, 2},
          {44, 4},
          {45, -0.5},
          {46, 1},
          {79, 2},
          {49, 2},
          {49, -1},
          {98, 1},
          {10, 10},
          {20, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        d.Open(path("trama.dxf"));
        c.change(d);
        std::string p = saveAudited(d, std::string(c.name) + ".dxf");
        auto tail = tailOf(acadtest::readText(p));
        ASSERT_EQ(tail.size(), c.tail.size());
        for (size_t i = 0; i < tail.size(); ++i) {
            EXPECT_EQ(tail[i].first, c.tail[i].first) << i;
            EXPECT_NEAR(tail[i].second, c.tail[i].second, 1e-9) << "code " << tail[i].first;
        }
        // What is saved opens again as it was saved.
        Document back;
        back.Open(p);
        EXPECT_EQ(tailOf(dxf::write(back)), tail);
    }
}

// A drawing of blocks made here: BLOCKS[i] holds LINES lines and REFS
// references to block i-1; model space holds TOP references to the last one.
struct NestedBlocks {
    int blocks = 1, lines = 0, refs = 0, top = 1;
    std::string text() const {
        std::string t = "0\nSECTION\n2\nBLOCKS\n";
        for (int b = 0; b < blocks; ++b) {
            t += "0\nBLOCK\n8\n0\n2\nB" + std::to_string(b) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
            for (int i = 0; i < lines; ++i)
                t += "0\nLINE\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n11\n" + std::to_string(i) +
                     "\n21\n1\n";
            for (int i = 0; b > 0 && i < refs; ++i)
                t += "0\nINSERT\n8\n0\n2\nB" + std::to_string(b - 1) + "\n10\n0\n20\n" + std::to_string(i) +
                     "\n";
            t += "0\nENDBLK\n8\n0\n";
        }
        t += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        for (int i = 0; i < top; ++i)
            t += "0\nINSERT\n8\n0\n2\nB" + std::to_string(blocks - 1) + "\n10\n" + std::to_string(i * 10000) +
                 "\n20\n0\n";
        return t + "0\nENDSEC\n0\nEOF\n";
    }
};

double secondsOf(const std::function<void()>& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// References that multiply count towards the reader's limit, model space
// included; below it, a drawing of millions of expanded entities measures
// and saves by its blocks' extents, without expanding them.
TEST_F(Dxf, ReferencesThatMultiplyNeverHangOpeningOrSaving) {
    // 50 references to 4,000 references to a 4,000-line block: refused.
    acadtest::writeText(path("demasiado.dxf"), NestedBlocks{2, 4000, 4000, 50}.text());
    Document d;
    d.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
    double t = secondsOf([&] {
        try {
            d.Open(path("demasiado.dxf"));
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("demasiadas entidades"), std::string::npos) << e.what();
        }
    });
    EXPECT_LT(t, 3.0);
    EXPECT_EQ(d.ModelSpace().Count(), 1);
    // 4 references to 1,000 references to a 4,000-line block (16 million).
    acadtest::writeText(path("mucho.dxf"), NestedBlocks{2, 4000, 1000, 4}.text());
    t = secondsOf([&] {
        d.Open(path("mucho.dxf"));
        Point mn, mx;
        ASSERT_TRUE(d.Extents(mn, mx));
        EXPECT_NEAR(mn.x, 0, 1e-9);
        EXPECT_NEAR(mn.y, 0, 1e-9);
        EXPECT_NEAR(mx.x, 30000 + 3999, 1e-9);
        EXPECT_NEAR(mx.y, 1000, 1e-9);
        d.SaveAs(path("mucho_guardado.dxf"));
        EXPECT_EQ(d.ModelSpace().EntityAt({30000 + 100, 500, 0}, 1), d.ModelSpace().Item(3));
    });
    EXPECT_LT(t, 5.0);
    auto ref = std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(0));
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->ExpandedCount(), 4'004'000);
}

// Block and layer names are found through an index: tens of thousands of
// blocks open and save in time proportional to their number.
TEST_F(Dxf, ThousandsOfBlocksOpenAndSaveQuickly) {
    NestedBlocks many{20000, 1, 0, 0};
    std::string text = many.text();
    std::string refs;
    for (int b = 0; b < 20000; ++b)
        refs += "0\nINSERT\n8\ncapa" + std::to_string(b) + "\n2\nb" + std::to_string(b) + "\n10\n" +
                std::to_string(b) + "\n20\n0\n";
    text.insert(text.find("0\nENDSEC\n0\nEOF"), refs);
    acadtest::writeText(path("bloques.dxf"), text);
    Document d;
    double t = secondsOf([&] {
        d.Open(path("bloques.dxf"));
        d.SaveAs(path("bloques_guardado.dxf"));
    });
    EXPECT_EQ(d.ModelSpace().Count(), 20000);
    EXPECT_EQ(d.Layers().Count(), 20001);
    EXPECT_LT(t, 15.0);  // a walk of the names took about a minute; the index well under a second
}

// Another program's drawing may hold a record other than a block at the
// head of its blocks (an entity astray, a record of a kind no reader
// knows, an end of block of none): it belongs to no block and is passed
// over, and the blocks after it open whole.
TEST_F(Dxf, RecordsBeforeTheFirstBlockArePassedOver) {
    const struct {
        const char* name;
        std::string head;
    } cases[] = {
        {"an entity", "0\nLINE\n5\n1F\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"},
        {"an unknown record", "0\nALGO_AJENO\n5\n1F\n1\nnada\n70\n3\n"},
        {"an end of block", "0\nENDBLK\n8\n0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        acadtest::writeText(path("ajeno.dxf"),
                            "0\nSECTION\n2\nBLOCKS\n" + c.head +
                                "0\nBLOCK\n8\n0\n2\nPUERTA\n70\n0\n10\n0\n20\n0\n30\n0\n"
                                "0\nCIRCLE\n8\n0\n10\n1\n20\n1\n40\n1\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
                                "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nPUERTA\n10\n5\n20\n0\n"
                                "0\nENDSEC\n0\nEOF\n");
        for (const char* name : {"ajeno.dxf", "ajeno_guardado.dxf"}) {
            SCOPED_TRACE(name);
            Document d;
            ASSERT_NO_THROW(d.Open(path(name)));
            ASSERT_EQ(d.ModelSpace().Count(), 1);
            auto r = std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(0));
            ASSERT_TRUE(r);
            EXPECT_EQ(r->Name(), "PUERTA");
            auto block = findBlock(d, "PUERTA");
            ASSERT_TRUE(block);
            ASSERT_EQ(block->entities.size(), 1u);
            EXPECT_TRUE(std::dynamic_pointer_cast<Circle>(block->entities[0]));
            Point mn, mx;
            ASSERT_TRUE(r->GetBoundingBox(mn, mx));
            EXPECT_NEAR(mx.x, 7, 1e-9);
            saveAudited(d, "ajeno_guardado.dxf");
        }
    }
}

// Files other readers accept: a thumbnail section (whose data starts with
// code 90) and a layer colour of the most negative number.
TEST_F(Dxf, ValidFilesOfOtherProgramsAreOpened) {
    const std::string text =
        "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n3\n310\n0A0B0C\n0\nENDSEC\n"
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nmuros\n70\n0\n62\n-9223372036854775808\n"
        "0\nLAYER\n2\n*ANON\n70\n0\n62\n3\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nmuros\n10\n0\n20\n0\n11\n1\n21\n1\n"
        "0\nLINE\n8\n*ANON\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n";
    acadtest::writeText(path("miniatura.dxf"), text);
    Document d;
    ASSERT_NO_THROW(d.Open(path("miniatura.dxf")));
    EXPECT_EQ(d.ModelSpace().Count(), 2);
    EXPECT_EQ(d.Layers().Item("muros")->Color(), 7);
    // A table name never starts with "*": the audit refuses such a layer.
    EXPECT_EQ(d.ModelSpace().Item(1)->Layer(), "_ANON");
    EXPECT_THROW(d.Layers().Add("*ANON"), Error);
    saveAudited(d, "miniatura_guardada.dxf");
}

// What the writer would write and the reader or the audit refuse is mended
// or refused where it comes in: numbers beyond the reader's limit, over-long
// UTF-8 sequences, control characters in texts.
TEST_F(Dxf, SavedFilesAreFilesTheReaderAndTheAuditAccept) {
    Document d;
    auto& ms = d.ModelSpace();
    for (double bad : {1e101, -2e100, std::numeric_limits<double>::infinity(), std::nan("")}) {
        for (int at = 0; at < 3; ++at) {
            Point p{0, 0, 0};
            (at == 0 ? p.x : at == 1 ? p.y : p.z) = bad;
            EXPECT_THROW(ms.AddLine(p, {0, 0, 0}), Error) << bad << " at " << at;
            EXPECT_THROW(ms.AddLine({0, 0, 0}, p), Error) << bad << " at " << at;
        }
        EXPECT_THROW(ms.AddCircle({0, 0, 0}, bad), Error) << bad;
    }
    EXPECT_EQ(ms.Count(), 0);
    // The limit itself is a coordinate.
    ms.AddLine({-limits::kLargestCoordinate, 0, 0}, {0, limits::kLargestCoordinate, 0})->Delete();
    ms.AddText("barra \xC0\xAF y C1 \xC1\x81", {0, 0, 0}, 1);
    ms.AddText("tab\tvt\vff\fcr\rfin", {0, 10, 0}, 1);
    std::string p = saveAudited(d, "textos.dxf");
    Document back;
    back.Open(p);
    auto t = std::dynamic_pointer_cast<Text>(back.ModelSpace().Item(0));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->TextString().find('/'), std::string::npos) << t->TextString();
    EXPECT_EQ(t->TextString().find('A'), std::string::npos) << t->TextString();
    auto u = std::dynamic_pointer_cast<Text>(back.ModelSpace().Item(1));
    EXPECT_EQ(u->TextString(), "tab\tvt ff cr fin");
    // Values are looked at eight bytes at a time: a control character at
    // every place of values of one to three words and a bit, and the bytes
    // either side of the limit, are found or left as they are.
    for (size_t length = 1; length <= 26; ++length)
        for (size_t at = 0; at < length; ++at)
            for (char control : {'\x01', '\x1F', '\n'}) {
                Document one;
                std::string value(length, 'a');
                if (length - 1 - at != at) value[length - 1 - at] = at % 2 ? ' ' : '\x7F';
                value[at] = control;
                one.ModelSpace().AddText(value, {0, 0, 0}, 1);
                std::string want = value;
                want[at] = ' ';
                ASSERT_NE(dxf::write(one).find("\n  1\n" + want + "\n"), std::string::npos)
                    << length << " " << at << " " << int(control);
            }
    // Moved beyond the limit, an entity stays where it was, and the drawing
    // still saves.
    auto far = ms.AddLine({0, 0, 0}, {1, 0, 0});
    far->Move({0, 0, 0}, {0.9 * limits::kLargestCoordinate, 0, 0});
    EXPECT_THROW(far->Move({0, 0, 0}, {0.9 * limits::kLargestCoordinate, 0, 0}), Error);
    EXPECT_EQ(far->StartPoint().x, 0.9 * limits::kLargestCoordinate);
    EXPECT_NO_THROW(d.SaveAs(p));
    Document again;
    EXPECT_NO_THROW(again.Open(p));
}

// Only regular files are opened: a device never ends, a pipe blocks, and a
// folder is named as one; the drawing stays as it was.
TEST_F(Dxf, OnlyRegularFilesAreOpened) {
    ASSERT_EQ(::mkfifo(path("tuberia").c_str(), 0600), 0);
    struct Case {
        std::string file, says;
    };
    for (const Case& c :
         {Case{"/dev/zero", "no es un archivo normal"}, Case{"/dev/urandom", "no es un archivo normal"},
          Case{path("tuberia"), "no es un archivo normal"}, Case{dir, "es una carpeta"}}) {
        SCOPED_TRACE(c.file);
        Document d;
        d.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
        try {
            d.Open(c.file);
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(d.ModelSpace().Count(), 1);
    }
}

// Saving over a file keeps its permissions and saves through a symbolic link
// to its target; a read-only file is refused; a long name within the
// system's limit saves (the temporary file has a short name of its own).
TEST_F(Dxf, SavingKeepsTheFileItReplaces) {
    Document d;
    d.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
    std::string longName = std::string(250, 'n') + ".dxf";
    EXPECT_NO_THROW(saveAudited(d, longName));

    std::string p = saveAudited(d, "permisos.dxf");
    ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
    d.SaveAs(p);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    ASSERT_EQ(::symlink("permisos.dxf", path("enlace.dxf").c_str()), 0);
    d.ModelSpace().AddCircle({0, 0, 0}, 3);
    d.SaveAs(path("enlace.dxf"));
    ASSERT_EQ(::lstat(path("enlace.dxf").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    Document back;
    back.Open(p);
    EXPECT_EQ(back.ModelSpace().Count(), 2);

    ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
    std::string before = acadtest::readText(p);
    d.ModelSpace().AddCircle({0, 0, 0}, 4);
    try {
        d.SaveAs(p);
        ADD_FAILURE() << "saved over a read-only file";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("solo lectura"), std::string::npos) << e.what();
    }
    EXPECT_EQ(acadtest::readText(p), before);
    ::chmod(p.c_str(), 0644);
}

// ---------------------------------------------------------------- defences

struct Broken {
    const char* name;
    std::string text;
    const char* says;  // part of the message
};
// Test output names the case, not its bytes.
void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }

class MalformedDxf : public Dxf, public ::testing::WithParamInterface<Broken> {};

namespace {
const std::string kHead = "0\nSECTION\n2\nENTITIES\n";
const std::string kTail = "0\nENDSEC\n0\nEOF\n";
std::string junk(bool withNul) {
    std::string s;
    unsigned v = 12345;
    for (int i = 0; i < 4000; ++i) {
        v = v * 1103515245u + 12345u;
        char c = static_cast<char>((v >> 16) & 0xFF);
        if (!withNul && c == 0) c = 1;
        s += c;
    }
    return s;
}
std::string truncatedValidFile() {
    Document d;
    for (int i = 0; i < 50; ++i) d.ModelSpace().AddLine({0, 0, 0}, {1.0 * i, 1, 0});
    // Every test process builds its own copy (tests run in parallel).
    std::string p = "/tmp/acad_tests_truncated_source_" + std::to_string(::getpid()) + ".dxf";
    d.SaveAs(p);
    std::string all = acadtest::readText(p);
    std::remove(p.c_str());
    return all.substr(0, all.size() * 2 / 3);
}
}  // namespace

TEST_P(MalformedDxf, GivesAClearErrorAndChangesNothing) {
    const Broken& b = GetParam();
    acadtest::writeText(path("roto.dxf"), b.text);
    Document d;
    d.Layers().Add("mio");
    auto keep = d.ModelSpace().AddLine({1, 2, 0}, {3, 4, 0});
    unsigned long rev = d.Revision();
    try {
        d.Open(path("roto.dxf"));
        FAIL() << "opened a broken file";
    } catch (const Error& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("roto.dxf"), std::string::npos) << msg;
        EXPECT_NE(msg.find(b.says), std::string::npos) << msg;
    }
    EXPECT_EQ(d.Revision(), rev);
    ASSERT_EQ(d.ModelSpace().Count(), 1);
    EXPECT_EQ(d.ModelSpace().Item(0), keep);
    EXPECT_EQ(keep->StartPoint().y, 2);
    EXPECT_NO_THROW(d.Layers().Item("mio"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedDxf,
    ::testing::Values(
        Broken{"Empty", "", "vacío"}, Broken{"Truncated", truncatedValidFile(), "truncado"},
        Broken{"NoEof", kHead + "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n", "EOF"},
        Broken{"CodeWithoutValue", kHead + "0\nLINE\n8\n", "truncado"},
        Broken{"WrongGroupCode", kHead + "0\nLINE\nabc\n0\n" + kTail, "código de grupo no válido"},
        Broken{"GroupCodeOutOfRange", kHead + "0\nLINE\n99999\n0\n" + kTail, "código de grupo no válido"},
        Broken{"GroupCodeBelowRange", kHead + "0\nLINE\n-6\n0\n" + kTail, "código de grupo no válido"},
        Broken{"GroupCodeWithPlus", kHead + "0\nLINE\n+8\n0\n" + kTail, "código de grupo no válido"},
        Broken{"GroupCodeSplit", kHead + "0\nLINE\n1 0\n0\n" + kTail, "código de grupo no válido"},
        Broken{"GroupCodeMinusAlone", kHead + "0\nLINE\n-\n0\n" + kTail, "código de grupo no válido"},
        Broken{"GroupCodeOverflow", kHead + "0\nLINE\n99999999999999999999\n0\n" + kTail,
               "código de grupo no válido"},
        Broken{"NotANumber", kHead + "0\nLINE\n8\n0\n10\nuno\n20\n0\n11\n1\n21\n1\n" + kTail,
               "número no válido"},
        Broken{"NaN", kHead + "0\nCIRCLE\n8\n0\n10\nnan\n20\n0\n40\n1\n" + kTail, "número no válido"},
        Broken{"HugeNumber", kHead + "0\nCIRCLE\n8\n0\n10\n1e300\n20\n0\n40\n1\n" + kTail, "fuera de rango"},
        Broken{"HugeVertexCount", kHead + "0\nLWPOLYLINE\n8\n0\n90\n999999999\n70\n0\n10\n0\n20\n0\n" + kTail,
               "vértices no válido"},
        Broken{"VertexCountMismatch",
               kHead + "0\nLWPOLYLINE\n8\n0\n90\n5\n70\n0\n10\n0\n20\n0\n10\n1\n20\n1\n" + kTail,
               "declara 5"},
        Broken{"HugeHatchLoopCount",
               kHead + "0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n71\n0\n91\n2000000000\n" + kTail,
               "contornos no válido"},
        Broken{
            "HatchLoopCut",
            kHead +
                "0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n2\n72\n0\n73\n1\n93\n4\n10\n0\n20\n0\n" +
                kTail,
            "incompleto"},
        Broken{"VertexOutsidePolyline", kHead + "0\nVERTEX\n8\n0\n10\n0\n20\n0\n" + kTail,
               "fuera de una polilínea"},
        Broken{"PolylineWithoutSeqend",
               kHead + "0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n0\nLINE\n8\n0\n" + kTail,
               "VERTEX o SEQEND"},
        Broken{"SectionWithoutName", "0\nSECTION\n0\nEOF\n", "sección sin nombre"},
        Broken{"TextOutsideSections", "hola\nmundo\n", "código de grupo no válido"},
        Broken{"SelfNestedBlock",
               "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n70\n0\n10\n0\n20\n0\n0\nINSERT\n2\nA\n10\n0\n20\n0\n0"
               "\nENDBLK\n0\nENDSEC\n" +
                   kHead + "0\nINSERT\n2\nA\n10\n0\n20\n0\n" + kTail,
               "se contiene a sí mismo"},
        Broken{"BinaryDxf", std::string("Program Binary DXF\r\n\x1a\0", 22) + "junk", "binario"},
        Broken{"BinaryJunk", junk(true), "bytes nulos"}, Broken{"HighByteJunk", junk(false), "no válido"},
        // One byte beyond the longest line a drawing holds (its text).
        Broken{"LineTooLong",
               kHead + "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" +
                   std::string(limits::kLongestLine + 1, 'x') + "\n" + kTail,
               "la entidad TEXT tiene un texto demasiado largo"},
        // A header number the host uses (unlike one it keeps as read).
        Broken{"UsedHeaderNumberOutOfRange",
               "0\nSECTION\n2\nHEADER\n9\n$LTSCALE\n40\n1e200\n0\nENDSEC\n0\nEOF\n",
               "número fuera de rango (código 40)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Group codes as other writers pad them: spaces or tabs either side, leading
// zeros, Windows line ends.
TEST_F(Dxf, GroupCodesReadWhateverTheirPadding) {
    acadtest::writeText(path("relleno.dxf"), kHead +
                                                 "  0\r\nLINE\r\n\t8\r\n0\r\n010 \r\n1.5\r\n 0020\t\r\n-2\r\n"
                                                 "11\r\n3\r\n21\r\n4\r\n  62\r\n1\r\n" +
                                                 kTail);
    Document d;
    d.Open(path("relleno.dxf"));
    ASSERT_EQ(d.ModelSpace().Count(), 1);
    auto line = std::dynamic_pointer_cast<Line>(d.ModelSpace().Item(0));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->StartPoint().x, 1.5);
    EXPECT_EQ(line->StartPoint().y, -2);
    EXPECT_EQ(line->EndPoint().y, 4);
    EXPECT_EQ(line->Color(), 1);
}

TEST_F(Dxf, MissingFileIsAnErrorNamingIt) {
    Document d;
    try {
        d.Open(path("no_existe.dxf"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("no_existe.dxf"), std::string::npos);
    }
}

TEST_F(Dxf, EntitiesOfAReplacedOrClosedDrawingRefuseCalls) {
    auto d = std::make_unique<Document>();
    auto old = d->ModelSpace().AddLine({0, 0, 0}, {1, 0, 0});
    auto oldLayer = d->Layers().Add("vieja");
    auto& ms = d->ModelSpace();
    Document other;
    other.ModelSpace().AddCircle({0, 0, 0}, 1);
    std::string p = saveAudited(other, "otro.dxf");
    d->Open(p);
    EXPECT_EQ(&ms, &d->ModelSpace());  // references to the document stay valid
    ASSERT_EQ(ms.Count(), 1);
    EXPECT_EQ(ms.Item(0)->ObjectName(), "AcDbCircle");
    EXPECT_THROW(old->Layer("0"), Error);
    EXPECT_THROW(oldLayer->Linetype("Continuous"), Error);
    auto kept = ms.Item(0);
    d.reset();
    EXPECT_THROW(kept->Color(1), Error);
}

TEST_F(Dxf, TheSetUpVariablesSurviveSaveAndOpen) {
    // The drawing set-up's 38 variables for text height 250, with the types it passes.
    const double h = 250;
    using I = int16_t;
    const std::pair<const char*, Variant> setUp[] = {
        {"LTSCALE", h / 10}, {"DIMTXSTY", std::string("BREXO1")},
        {"DIMSCALE", I(1)},  {"DIMEXO", h / 1.25},
        {"DIMEXE", h / 2},   {"DIMTSZ", I(0)},
        {"DIMASZ", h},       {"DIMTXT", h},
        {"DIMCLRD", I(256)}, {"DIMCLRE", I(256)},
        {"DIMCLRT", I(1)},   {"DIMCEN", I(0)},
        {"DIMDLI", 2 * h},   {"DIMGAP", h / 3},
        {"DIMLIM", I(0)},    {"DIMTAD", I(1)},
        {"DIMTIH", I(0)},    {"DIMTIX", I(1)},
        {"DIMJUST", I(0)},   {"DIMTOFL", I(1)},
        {"DIMTOH", I(0)},    {"DIMFIT", I(1)},
        {"DIMUNIT", I(2)},   {"DIMAUNIT", I(1)},
        {"DIMADEC", I(2)},   {"DIMDEC", I(0)},
        {"DIMSE1", I(0)},    {"DIMSE2", I(0)},
        {"DIMSD1", I(0)},    {"DIMSD2", I(0)},
        {"AUNITS", I(1)},    {"AUPREC", I(4)},
        {"LUNITS", I(2)},    {"LUPREC", I(1)},
        {"DRAGMODE", I(2)},  {"MIRRTEXT", I(0)},
        {"CHAMFERA", I(0)},  {"CHAMFERB", I(0)},
    };
    Document d;
    auto ts = d.TextStyles().Add("BREXO1");
    auto ds = d.DimStyles().Add("BREXO");
    d.ActiveTextStyle(ts);
    d.ActiveDimStyle(ds);
    d.SetVariable("OSMODE", I(37));
    for (auto& [name, value] : setUp) d.SetVariable(name, value);
    ds->CopyFrom(d);
    d.ModelSpace().AddDimAligned({0, 0, 0}, {5000, 0, 0}, {2500, 500, 0});
    std::string p = saveAudited(d, "preparado.dxf");
    Document back;
    back.Open(p);
    for (auto& [name, value] : setUp) {
        SCOPED_TRACE(name);
        EXPECT_EQ(back.GetVariable(name), d.GetVariable(name));
        // The style carries the same settings (DIMUNIT travels as DIMLUNIT).
        std::string n = name;
        if (n.rfind("DIM", 0) == 0 && n != "DIMUNIT") {
            EXPECT_EQ(back.DimStyles().Item("BREXO")->Variables().at(n), ds->Variables().at(n));
        }
    }
    EXPECT_EQ(back.GetVariable("OSMODE"), Variant(I(37)));
    EXPECT_NEAR(std::get<double>(back.GetVariable("DIMGAP")), 83.333333333333333, 1e-12);
}

TEST_F(Dxf, NamesThatTablesRefuseAreMadeValidOnOpening) {
    acadtest::writeText(
        path("nombres.dxf"),
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nplanta:1/a\n70\n0\n62\n3\n6\nContinuous\n"
        "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB<1>\n70\n0\n10\n0\n20\n0\n"
        "0\nLINE\n8\nplanta:1/a\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nplanta:1/a\n10\n0\n20\n0\n11\n1\n21\n1\n"
        "0\nINSERT\n8\notra?capa\n2\nB<1>\n10\n5\n20\n5\n0\nENDSEC\n0\nEOF\n");
    Document d;
    d.Open(path("nombres.dxf"));
    ASSERT_EQ(d.ModelSpace().Count(), 2);
    EXPECT_EQ(d.ModelSpace().Item(0)->Layer(), "planta_1_a");
    EXPECT_EQ(d.Layers().Item("planta_1_a")->Color(), 3);
    auto ref = std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(1));
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Name(), "B_1_");
    EXPECT_EQ(ref->Layer(), "otra_capa");
    saveAudited(d, "nombres_guardado.dxf");
}

// Entities name their layer in any case, again and again: each gets the
// layer's own name, made once when the tables lack it.
TEST_F(Dxf, EntityLayersInAnyCaseShareOneLayer) {
    std::string text =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nMUROS\n70\n0\n62\n2\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n";
    const char* named[] = {"muros", "Cotas", "MUROS", "COTAS", "muros", "", "a*b", "cotas", "A*B"};
    for (const char* n : named) text += std::string("0\nLINE\n8\n") + n + "\n10\n0\n20\n0\n11\n1\n21\n1\n";
    acadtest::writeText(path("capas.dxf"), text + "0\nENDSEC\n0\nEOF\n");
    Document d;
    d.Open(path("capas.dxf"));
    const char* want[] = {"MUROS", "Cotas", "MUROS", "Cotas", "MUROS", "0", "a_b", "Cotas", "a_b"};
    ASSERT_EQ(d.ModelSpace().Count(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(d.ModelSpace().Item(i)->Layer(), want[i]) << named[i];
    EXPECT_EQ(d.Layers().Count(), 4);
    EXPECT_EQ(d.Layers().Item("muros")->Color(), 2);
}

TEST_F(Dxf, EmptyGroupsAndUnknownStylesLeaveASoundFile) {
    Document d;
    d.Groups().Add("vacio");
    auto l = d.ModelSpace().AddLine({0, 0, 0}, {1, 0, 0});
    d.Groups().Add("borrado")->AppendItems({l});
    l->Delete();
    saveAudited(d, "grupos.dxf");

    acadtest::writeText(
        path("estilos.dxf"),
        "0\nSECTION\n2\nENTITIES\n0\nDIMENSION\n8\n0\n2\n*D9\n3\nNOESTA\n10\n0\n20\n5\n11\n5\n21\n6\n"
        "70\n1\n13\n0\n23\n0\n14\n10\n24\n0\n0\nTEXT\n8\n0\n7\nNOESTA\n10\n0\n20\n0\n40\n1\n1\nx\n"
        "0\nMTEXT\n8\n0\n7\nNOESTA\n10\n0\n20\n0\n40\n1\n1\ny\n0\nENDSEC\n0\nEOF\n");
    Document o;
    o.Open(path("estilos.dxf"));
    ASSERT_EQ(o.ModelSpace().Count(), 3);
    auto dim = std::dynamic_pointer_cast<DimAligned>(o.ModelSpace().Item(0));
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->StyleName(), "Standard");
    EXPECT_EQ(dim->Measurement(), 10);
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(o.ModelSpace().Item(1))->StyleName(), "Standard");
    saveAudited(o, "estilos_guardado.dxf");
}

// Every kind that names a text or dimension style names one the drawing
// has once it is read: multiline texts, a reference's attributes and the
// kinds kept as read (an attribute definition, a tolerance).
TEST_F(Dxf, EveryKindNamingAStyleNamesOneTheDrawingHas) {
    acadtest::writeText(
        path("estilos_ajenos.dxf"),
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nPUERTA\n70\n2\n10\n0\n20\n0\n30\n0\n"
        "0\nATTDEF\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\nx\n3\nNumero\n2\nNUMERO\n70\n0\n7\nNOESTA\n"
        "0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nMTEXT\n8\n0\n7\nNOESTA\n10\n0\n20\n0\n40\n1\n1\ny\n"
        "0\nINSERT\n8\n0\n66\n1\n2\nPUERTA\n10\n0\n20\n0\n"
        "0\nATTRIB\n8\n0\n10\n0\n20\n0\n40\n1\n1\nP-1\n2\nNUMERO\n70\n0\n7\nNOESTA\n0\nSEQEND\n"
        "0\nTOLERANCE\n100\nAcDbEntity\n8\n0\n100\nAcDbFcf\n3\nNOESTA\n10\n0\n20\n0\n30\n0\n1\n{\\Fgdt;j}0."
        "1\n"
        "11\n1\n21\n0\n31\n0\n"
        "0\nENDSEC\n0\nEOF\n");
    Document d;
    d.Open(path("estilos_ajenos.dxf"));
    EXPECT_TRUE(d.DroppedOnSave().empty()) << d.DroppedOnSaveText();
    ASSERT_EQ(d.ModelSpace().Count(), 3);
    std::string saved = acadtest::readText(saveAudited(d, "estilos_ajenos_guardado.dxf"));
    for (const char* kind : {"\nMTEXT\n", "\nATTRIB\n", "\nATTDEF\n", "\nTOLERANCE\n"})
        EXPECT_NE(saved.find(kind), std::string::npos) << kind;
    EXPECT_EQ(saved.find("NOESTA"), std::string::npos);
}

TEST_F(Dxf, NestingThatMultipliesBeyondReasonIsRefused) {
    // Thirty levels of blocks, each holding ten references to the next: 10^30 lines.
    std::string blocks =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB30\n70\n0\n10\n0\n20\n0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0"
        "\nENDBLK\n";
    for (int i = 29; i >= 0; --i) {
        blocks += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n70\n0\n10\n0\n20\n0\n";
        for (int k = 0; k < 10; ++k)
            blocks += "0\nINSERT\n2\nB" + std::to_string(i + 1) + "\n10\n" + std::to_string(k) + "\n20\n0\n";
        blocks += "0\nENDBLK\n";
    }
    acadtest::writeText(
        path("anidado.dxf"),
        blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n");
    Document d;
    try {
        d.Open(path("anidado.dxf"));
        FAIL() << "opened";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("demasiadas entidades"), std::string::npos) << e.what();
    }
    EXPECT_EQ(d.ModelSpace().Count(), 0);
}

// Every number is read as the double nearest the decimal written, the one
// std::from_chars gives: short plain decimals, which the reader takes by a
// shorter road, and the longer or odder ones around them.
TEST_F(Dxf, NumbersAreReadAsTheNearestDouble) {
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "-0.0",
                                      "7.",
                                      "007.50",
                                      "0.1",
                                      "0.3",
                                      "-2.675",
                                      "123456789012345",
                                      "12345678901234.5",
                                      "0.000000000000001",
                                      "1234567890123456",
                                      "9007199254740993",
                                      "0.30000000000000004",
                                      ".5",
                                      "-.25",
                                      "1e3",
                                      "-1.5E-7",
                                      "4.35",
                                      "99999999999999.9"};
    std::mt19937_64 random(5);
    for (int i = 0; i < 4000; ++i) {
        double v = static_cast<double>(static_cast<int64_t>(random() % 4000000000) - 2000000000) /
                   static_cast<double>(1ull << (random() % 30));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(random() % 14), v);
        texts.push_back(buf);
    }
    std::string text = kHead;
    for (auto& t : texts) text += "0\nLINE\n8\n0\n10\n" + t + "\n20\n0\n11\n1\n21\n1\n";
    acadtest::writeText(path("numeros.dxf"), text + kTail);
    Document d;
    d.Open(path("numeros.dxf"));
    ASSERT_EQ(d.ModelSpace().Count(), static_cast<int>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i) {
        double want = 0;
        std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), want);
        double got =
            std::dynamic_pointer_cast<Line>(d.ModelSpace().Item(static_cast<int>(i)))->StartPoint().x;
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << texts[i] << " read as " << got;
    }
}

// A large file is read a few megabytes at a time: where a stretch ends (in
// a pair, in a long text, in a Windows line end) it reads exactly as when
// read whole, faults included; a null byte anywhere refuses it first.
TEST_F(Dxf, LargeFilesReadAsWhenReadWhole) {
    std::string body = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    bool across = false;
    for (int i = 0; body.size() < 4'700'000; ++i) {
        // Long texts now and then, one across the end of the first four
        // megabytes.
        if (i % 50 == 49) {
            size_t size = !across && body.size() > 3'500'000 ? 900'000 : 100'000;
            across = across || size == 900'000;
            body += "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + std::string(size, 'x') + "\n";
        }
        body += "0\nLINE\n8\ncapa" + std::to_string(i % 7) + "\n10\n" + std::to_string(i) + ".25\n20\n-" +
                std::to_string(i % 1000) + "\n11\n1\n21\n1\n";
    }
    std::string whole = body + "0\nENDSEC\n0\nEOF\n";
    std::string windows;
    for (char ch : whole) {
        if (ch == '\n') windows += '\r';
        windows += ch;
    }
    std::string faulty = whole;
    faulty.replace(faulty.find("\n10\n", 1'000'000) + 1, 2, "xx");
    faulty.insert(4'500'000, 1, '\0');
    std::string badNumber = whole;
    badNumber.replace(badNumber.rfind("\n11\n1\n") + 4, 1, "x");
    struct Case {
        const char* name;
        std::string text;
    };
    for (const Case& c : {Case{"entera", windows}, Case{"truncada", whole.substr(0, 4'400'017)},
                          Case{"codigo_y_nulo", faulty}, Case{"numero", badNumber}}) {
        SCOPED_TRACE(c.name);
        std::string p = path(std::string(c.name) + ".dxf");
        acadtest::writeText(p, c.text);
        Document fromText, fromFile;
        std::string wanted, got;
        try {
            dxf::read(c.text, fromText);
        } catch (const Error& e) {
            wanted = "No se puede abrir \"" + p + "\": " + e.what();
        }
        try {
            fromFile.Open(p);
        } catch (const Error& e) {
            got = e.what();
        }
        EXPECT_EQ(got, wanted);
        if (!wanted.empty()) continue;
        EXPECT_GT(fromFile.ModelSpace().Count(), 1900);
        fromText.SaveAs(path("texto.dxf"));
        fromFile.SaveAs(path("archivo.dxf"));
        EXPECT_TRUE(acadtest::readText(path("texto.dxf")) == acadtest::readText(path("archivo.dxf")));
    }
}

TEST_F(Dxf, WindowsLineEndsAndAByteOrderMarkAreRead) {
    std::string text =
        "\xEF\xBB\xBF  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1027\r\n  0\r\nENDSEC\r\n"
        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nTEXT\r\n  8\r\n0\r\n 10\r\n1.5\r\n 20\r\n2\r\n "
        "40\r\n3\r\n"
        "  1\r\nPlanta baja \xC3\xA1\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    acadtest::writeText(path("windows.dxf"), text);
    Document d;
    d.Open(path("windows.dxf"));
    ASSERT_EQ(d.ModelSpace().Count(), 1);
    auto t = std::dynamic_pointer_cast<Text>(d.ModelSpace().Item(0));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->TextString(), "Planta baja á");
    EXPECT_EQ(t->InsertionPoint().x, 1.5);
}

TEST_F(Dxf, DamagedCopiesOfARealDrawingNeverCrashTheReader) {
    Document d;
    buildEverything(d);
    d.ModelSpace().InsertBlock({7000, 2000, 0}, "\\pgrua2.dwg", 1, 1, 1, 0.5);
    std::string good = acadtest::readText(saveAudited(d, "base.dxf"));
    unsigned state = 2024;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    const char* tokens[] = {"0", "-1",  "1e9", "999999999", "256", "SEQEND", "VERTEX",
                            "",  "nan", "*X",  "SOLID",     "7",   "1"};
    int opened = 0;
    std::vector<std::string> saved;
    for (int round = 0; round < 300; ++round) {
        std::string s = good;
        for (int m = 0, n = 1 + next() % 2; m < n; ++m) {
            size_t pos = next() % s.size();
            switch (next() % 10) {
                case 0:
                    s[pos] = static_cast<char>(next() >> 8);
                    break;
                case 1:
                    s.erase(pos, next() % 300);
                    break;
                case 2:
                    s.insert(pos, s.substr(next() % s.size(), next() % 500));
                    break;
                default: {
                    size_t a = s.rfind('\n', pos), b = s.find('\n', pos);
                    a = a == std::string::npos ? 0 : a + 1;
                    s.replace(a, (b == std::string::npos ? s.size() : b) - a, tokens[next() % 13]);
                }
            }
        }
        acadtest::writeText(path("danado.dxf"), s);
        Document o;
        try {
            o.Open(path("danado.dxf"));
        } catch (const Error&) {
            continue;  // a clear error is the expected outcome
        }
        // What opens saves again as a sound drawing.
        std::string out = path("danado_" + std::to_string(opened++) + ".dxf");
        EXPECT_NO_THROW(o.SaveAs(out));
        saved.push_back(out);
    }
    RecordProperty("opened", opened);
    if (!saved.empty()) {
        EXPECT_EQ(auditDxf(saved), "");
    }
}

// New files are taken to the disk after the save returns; saving many in a
// row, faster than the disk takes them, must not run the program out of
// open files, nor fail a save for it.
TEST_F(Dxf, ManyNewFilesSavedInARowAllSave) {
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit few = before;
    few.rlim_cur = std::min<rlim_t>(before.rlim_cur, 128);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    Document d;
    for (int i = 0; i < 50; ++i) d.ModelSpace().AddLine({0, 0, 0}, {1.0 * i, 1, 0});
    int saved = 0;
    for (int i = 0; i < 1500; ++i) {
        try {
            d.SaveAs(path("n" + std::to_string(i) + ".dxf"));
            ++saved;
        } catch (const Error& e) {
            ADD_FAILURE() << "save " << i << ": " << e.what();
            break;
        }
    }
    ::setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_EQ(saved, 1500);
}

// Texts of drawings older than R2007 are in the code page $DWGCODEPAGE
// names: read through the system's converter, they open as written (layer
// names and texts alike), and are saved in that code page again, with
// escapes for what it has not; they read back as the same text.
TEST_F(Dxf, OlderDrawingsTextIsReadInItsCodePage) {
    struct Case {
        const char* codePage;
        const char* bytes;
        const char* text;
        bool escaped;  // saved as \U+XXXX (a text's, not a name's: names cannot hold "\")
    };
    for (const Case& c : {Case{"ANSI_1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет", false},
                          Case{"ANSI_1253", "\xC1\xE8\xDE\xED\xE1", "Αθήνα", false},
                          Case{"ANSI_1250", "\xC8\xE8\x9A", "Ččš", false},
                          Case{"ANSI_932", "\x93\xFA\x96\x7B", "日本", false},
                          Case{"ANSI_936", "\xD6\xD0\xCE\xC4", "中文", false},
                          Case{"ANSI_950", "\xA4\xA4\xA4\xE5", "中文", false},
                          Case{"ANSI_949", "\xC7\xD1\xB1\xDB", "한글", false},
                          Case{"DOS850", "\xA4o", "ño", false}, Case{"ANSI_1252", "\xF1o", "ño", false},
                          // No character there: read as Windows-1252 reads it.
                          Case{"ANSI_1251", "\x98", "˜", true}}) {
        SCOPED_TRACE(c.codePage);
        const std::string file = path(std::string("cp_") + c.codePage + ".dxf");
        const std::string layer = c.escaped ? "0" : c.bytes;
        acadtest::writeText(
            file, std::string("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\n") +
                      c.codePage + "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n" + layer +
                      "\n10\n0\n20\n0\n40\n2\n1\n" + c.bytes + "\n0\nENDSEC\n0\nEOF\n");
        Document d;
        ASSERT_NO_THROW(d.Open(file));
        auto t = std::dynamic_pointer_cast<Text>(d.ModelSpace().Item(0));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->TextString(), c.text);
        EXPECT_EQ(t->Layer(), c.escaped ? "0" : c.text);
        std::string saved = saveAudited(d, std::string("cp_guardado_") + c.codePage + ".dxf");
        EXPECT_EQ(acadtest::readText(saved).find("\\U+") != std::string::npos, c.escaped);
        Document back;
        back.Open(saved);
        EXPECT_EQ(std::dynamic_pointer_cast<Text>(back.ModelSpace().Item(0))->TextString(), c.text);
    }
}

// What the host does not model is kept as read and written back: entities'
// lineweight, true colour, transparency and extended data (with their
// application), a layer's state and properties, a text style's oblique
// angle, the header's units and other variables, paper space, attributes,
// array counts, flattened references. The drawing names nothing as dropped.
TEST_F(Dxf, WhatTheHostDoesNotModelIsKeptAsRead) {
    const std::string text =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$INSUNITS\n70\n6\n9\n$MEASUREMENT\n70\n0\n"
        "9\n$USERI1\n70\n7\n9\n$PDSIZE\n40\n1.5\n0\nENDSEC\n"
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
        "0\nLAYER\n5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\napagada\n70\n5\n62\n-"
        "3\n6\n"
        "Continuous\n290\n0\n370\n13\n420\n657930\n0\nENDTAB\n"
        "0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n5\n11\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecor"
        "d\n"
        "2\nInclinado\n70\n0\n40\n0\n41\n0.8\n50\n15\n71\n2\n42\n2.5\n3\nromans.shx\n4\n\n0\nENDTAB\n"
        "0\nTABLE\n2\nAPPID\n70\n1\n0\nAPPID\n5\n12\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n"
        "2\nOTRO\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nPUERTA\n70\n2\n10\n0\n20\n0\n30\n0\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n5\n20\n100\nAcDbEntity\n8\napagada\n420\n1056816\n440\n33554496\n370\n30\n100\nAcDbLine\n"
        "10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n1001\nOTRO\n1000\ndato\n1040\n2.5\n1070\n3\n"
        "0\nINSERT\n5\n21\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n66\n1\n2\nPUERTA\n10\n5\n20\n5\n30"
        "\n0\n"
        "70\n3\n71\n2\n44\n4\n45\n5\n"
        "0\nATTRIB\n5\n22\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n5\n20\n4\n30\n0\n40\n0.5\n1\nP-1\n"
        "100\nAcDbAttribute\n2\nNUMERO\n70\n0\n0\nSEQEND\n5\n23\n100\nAcDbEntity\n8\n0\n"
        "0\nINSERT\n5\n24\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\nPUERTA\n10\n20\n20\n5\n30\n0\n4"
        "3\n0\n"
        "0\nTEXT\n5\n25\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbText\n10\n1\n20\n1\n30\n0\n40\n5\n1\nPlano\n"
        "100\nAcDbText\n0\nENDSEC\n0\nEOF\n";
    acadtest::writeText(path("ajeno.dxf"), text);
    Document d;
    ASSERT_NO_THROW(d.Open(path("ajeno.dxf")));
    EXPECT_TRUE(d.DroppedOnSave().empty()) << d.DroppedOnSaveText();
    EXPECT_EQ(d.ModelSpace().Count(), 3);  // the paper space text is not model space's
    auto flat = std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(2));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->ZScaleFactor(), 0);
    Point mn, mx;
    ASSERT_TRUE(flat->GetBoundingBox(mn, mx));  // drawn as its block's lines
    EXPECT_EQ(mn.x, 20);
    EXPECT_EQ(mx.y, 6);
    d.ModelSpace().Item(1)->Move({0, 0, 0}, {100, 0, 0});  // its attribute goes with it
    std::string saved = acadtest::readText(saveAudited(d, "ajeno_guardado.dxf"));
    for (const char* kept :
         {"\n370\n30\n", "\n420\n1056816\n", "\n440\n33554496\n",
          "1001\nOTRO\n1000\ndato\n1040\n2.5\n1070\n3\n", "AcDbRegAppTableRecord\n  2\nOTRO\n",
          "\n  2\napagada\n 70\n5\n 62\n-3\n", "\n290\n0\n370\n13\n420\n657930\n", "\n 50\n15\n 71\n2\n",
          "$INSUNITS\n 70\n6\n", "$MEASUREMENT\n 70\n0\n", "$USERI1\n 70\n7\n", "$PDSIZE\n 40\n1.5\n",
          " 70\n3\n 71\n2\n 44\n4\n 45\n5\n", "\n 43\n0.0\n", " 67\n1\n  8\n0\n", "ATTRIB\n",
          " 10\n105.0\n 20\n4.0\n", "  1\nP-1\n"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    Document back;
    ASSERT_NO_THROW(back.Open(path("ajeno_guardado.dxf")));
    EXPECT_TRUE(back.DroppedOnSave().empty());
    EXPECT_EQ(back.ModelSpace().Count(), 3);
}

// A colour set on an entity (or a layer) read with a true colour or a colour
// book's colour is the colour it then has: what was kept of the old one
// goes, on saving as well; what is not a colour (transparency, lineweight)
// stays, and so does another entity's true colour.
TEST_F(Dxf, AColourSetReplacesTheTrueColourRead) {
    acadtest::writeText(
        path("tintas.dxf"),
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
        "0\nLAYER\n5\n10\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nTINTA\n70\n0\n62\n5\n6\n"
        "Continuous\n370\n13\n420\n657930\n0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n5\n20\n100\nAcDbEntity\n8\n0\n62\n5\n420\n13111342\n430\nRAL CLASSIC$RAL 3020\n440\n"
        "33554496\n100\nAcDbLine\n10\n0\n20\n0\n11\n1\n21\n0\n"
        "0\nCIRCLE\n5\n21\n100\nAcDbEntity\n8\n0\n420\n1056816\n100\nAcDbCircle\n10\n5\n20\n5\n40\n2\n"
        "0\nENDSEC\n0\nEOF\n");
    Document d;
    ASSERT_NO_THROW(d.Open(path("tintas.dxf")));
    ASSERT_EQ(d.ModelSpace().Count(), 2);
    d.ModelSpace().Item(0)->Color(1);
    EXPECT_EQ(d.ModelSpace().Item(0)->Color(), 1);
    d.Layers().Item("TINTA")->Color(3);
    const std::string saved = acadtest::readText(saveAudited(d, "tintas_guardado.dxf"));
    const size_t line = saved.find("\nLINE\n"), circle = saved.find("\nCIRCLE\n");
    ASSERT_NE(line, std::string::npos);
    ASSERT_NE(circle, std::string::npos);
    ASSERT_LT(line, circle);
    const std::string lineRecord = saved.substr(line, circle - line);
    EXPECT_NE(lineRecord.find("\n 62\n1\n"), std::string::npos) << lineRecord;
    EXPECT_EQ(lineRecord.find("\n420\n"), std::string::npos) << lineRecord;
    EXPECT_EQ(lineRecord.find("\n430\n"), std::string::npos) << lineRecord;
    EXPECT_NE(lineRecord.find("\n440\n33554496\n"), std::string::npos) << lineRecord;
    EXPECT_NE(saved.find("\n420\n1056816\n", circle), std::string::npos);
    const size_t layer = saved.find("\n  2\nTINTA\n");
    ASSERT_NE(layer, std::string::npos);
    const std::string layerRecord = saved.substr(layer, saved.find("\n  0\n", layer) + 1 - layer);
    EXPECT_NE(layerRecord.find("\n 62\n3\n"), std::string::npos) << layerRecord;
    EXPECT_EQ(layerRecord.find("\n420\n"), std::string::npos) << layerRecord;
    EXPECT_NE(layerRecord.find("\n370\n13\n"), std::string::npos) << layerRecord;
    Document back;
    ASSERT_NO_THROW(back.Open(path("tintas_guardado.dxf")));
    EXPECT_EQ(back.ModelSpace().Item(0)->Color(), 1);
    EXPECT_EQ(back.Layers().Item("TINTA")->Color(), 3);
}

// The host's own drawings hold nothing it cannot keep; what another's holds
// that is not kept is named by kind and count, once a kind.
TEST_F(Dxf, WhatSavingWouldDropIsNamedByKindAndCount) {
    Document d;
    ASSERT_NO_THROW(d.Open(BREXO_SOURCE_DIR "/tests/acad/data/referencia.dxf"));
    EXPECT_TRUE(d.DroppedOnSave().empty()) << d.DroppedOnSaveText();
    EXPECT_EQ(d.DroppedOnSaveText(), "");

    acadtest::writeText(path("otro.dxf"),
                        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVIEW\n70\n1\n0\nVIEW\n2\nALZADO\n70\n0\n"
                        "0\nENDTAB\n0\nTABLE\n2\nUCS\n70\n1\n0\nUCS\n2\nGIRADO\n70\n0\n0\nENDTAB\n0\nENDSEC\n"
                        "0\nSECTION\n2\nENTITIES\n"
                        "0\nMLINE\n8\n0\n100\nAcDbEntity\n100\nAcDbMline\n340\n1F\n10\n0\n20\n0\n"
                        "0\nMLINE\n8\n0\n100\nAcDbEntity\n100\nAcDbMline\n340\n1F\n10\n5\n20\n0\n"
                        "0\nOBJETO_RARO\n8\n0\n0\nENDSEC\n0\nEOF\n");
    ASSERT_NO_THROW(d.Open(path("otro.dxf")));
    const std::map<std::string, size_t> want = {{"entidades OBJETO_RARO", 1},
                                                {"líneas múltiples (MLINE)", 2},
                                                {"sistemas de coordenadas guardados (UCS)", 1},
                                                {"vistas guardadas (VIEW)", 1}};
    EXPECT_EQ(d.DroppedOnSave(), want);
    EXPECT_EQ(d.DroppedOnSaveText(),
              "El dibujo contiene elementos que este programa no puede conservar:\n"
              "- entidades OBJETO_RARO: 1\n- líneas múltiples (MLINE): 2\n"
              "- sistemas de coordenadas guardados (UCS): 1\n- vistas guardadas (VIEW): 1\n"
              "Si lo guarda, se perderán.");
    // Saved, the file holds what the drawing holds: nothing is named any more.
    saveAudited(d, "otro_guardado.dxf");
    EXPECT_TRUE(d.DroppedOnSave().empty());
}

// A kept kind that only a block, or only paper space, holds keeps the
// CLASS record other readers look its kind up by.
TEST_F(Dxf, AKeptKindOutsideModelSpaceKeepsItsClass) {
    acadtest::writeText(path("tapas.py"), R"(import sys, ezdxf
doc = ezdxf.new("R2000")
doc.modelspace().add_line((0, 0), (100, 100))
if sys.argv[1] == "block":
    doc.blocks.new("TAPA").add_wipeout([(50, 70), (60, 70), (60, 80)])
    doc.modelspace().add_blockref("TAPA", (5, 5))
else:
    doc.layout().add_wipeout([(50, 70), (60, 70), (60, 80)])
doc.saveas(sys.argv[2])
)");
    const std::string classRecord = "  0\nCLASS\n  1\nWIPEOUT\n  2\nAcDbWipeout\n";
    for (const char* where : {"block", "paper"}) {
        SCOPED_TRACE(where);
        const std::string source = path(std::string("tapa_") + where + ".dxf");
        ASSERT_EQ(std::system(
                      ("/usr/bin/python3 '" + path("tapas.py") + "' " + where + " '" + source + "'").c_str()),
                  0);
        ASSERT_NE(acadtest::readText(source).find(classRecord), std::string::npos);
        Document d;
        ASSERT_NO_THROW(d.Open(source));
        EXPECT_EQ(d.ModelSpace().Count(), std::string(where) == "block" ? 2 : 1);
        const std::string once = acadtest::readText(saveAudited(d, std::string("uno_") + where + ".dxf"));
        EXPECT_NE(once.find(classRecord), std::string::npos);
        EXPECT_NE(once.find("  0\nWIPEOUT\n"), std::string::npos);
        Document again;
        ASSERT_NO_THROW(again.Open(path(std::string("uno_") + where + ".dxf")));
        const std::string twice =
            acadtest::readText(saveAudited(again, std::string("dos_") + where + ".dxf"));
        EXPECT_NE(twice.find(classRecord), std::string::npos);
    }
}

// Extended data whose application nothing else names keeps the
// application's APPID record: an attribute's, an object's.
TEST_F(Dxf, ExtendedDataKeepsItsApplicationWhereverItIs) {
    const std::string head = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n";
    const struct {
        const char* name;
        std::string text;
        const char* owner;
        const char* application;
    } cases[] = {
        {"attribute",
         head +
             "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nPUERTA\n70\n2\n10\n0\n20\n0\n30\n0\n"
             "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
             "0\nSECTION\n2\nENTITIES\n"
             "0\nINSERT\n5\n21\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n66\n1\n2\nPUERTA\n10\n5\n20\n"
             "5\n30\n0\n"
             "0\nATTRIB\n5\n22\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n5\n20\n4\n30\n0\n40\n0.5\n1\nP-1\n"
             "100\nAcDbAttribute\n2\nNUMERO\n70\n0\n1001\nSOLO_ATRIBUTO\n1000\nhoja 3\n"
             "0\nSEQEND\n5\n23\n100\nAcDbEntity\n8\n0\n0\nENDSEC\n0\nEOF\n",
         "ATTRIB", "SOLO_ATRIBUTO"},
        {"object",
         head +
             "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n21\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n"
             "0\nSECTION\n2\nOBJECTS\n"
             "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nMIS_DATOS\n350\n4F\n"
             "0\nXRECORD\n5\n4F\n330\nC\n100\nAcDbXrecord\n280\n1\n1\nhola\n1001\nSOLO_OBJETO\n1000\nhoja 3\n"
             "0\nENDSEC\n0\nEOF\n",
         "XRECORD", "SOLO_OBJETO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        acadtest::writeText(path("ajeno.dxf"), c.text);
        Document d;
        ASSERT_NO_THROW(d.Open(path("ajeno.dxf")));
        EXPECT_TRUE(d.DroppedOnSave().empty()) << d.DroppedOnSaveText();
        const std::string saved = acadtest::readText(saveAudited(d, "guardado.dxf"));
        EXPECT_NE(saved.find("1001\n" + std::string(c.application) + "\n1000\nhoja 3\n"), std::string::npos);
        const std::string record = "AcDbRegAppTableRecord\n  2\n" + std::string(c.application) + "\n";
        ASSERT_NE(saved.find(record), std::string::npos);
        // Without it the audit refuses the file, naming what names it.
        std::string unregistered = saved;
        unregistered.replace(unregistered.find(record), record.size(), "AcDbRegAppTableRecord\n  2\nOTRA\n");
        acadtest::writeText(path("sin_registro.dxf"), unregistered);
        const std::string report = auditDxf(path("sin_registro.dxf"));
        EXPECT_NE(report.find(std::string(c.owner) + " names application '" + c.application + "'"),
                  std::string::npos)
            << report;
    }
}

namespace {
// TEXT with "@" at the start of one line: the text without it, and that
// line's number.
std::pair<std::string, size_t> markedLine(std::string text) {
    const size_t at = text.find('@');
    const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n'));
    text.erase(at, 1);
    return {text, line};
}
// The message of opening the file TEXT into a drawing that holds a line of
// its own, which must be left as it was; "" when it opened.
std::string refusal(const std::string& file, const std::string& text) {
    acadtest::writeText(file, text);
    Document d;
    auto keep = d.ModelSpace().AddLine({1, 2, 0}, {3, 4, 0});
    const unsigned long rev = d.Revision();
    try {
        d.Open(file);
    } catch (const Error& e) {
        EXPECT_EQ(d.Revision(), rev);
        EXPECT_EQ(d.ModelSpace().Count(), 1);
        EXPECT_EQ(d.ModelSpace().Item(0), keep);
        return e.what();
    }
    return "";
}
}  // namespace

// A hatch's count of loops, of a polyline loop's vertices, of an edge loop's
// edges or of a loop's boundary objects that is negative or beyond what a
// drawing holds is refused at the count's own line.
TEST_F(Dxf, HatchCountsOutOfRangeAreRefusedAtTheirLine) {
    auto hatch = [](const std::string& loops) {
        return "0\nSECTION\n2\nENTITIES\n0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n71\n0\n" + loops +
               "0\nENDSEC\n0\nEOF\n";
    };
    auto polyline = [](const std::string& vertices, const std::string& sources) {
        return "92\n2\n72\n0\n73\n1\n" + vertices + "10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n" + sources;
    };
    auto edges = [](const std::string& count) {
        return "92\n1\n" + count +
               "72\n1\n10\n0\n20\n0\n11\n1\n21\n0\n72\n1\n10\n1\n20\n0\n11\n1\n21\n1\n"
               "72\n1\n10\n1\n20\n1\n11\n0\n21\n0\n97\n0\n";
    };
    const std::string most = std::to_string(limits::kMostVertices + 1);
    const struct {
        const char* name;
        std::string text;  // "@" marks the count's line
        std::string says;
    } cases[] = {
        {"negative loops", hatch("@91\n-1\n" + polyline("93\n3\n", "97\n0\n")),
         "número de contornos no válido: -1"},
        {"too many loops", hatch("@91\n" + std::to_string(limits::kMostLoops + 1) + "\n"),
         "número de contornos no válido: " + std::to_string(limits::kMostLoops + 1)},
        {"negative vertices", hatch("91\n1\n" + polyline("@93\n-1\n", "97\n0\n")),
         "número de vértices no válido: -1"},
        {"too many vertices", hatch("91\n1\n" + polyline("@93\n" + most + "\n", "97\n0\n")),
         "número de vértices no válido: " + most},
        {"negative edges", hatch("91\n1\n" + edges("@93\n-1\n")), "número de bordes no válido: -1"},
        {"least edges", hatch("91\n1\n" + edges("@93\n-2147483648\n")),
         "número de bordes no válido: -2147483648"},
        {"too many edges", hatch("91\n1\n" + edges("@93\n" + most + "\n")),
         "número de bordes no válido: " + most},
        {"edges in a later loop", hatch("91\n2\n" + polyline("93\n3\n", "97\n0\n") + edges("@93\n-5\n")),
         "número de bordes no válido: -5"},
        {"negative boundary objects", hatch("91\n1\n" + polyline("93\n3\n", "@97\n-1\n")),
         "número de objetos de contorno no válido: -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [text, line] = markedLine(c.text);
        const std::string msg = refusal(path("sombreado.dxf"), text);
        EXPECT_NE(msg.find("(línea " + std::to_string(line) + "): " + c.says), std::string::npos) << msg;
    }
    // Sound counts open.
    EXPECT_EQ(
        refusal(path("sombreado.dxf"), hatch("91\n2\n" + polyline("93\n3\n", "97\n0\n") + edges("93\n3\n"))),
        "");
}

// A block whose ENDBLK is missing is refused naming it, at its own line,
// whatever follows it: the section's end, the file's end or another block
// (which would otherwise be read as its).
TEST_F(Dxf, ABlockWithoutEndIsRefusedAtItsLine) {
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    const std::string entities =
        "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n";
    auto block = [&](const std::string& name) {
        return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n" + line;
    };
    const struct {
        const char* name;
        std::string text;
        const char* block;
    } cases[] = {
        {"at the section's end", "0\nSECTION\n2\nBLOCKS\n@" + block("PUERTA") + "0\nENDSEC\n" + entities,
         "PUERTA"},
        {"at the file's end", "0\nSECTION\n2\nBLOCKS\n@" + block("PUERTA") + "0\nEOF\n", "PUERTA"},
        {"before another block",
         "0\nSECTION\n2\nBLOCKS\n" + block("A") + "0\nENDBLK\n8\n0\n@" + block("VENTANA") + block("B") +
             "0\nENDBLK\n8\n0\n0\nENDSEC\n" + entities,
         "VENTANA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [text, at] = markedLine(c.text);
        const std::string msg = refusal(path("bloque.dxf"), text);
        EXPECT_NE(msg.find("(línea " + std::to_string(at) + "): el bloque \"" + c.block + "\" no termina"),
                  std::string::npos)
            << msg;
    }
}

// A drawing in UTF-8 (R2007 on) may hold a byte that is no part of a UTF-8
// character: it is read as the Latin-1 letter it is, and so it is saved and
// read again.
TEST_F(Dxf, StrayBytesOfAUtf8DrawingAreTheirLatin1Letters) {
    const struct {
        const char* name;
        std::string raw;   // as the file holds it
        std::string text;  // as the drawing holds it
    } cases[] = {
        {"at the end", "caf\xE9", "café"},
        {"between letters", "a\xF1o y \xE9tico", "año y ético"},
        {"before a character", "\xE9\xC3\xA1", "éá"},
        {"a lead byte alone", "\xC3 x \xFF", "Ã x ÿ"},
        {"beside an escape", "\xE9\\U+03A9", "éΩ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        acadtest::writeText(path("utf8.dxf"), textAndMultilineText("9\n$ACADVER\n1\nAC1021\n", "", c.raw));
        Document d;
        ASSERT_NO_THROW(d.Open(path("utf8.dxf")));
        ASSERT_EQ(d.ModelSpace().Count(), 2);
        auto text = std::dynamic_pointer_cast<Text>(d.ModelSpace().Item(0));
        auto mtext = std::dynamic_pointer_cast<MText>(d.ModelSpace().Item(1));
        ASSERT_TRUE(text && mtext);
        EXPECT_EQ(text->TextString(), c.text);
        EXPECT_EQ(mtext->TextString(), c.text);
        saveAudited(d, "utf8_guardado.dxf");
        Document back;
        ASSERT_NO_THROW(back.Open(path("utf8_guardado.dxf")));
        ASSERT_EQ(back.ModelSpace().Count(), 2);
        EXPECT_EQ(std::dynamic_pointer_cast<Text>(back.ModelSpace().Item(0))->TextString(), c.text);
        EXPECT_EQ(std::dynamic_pointer_cast<MText>(back.ModelSpace().Item(1))->TextString(), c.text);
    }
}

// What another program gives an entity, a block or a layer that the host
// draws no differently is kept as read and written back where it belongs:
// a colour book's colour (a name, not a number), thickness, a tilted plane
// (a multiline text's too, its direction's angle taken in that plane),
// a text's oblique angle, block records', blocks' and linetypes' extended
// data, the layers a viewport freezes (linked to the layer as written), the
// units a drawing gives or leaves out, a header number the host does not use
// (as written, however large). Nothing is named as dropped, and a second
// save writes the same bytes.
TEST_F(Dxf, PropertiesTheHostDoesNotDrawAreKeptAsRead) {
    struct Case {
        const char* name;
        std::string sections;  // the file but for its end
        std::vector<std::string> saved;
    };
    const std::string tilted = "210\n0.6\n220\n0\n230\n0.8\n";
    const std::string entities = "0\nSECTION\n2\nENTITIES\n";
    const std::string end = "0\nENDSEC\n";
    const Case cases[] = {
        {"colour book",
         entities +
             "0\nLINE\n100\nAcDbEntity\n8\n0\n420\n13111342\n430\nRAL CLASSIC$RAL 3020\n100\nAcDbLine\n"
             "10\n0\n20\n0\n11\n1\n21\n0\n" +
             end,
         {"420\n13111342\n430\nRAL CLASSIC$RAL 3020\n"}},
        {"thickness",
         entities +
             "0\nLINE\n8\n0\n39\n2.5\n10\n0\n20\n0\n11\n1\n21\n0\n"
             "0\nCIRCLE\n8\n0\n39\n1.5\n10\n5\n20\n5\n40\n2\n"
             "0\nARC\n8\n0\n39\n0.5\n10\n5\n20\n5\n40\n3\n50\n10\n51\n170\n"
             "0\nLWPOLYLINE\n8\n0\n90\n2\n39\n2\n10\n0\n20\n0\n10\n1\n20\n0\n"
             "0\nPOLYLINE\n8\n0\n66\n1\n39\n3\n10\n0\n20\n0\n30\n0\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n"
             "0\nVERTEX\n8\n0\n10\n1\n20\n1\n0\nSEQEND\n"
             // Extruded down: the same, upwards from our plane.
             "0\nLINE\n8\n0\n39\n4\n10\n0\n20\n0\n11\n1\n21\n0\n230\n-1\n" +
             end,
         {"AcDbLine\n 39\n2.5\n", "AcDbCircle\n 39\n1.5\n", "AcDbCircle\n 39\n0.5\n",
          " 90\n2\n 70\n0\n 39\n2.0\n", " 30\n0.0\n 39\n3.0\n", "AcDbLine\n 39\n-4.0\n"}},
        {"tilted plane",
         entities + "0\nCIRCLE\n8\n0\n10\n20\n20\n5\n30\n1\n40\n2\n" + tilted +
             "0\nARC\n8\n0\n10\n30\n20\n5\n30\n1\n40\n3\n50\n10\n51\n170\n" + tilted +
             "0\nTEXT\n8\n0\n10\n40\n20\n5\n30\n1\n40\n2\n1\nInclinado\n" + tilted +
             "0\nLWPOLYLINE\n8\n0\n90\n2\n38\n1\n10\n0\n20\n0\n10\n1\n20\n0\n" + tilted +
             "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n" + tilted +
             "0\nVERTEX\n8\n0\n10\n0\n20\n0\n0\nVERTEX\n8\n0\n10\n1\n20\n1\n0\nSEQEND\n" +
             // Multiline texts: their insertion point and direction are the
             // drawing's (a direction along the plane's x axis, backwards,
             // is half a turn in the plane); a mirrored plane is theirs too.
             "0\nMTEXT\n8\n0\n10\n40\n20\n15\n30\n1\n40\n2\n1\nInclinado\\Pdos\n50\n90\n" + tilted +
             "0\nMTEXT\n8\n0\n10\n0\n20\n15\n30\n0\n40\n2\n1\nAl reves\n11\n0\n21\n-1\n31\n0\n" + tilted +
             "0\nMTEXT\n8\n0\n10\n0\n20\n25\n30\n0\n40\n2\n1\nBocabajo\n210\n0\n220\n0\n230\n-1\n" + end,
         {" 10\n20.0\n 20\n5.0\n 30\n1.0\n 40\n2.0\n210\n0.6\n220\n0.0\n230\n0.8\n",
          " 10\n30.0\n 20\n5.0\n 30\n1.0\n 40\n3.0\n210\n0.6\n220\n0.0\n230\n0.8\n100\nAcDbArc\n",
          " 10\n40.0\n 20\n5.0\n 30\n1.0\n", "Inclinado\n  7\nStandard\n210\n0.6\n",
          " 10\n1.0\n 20\n0.0\n210\n0.6\n220\n0.0\n230\n0.8\n", " 70\n0\n210\n0.6\n220\n0.0\n230\n0.8\n",
          " 10\n40.0\n 20\n15.0\n 30\n1.0\n",
          "Inclinado\\Pdos\n  7\nStandard\n210\n0.6\n220\n0.0\n230\n0.8\n 50\n90.0\n",
          "Al reves\n  7\nStandard\n210\n0.6\n220\n0.0\n230\n0.8\n 50\n180.0\n",
          "Bocabajo\n  7\nStandard\n210\n0.0\n220\n0.0\n230\n-1.0\n"}},
        {"oblique text",
         entities + "0\nTEXT\n8\n0\n10\n0\n20\n30\n40\n2\n1\nOblicuo\n51\n15\n" + end,
         {"Oblicuo\n 51\n15.0\n"}},
        // And the extended data of linetypes, Continuous's and the drawing's own.
        {"block data",
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n70\n1\n0\nAPPID\n2\nOTRO\n70\n0\n0\nENDTAB\n"
         "0\nTABLE\n2\nLTYPE\n70\n2\n0\nLTYPE\n5\n14\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecor"
         "d\n"
         "2\nContinuous\n70\n0\n3\nSolid line\n72\n65\n73\n0\n40\n0\n1001\nOTRO\n1000\ncontinua\n"
         "0\nLTYPE\n5\n15\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nRAYAS\n70\n0\n3\n"
         "Rayas\n72\n65\n73\n2\n40\n1.5\n49\n1\n49\n-0.5\n1001\nOTRO\n1000\nrayas\n1070\n7\n0\nENDTAB\n"
         "0\nTABLE\n2\nBLOCK_RECORD\n70\n2\n0\nBLOCK_RECORD\n5\n30\n100\nAcDbSymbolTableRecord\n"
         "100\nAcDbBlockTableRecord\n2\nMARCA\n1001\nOTRO\n1000\nregistro\n1070\n3\n"
         "0\nBLOCK_RECORD\n5\n31\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n2\n*U1\n"
         "1001\nOTRO\n1000\nanonimo\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nMARCA\n70\n0\n10\n0\n20\n0\n30\n0\n1001\nOTRO\n1000\nbloq"
         "ue\n"
         "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDBLK\n8\n0\n"
         "0\nBLOCK\n8\n0\n2\n*U1\n70\n1\n10\n0\n20\n0\n30\n0\n1001\nOTRO\n1040\n1.25\n"
         "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n0\nENDBLK\n8\n0\n0\nENDSEC\n" +
             entities + "0\nINSERT\n8\n0\n2\nMARCA\n10\n5\n20\n5\n0\nINSERT\n8\n0\n2\n*U1\n10\n9\n20\n5\n" +
             end,
         {"  2\nMARCA\n340\n0\n1001\nOTRO\n1000\nregistro\n1070\n3\n",
          "  2\n*U1\n340\n0\n1001\nOTRO\n1000\nanonimo\n", "  3\nMARCA\n  1\n\n1001\nOTRO\n1000\nbloque\n",
          "  3\n*U1\n  1\n\n1001\nOTRO\n1040\n1.25\n", " 73\n0\n 40\n0.0\n1001\nOTRO\n1000\ncontinua\n  0\n",
          " 74\n0\n1001\nOTRO\n1000\nrayas\n1070\n7\n  0\n"}},
        // And a number the host does not use, beyond what its own take.
        {"units given",
         "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$INSUNITS\n70\n6\n9\n$PSVPSCALE\n40\n8."
         "4400765088e+162\n" +
             end,
         {"$INSUNITS\n 70\n6\n", "$PSVPSCALE\n 40\n8.4400765088e+162\n"}},
        // R12 has no variable for them: none, not a new drawing's millimetres.
        {"units left out", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n" + end, {"$INSUNITS\n 70\n0\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        acadtest::writeText(path("ajeno.dxf"), c.sections + "0\nEOF\n");
        Document d;
        ASSERT_NO_THROW(d.Open(path("ajeno.dxf")));
        EXPECT_TRUE(d.DroppedOnSave().empty()) << d.DroppedOnSaveText();
        const std::string saved = saveAudited(d, "guardado.dxf");
        const std::string bytes = acadtest::readText(saved);
        for (const std::string& s : c.saved) EXPECT_NE(bytes.find(s), std::string::npos) << s;
        Document back;
        ASSERT_NO_THROW(back.Open(saved));
        EXPECT_TRUE(back.DroppedOnSave().empty()) << back.DroppedOnSaveText();
        EXPECT_EQ(acadtest::readText(saveAudited(back, "otra_vez.dxf")), bytes);
    }
}

// A header variable the host does not use keeps the number it holds as
// written, even one beyond what a double or a long holds: nothing is worked
// out from it. What is no number is still refused, and so is a number out
// of range in a variable the host uses.
TEST_F(Dxf, UnusedHeaderNumbersOfAnySizeAreKeptAsWritten) {
    const std::vector<std::string> kept = {"$USERR1\n 40\n1e999\n",
                                           "$USERR2\n 40\n1e400\n",
                                           "$USERR3\n 40\n-1e309\n",
                                           "$USERR4\n 40\n1e-400\n",
                                           "$USERI1\n 70\n99999999999999999999\n",
                                           "$USERI2\n 70\n-99999999999999999999\n"};
    std::string header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n";
    for (const std::string& v : kept) header += "9\n" + v;
    acadtest::writeText(path("grandes.dxf"), header + "0\nENDSEC\n0\nEOF\n");
    Document d;
    ASSERT_NO_THROW(d.Open(path("grandes.dxf")));
    const std::string bytes = acadtest::readText(saveAudited(d, "grandes_guardado.dxf"));
    for (const std::string& v : kept) EXPECT_NE(bytes.find("\n  9\n" + v), std::string::npos) << v;
    Document back;
    ASSERT_NO_THROW(back.Open(path("grandes_guardado.dxf")));
    EXPECT_EQ(acadtest::readText(saveAudited(back, "otra_vez.dxf")), bytes);

    const struct {
        const char *variable, *says;
    } refused[] = {
        {"$USERR1\n40\nuno\n", "número no válido \"uno\" (código 40)"},
        {"$USERR1\n40\n1e999x\n", "número no válido \"1e999x\" (código 40)"},
        {"$USERR1\n40\ninf\n", "número no válido \"inf\" (código 40)"},
        {"$USERR1\n40\n-\n", "número no válido \"-\" (código 40)"},
        {"$USERI1\n70\n1e5\n", "entero no válido \"1e5\" (código 70)"},
        {"$USERI1\n70\n99999999999999999999.5\n", "entero no válido \"99999999999999999999.5\" (código 70)"},
        {"$LTSCALE\n40\n1e999\n", "(código 40)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.variable);
        const std::string says = refusal(
            path("roto.dxf"), "0\nSECTION\n2\nHEADER\n9\n" + std::string(c.variable) + "0\nENDSEC\n0\nEOF\n");
        EXPECT_NE(says.find(c.says), std::string::npos) << says;
    }
}

// A viewport's frozen layers (by handle in the file) are kept by name and
// written as the handles those layers are written under; one that names no
// layer is told as dropped.
TEST_F(Dxf, ViewportsKeepTheLayersTheyFreeze) {
    const std::string tables =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n2\n"
        "0\nLAYER\n5\nA1\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\ncotas\n70\n0\n62\n1\n6\n"
        "Continuous\n0\nLAYER\n5\nA2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\nejes\n70\n0\n"
        "62\n3\n6\nContinuous\n0\nENDTAB\n0\nENDSEC\n";
    auto viewport = [](const std::string& frozen) {
        return "0\nVIEWPORT\n100\nAcDbEntity\n67\n1\n8\n0\n100\nAcDbViewport\n10\n200\n20\n150\n30\n0\n40\n30"
               "0\n"
               "41\n200\n68\n2\n69\n2\n12\n5\n22\n5\n45\n20\n" +
               frozen;
    };
    acadtest::writeText(path("hojas.dxf"), tables + "0\nSECTION\n2\nENTITIES\n" +
                                               viewport("331\nA1\n341\nA2\n") + viewport("331\nFF\n") +
                                               "0\nENDSEC\n0\nEOF\n");
    Document d;
    ASSERT_NO_THROW(d.Open(path("hojas.dxf")));
    ASSERT_EQ(d.state().paper.size(), 2u);
    EXPECT_EQ(d.DroppedOnSaveText(),
              "El dibujo contiene elementos que este programa no puede conservar:\n"
              "- capas congeladas en ventanas que faltan: 1\nSi lo guarda, se perderán.");
    const std::string bytes = acadtest::readText(saveAudited(d, "hojas_guardado.dxf"));
    auto handleOf = [&](const std::string& layer) {
        const size_t at = bytes.find("AcDbLayerTableRecord\n  2\n" + layer + "\n");
        const size_t h = bytes.rfind("\n  5\n", at);
        return bytes.substr(h + 5, bytes.find('\n', h + 5) - h - 5);
    };
    EXPECT_NE(bytes.find("331\n" + handleOf("cotas") + "\n341\n" + handleOf("ejes") + "\n"),
              std::string::npos);
    Document back;
    ASSERT_NO_THROW(back.Open(path("hojas_guardado.dxf")));
    EXPECT_TRUE(back.DroppedOnSave().empty()) << back.DroppedOnSaveText();
    ASSERT_EQ(back.state().paper.size(), 2u);
}

// Layer names are up to 255 characters, however many bytes they take; a
// longer one cannot be kept: its entities go to layer 0, told on opening.
TEST_F(Dxf, LongLayerNamesAreKeptOrNamed) {
    std::string accented = "capa_";
    for (int i = 0; i < 200; ++i) accented += "ñ";
    const std::string tooLong(300, 'x');
    acadtest::writeText(path("capas.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n" + accented +
                                               "\n10\n0\n20\n0\n11\n1\n21\n0\n0\nLINE\n8\n" + tooLong +
                                               "\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDSEC\n0\nEOF\n");
    Document d;
    ASSERT_NO_THROW(d.Open(path("capas.dxf")));
    ASSERT_EQ(d.ModelSpace().Count(), 2);
    EXPECT_EQ(d.ModelSpace().Item(0)->Layer(), accented);
    EXPECT_EQ(d.ModelSpace().Item(1)->Layer(), "0");
    EXPECT_EQ(d.DroppedOnSaveText(),
              "El dibujo contiene elementos que este programa no puede conservar:\n"
              "- capas de nombre demasiado largo o no válido (sus entidades pasan a la capa 0): 1\n"
              "Si lo guarda, se perderán.");
    EXPECT_NO_THROW(d.Layers().Add(accented));
    EXPECT_THROW(d.Layers().Add(tooLong), Error);
    Document back;
    ASSERT_NO_THROW(back.Open(saveAudited(d, "capas_guardado.dxf")));
    EXPECT_EQ(back.ModelSpace().Item(0)->Layer(), accented);
}

// An entity in a tilted plane keeps its place on saving; the host's
// transforms, which work in the drawing's own plane, refuse it clearly, and
// so does exploding a block that holds one. One with thickness alone moves.
// A multiline text's plane is kept as well, its extents the shape it has
// seen from above.
TEST_F(Dxf, EntitiesInATiltedPlaneRefuseTransforms) {
    acadtest::writeText(
        path("plano.dxf"),
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nINCLINADO\n70\n0\n10\n0\n20\n0\n30\n0\n"
        "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n210\n1\n220\n0\n230\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nCIRCLE\n8\n0\n10\n20\n20\n5\n40\n2\n210\n0.6\n220\n0\n230\n0.8\n"
        "0\nLINE\n8\n0\n39\n2\n10\n0\n20\n0\n11\n1\n21\n0\n"
        "0\nINSERT\n8\n0\n2\nINCLINADO\n10\n5\n20\n5\n"
        "0\nMTEXT\n8\n0\n10\n0\n20\n50\n30\n0\n40\n2\n71\n1\n1\nAB\n210\n0.6\n220\n0\n230\n0.8\n"
        "0\nENDSEC\n0\nEOF\n");
    Document d;
    ASSERT_NO_THROW(d.Open(path("plano.dxf")));
    ASSERT_EQ(d.ModelSpace().Count(), 4);
    const std::string refusal =
        "La entidad está dibujada en un plano inclinado: no se puede mover, girar ni reflejar";
    for (int i : {0, 3}) {
        SCOPED_TRACE(i);
        EntityPtr tilted = d.ModelSpace().Item(i);
        for (auto& transform :
             std::vector<std::function<void()>>{[&] {
                                                    tilted->Move({0, 0, 0}, {1, 0, 0});
                                                },
                                                [&] {
                                                    tilted->Rotate({0, 0, 0}, 1);
                                                },
                                                [&] {
                                                    tilted->Rotate3D({0, 0, 0}, {0, 0, 1}, 1);
                                                },
                                                [&] {
                                                    tilted->Mirror({0, 0, 0}, {0, 1, 0});
                                                }}) {
            try {
                transform();
                ADD_FAILURE() << "transformed";
            } catch (const Error& e) {
                EXPECT_EQ(e.what(), refusal);
            }
        }
    }
    EXPECT_EQ(std::dynamic_pointer_cast<Circle>(d.ModelSpace().Item(0))->Center().x, 20);
    EXPECT_EQ(std::dynamic_pointer_cast<MText>(d.ModelSpace().Item(3))->InsertionPoint().y, 50);
    EXPECT_EQ(d.ModelSpace().Count(), 4);  // no mirrored copy
    auto ref = std::dynamic_pointer_cast<BlockReference>(d.ModelSpace().Item(2));
    EXPECT_THROW(ref->Explode(), Error);
    EXPECT_EQ(d.ModelSpace().Count(), 4);
    // The text's box (2.8 by 3.34, hanging from its insertion point) runs
    // along the plane's axes, (0, 1, 0) and (-0.8, 0, 0.6).
    Point mn, mx;
    ASSERT_TRUE(d.ModelSpace().Item(3)->GetBoundingBox(mn, mx));
    EXPECT_NEAR(mn.x, 0, 1e-9);
    EXPECT_NEAR(mx.x, 0.8 * 3.34, 1e-9);
    EXPECT_NEAR(mn.y, 50, 1e-9);
    EXPECT_NEAR(mx.y, 52.8, 1e-9);
    EXPECT_NEAR(mn.z, -0.6 * 3.34, 1e-9);
    EXPECT_NEAR(mx.z, 0, 1e-9);
    d.ModelSpace().Item(1)->Move({0, 0, 0}, {10, 0, 0});
    const std::string bytes = acadtest::readText(saveAudited(d, "plano_guardado.dxf"));
    EXPECT_NE(bytes.find("AcDbLine\n 39\n2.0\n 10\n10.0\n"), std::string::npos);
    EXPECT_NE(bytes.find(" 10\n20.0\n 20\n5.0\n 30\n0.0\n 40\n2.0\n210\n0.6\n220\n0.0\n230\n0.8\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("AB\n  7\nStandard\n210\n0.6\n220\n0.0\n230\n0.8\n"), std::string::npos);
}

// An array reference's columns, rows and spacings come through reading and
// saving; a mirror turns its rows over, as it turns the reference's Y axis.
TEST_F(Dxf, ArrayReferenceKeepsItsColumnsAndRows) {
    acadtest::writeText(path("matriz.dxf"),
                        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
                        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n0\nENDSEC\n"
                        "0\nSECTION\n2\nENTITIES\n"
                        "0\nINSERT\n8\n0\n2\nB\n10\n5\n20\n5\n70\n3\n71\n2\n44\n10\n45\n20.5\n"
                        "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n");
    struct Case {
        const char* name;
        std::function<void(Document&)> change;
        int item;
        int columns, rows;
        double columnSpacing, rowSpacing;
    };
    for (const Case& c : {Case{"as read", [](Document&) {}, 0, 3, 2, 10, 20.5},
                          Case{"plain", [](Document&) {}, 1, 1, 1, 0, 0},
                          Case{"mirrored",
                               [](Document& d) {
                                   d.ModelSpace().Item(0)->Mirror({0, 0, 0}, {1, 0, 0});
                               },
                               2, 3, 2, 10, -20.5}}) {
        SCOPED_TRACE(c.name);
        Document d;
        d.Open(path("matriz.dxf"));
        c.change(d);
        const std::string saved = saveAudited(d, std::string(c.name) + ".dxf");
        for (bool reopened : {false, true}) {
            Document again;
            if (reopened) again.Open(saved);
            auto r =
                std::dynamic_pointer_cast<BlockReference>((reopened ? again : d).ModelSpace().Item(c.item));
            ASSERT_TRUE(r);
            EXPECT_EQ(r->columnCount(), c.columns);
            EXPECT_EQ(r->rowCount(), c.rows);
            EXPECT_DOUBLE_EQ(r->columnSpacing(), c.columnSpacing);
            EXPECT_DOUBLE_EQ(r->rowSpacing(), c.rowSpacing);
        }
    }
}

// Custom drawing properties come as pairs of header variables, a name then
// its value, as often as there are properties: saved, each pair stays a
// pair, in the order read.
TEST_F(Dxf, CustomPropertiesStayPairsInTheirOrder) {
    const std::string properties =
        "9\n$CUSTOMPROPERTYTAG\n1\nProyecto\n9\n$CUSTOMPROPERTY\n1\nNave 7\n"
        "9\n$CUSTOMPROPERTYTAG\n1\nAutor\n9\n$CUSTOMPROPERTY\n1\nAna\n";
    acadtest::writeText(path("propiedades.dxf"),
                        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1018\n" + properties +
                            "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    Document d;
    d.Open(path("propiedades.dxf"));
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        const std::string saved = saveAudited(d, "guardado" + std::to_string(save) + ".dxf");
        std::string text;
        std::istringstream lines(acadtest::readText(saved));
        for (std::string line; std::getline(lines, line);) {
            line.erase(0, line.find_first_not_of(' '));
            text += line + "\n";
        }
        EXPECT_NE(text.find(properties), std::string::npos) << text.substr(0, 3000);
        d.Open(saved);
    }
}

// Dictionaries that name each other, with no root dictionary of their own or
// in a ring of their own: saved, every object written is owned by the
// dictionary that names it (an entry naming another's object goes, told as
// a link that goes), and the file passes the strict audit.
TEST_F(Dxf, DictionariesThatNameEachOtherSaveAValidOwnership) {
    auto dictionary = [](const std::string& handle, const std::string& owner, const std::string& entries) {
        return "0\nDICTIONARY\n5\n" + handle + (owner.empty() ? "" : "\n330\n" + owner) +
               "\n100\nAcDbDictionary\n" + entries;
    };
    struct Case {
        const char* name;
        std::string objects;
        size_t linksGone;
    };
    const std::vector<Case> cases = {
        {"EachOthersOwner",
         dictionary("1A", "1B", "3\nB\n350\n1B\n") + dictionary("1B", "1A", "3\nA\n350\n1A\n"), 1},
        {"WithARecord",
         dictionary("1A", "1B", "3\nB\n350\n1B\n") +
             dictionary("1B", "1A", "3\nA\n350\n1A\n3\nX\n350\n1C\n") +
             "0\nXRECORD\n5\n1C\n330\n1B\n100\nAcDbXrecord\n1\nhola\n",
         1},
        {"RingUnderNoRoot",
         dictionary("1A", "", "") + dictionary("1B", "1C", "3\nA\n350\n1C\n") +
             dictionary("1C", "1B", "3\nB\n350\n1B\n"),
         0},
        {"TwoNamingOneRecord",
         dictionary("1A", "", "3\nP\n350\n1B\n3\nQ\n350\n1C\n") + dictionary("1B", "1A", "3\nX\n350\n1D\n") +
             dictionary("1C", "1A", "3\nY\n350\n1D\n") +
             "0\nXRECORD\n5\n1D\n330\n1B\n100\nAcDbXrecord\n1\nhola\n",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        acadtest::writeText(path(std::string(c.name) + ".dxf"),
                            "0\nSECTION\n2\nOBJECTS\n" + c.objects + "0\nENDSEC\n0\nEOF\n");
        Document d;
        ASSERT_NO_THROW(d.Open(path(std::string(c.name) + ".dxf")));
        const auto dropped = d.DroppedOnSave();
        auto gone = std::find_if(dropped.begin(), dropped.end(), [](auto& k) {
            return k.first.find("enlaces de objetos") != std::string::npos;
        });
        EXPECT_EQ(gone == dropped.end() ? 0 : gone->second, c.linksGone) << d.DroppedOnSaveText();
        const std::string saved = saveAudited(d, std::string(c.name) + "_guardado.dxf");
        Document back;
        ASSERT_NO_THROW(back.Open(saved));
        EXPECT_EQ(dxf::write(back), dxf::write(d));
    }
}

// Opened and saved, then opened and saved again, a drawing comes out the
// same to the byte: an angle read in degrees is kept as the radians whose
// degrees read back as themselves, so neither it nor the extents worked out
// from it move by a bit on each trip.
TEST_F(Dxf, AnglesKeepTheirLastBitFromSaveToSave) {
    const std::string angle = "100.003831841";
    struct Case {
        const char* name;
        std::string entity;
    };
    const std::vector<Case> cases = {
        {"Arc", "0\nARC\n8\n0\n10\n7\n20\n0\n30\n0\n40\n8\n50\n" + angle + "\n51\n129.97980548\n"},
        {"ArcEnd", "0\nARC\n8\n0\n10\n7\n20\n0\n30\n0\n40\n8\n50\n0\n51\n" + angle + "\n"},
        {"Text", "0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n2.5\n1\nPlano\n50\n" + angle + "\n"},
        {"Mtext", "0\nMTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n2.5\n1\nPlano\n50\n" + angle + "\n"},
        {"Insert", "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n30\n0\n50\n" + angle + "\n"},
    };
    const std::string block =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n3\n0\nENDBLK\n0\nENDSEC\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name(c.name);
        acadtest::writeText(path(name + ".dxf"),
                            block + "0\nSECTION\n2\nENTITIES\n" + c.entity + "0\nENDSEC\n0\nEOF\n");
        Document d;
        ASSERT_NO_THROW(d.Open(path(name + ".dxf")));
        const std::string first = saveAudited(d, name + "_1.dxf");
        Document again;
        ASSERT_NO_THROW(again.Open(first));
        const std::string second = saveAudited(again, name + "_2.dxf");
        EXPECT_TRUE(acadtest::readText(first) == acadtest::readText(second));
    }
}
