// Dimensions: what they measure and what they draw from the dimension variables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/acad/acad.h"

using namespace acad;

namespace {

// Returns the entities of V that are of kind T, in V's order; the tests index the result, so
// lines[0] is the first line Geometry produced.
template <class T>
std::vector<std::shared_ptr<T>> ofKind(const std::vector<EntityPtr>& v) {
    std::vector<std::shared_ptr<T>> r;
    for (auto& e : v)
        if (auto t = std::dynamic_pointer_cast<T>(e)) r.push_back(t);
    return r;
}

// The set-up's dimension settings for text height h.
void setUp(Document& d, double h) {
    // For h = 250 these give DIMEXO 200, DIMEXE 125, DIMGAP 83.33 and arrows and text 250 high,
    // the numbers the drawing tests below check against.
    d.SetVariable("DIMSCALE", int16_t(1));
    d.SetVariable("DIMEXO", h / 1.25);
    d.SetVariable("DIMEXE", h / 2);
    d.SetVariable("DIMTSZ", int16_t(0));
    d.SetVariable("DIMASZ", h);
    d.SetVariable("DIMTXT", h);
    d.SetVariable("DIMCLRT", int16_t(1));
    d.SetVariable("DIMGAP", h / 3);
    d.SetVariable("DIMTAD", int16_t(1));
    d.SetVariable("DIMDEC", int16_t(0));
}

}  // namespace

TEST(Dimension, MeasuresWhatEachKindMeasures) {
    Document d;
    auto& ms = d.ModelSpace();
    struct Case {
        const char* name;
        std::shared_ptr<Dimension> dim;
        double value;
    };
    // Worked values: (0,0)-(3,4) is a 3-4-5 triangle, so 5; angle 0 projects onto X, |10-4| = 6;
    // pi/2 onto Y, |0-30| = 30; pi/4 projects (1,1) onto (cos 45°, sin 45°), 2/sqrt(2) = sqrt(2).
    const Case cases[] = {
        {"aligned", ms.AddDimAligned({0, 0, 0}, {3, 4, 0}, {0, 10, 0}), 5},
        {"aligned, equal points", ms.AddDimAligned({7, 7, 0}, {7, 7, 0}, {7, 9, 0}), 0},
        {"rotated 0 measures |dx|", ms.AddDimRotated({10, 0, 0}, {4, 30, 0}, {0, -5, 0}, 0), 6},
        {"rotated pi/2 measures |dy|", ms.AddDimRotated({10, 0, 0}, {4, 30, 0}, {-5, 0, 0}, M_PI / 2), 30},
        {"rotated pi/4", ms.AddDimRotated({0, 0, 0}, {1, 1, 0}, {0, 0, 0}, M_PI / 4), std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.dim->Measurement(), c.value, 1e-12);
    }
}

TEST(Dimension, AlignedLineRunsParallelThroughTheTextPoint) {
    Document d;
    setUp(d, 250);
    auto dim = d.ModelSpace().AddDimAligned({0, 0, 0}, {6000, 0, 0}, {3000, 1000, 0});
    // The text point is kept as given, so the dimension line is drawn at y = 1000.
    EXPECT_EQ(dim->TextPosition().y, 1000);
    auto g = dim->Geometry();
    auto lines = ofKind<Line>(g);
    ASSERT_EQ(lines.size(), 3u);  // two extension lines and the dimension line
    // Extension lines: DIMEXO off the measured point, DIMEXE past the line.
    EXPECT_NEAR(lines[0]->StartPoint().y, 200, 1e-9);
    // The extension line starts DIMEXO (250 / 1.25 = 200) above the measured point and ends DIMEXE
    // (125) past the line at 1000, so at 1125.
    EXPECT_NEAR(lines[0]->EndPoint().y, 1125, 1e-9);
    EXPECT_NEAR(lines[1]->StartPoint().x, 6000, 1e-9);
    // The third line is the dimension line, horizontal at the text point's height and as long as
    // the measurement.
    EXPECT_NEAR(lines[2]->StartPoint().y, 1000, 1e-9);
    EXPECT_NEAR(lines[2]->EndPoint().y, 1000, 1e-9);
    EXPECT_NEAR(lines[2]->EndPoint().x - lines[2]->StartPoint().x, 6000, 1e-9);
    // Arrows of DIMASZ (DIMTSZ is 0).
    auto arrows = ofKind<Hatch>(g);
    ASSERT_EQ(arrows.size(), 2u);
    Point mn, mx;
    arrows[0]->GetBoundingBox(mn, mx);
    // With DIMTSZ 0 each arrow is a filled hatch whose length along the line equals DIMASZ.
    EXPECT_NEAR(mx.x - mn.x, 250, 1e-9);
    // Text: DIMTXT high, colour DIMCLRT, above the line by DIMGAP, no decimals.
    auto texts = ofKind<Text>(g);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->TextString(), "6000");
    EXPECT_EQ(texts[0]->Height(), 250);
    EXPECT_EQ(texts[0]->Color(), 1);
    // DIMTAD on puts the text DIMGAP above the line: 1000 + 250/3 ≈ 1083.33, centred at x 3000.
    EXPECT_NEAR(texts[0]->TextAlignmentPoint().y, 1000 + 250 / 3.0, 1e-9);
    EXPECT_NEAR(texts[0]->TextAlignmentPoint().x, 3000, 1e-9);
}

// Whichever way the points are given, the text reads left to right or
// bottom to top and stands above its line (DIMTAD on), DIMGAP off it.
TEST(Dimension, TextStandsAboveTheLineWhateverTheDirection) {
    struct Case {
        const char* name;
        Point p1, p2, text;
        Point alignment;
        double rotation;
    };
    // DIMGAP for text height 250.
    const double g = 250 / 3.0;
    // For vertical lines the text is turned pi/2, so "above" is towards -x: 1000 left of the
    // points plus the gap gives -1000 - g. Reversed points give the same text.
    const Case cases[] = {
        {"left to right", {0, 0, 0}, {6000, 0, 0}, {3000, 1000, 0}, {3000, 1000 + g, 0}, 0},
        {"right to left", {6000, 0, 0}, {0, 0, 0}, {3000, 1000, 0}, {3000, 1000 + g, 0}, 0},
        {"right to left, line below", {6000, 0, 0}, {0, 0, 0}, {3000, -1000, 0}, {3000, -1000 + g, 0}, 0},
        {"upwards", {0, 0, 0}, {0, 6000, 0}, {-1000, 3000, 0}, {-1000 - g, 3000, 0}, M_PI / 2},
        {"downwards", {0, 6000, 0}, {0, 0, 0}, {-1000, 3000, 0}, {-1000 - g, 3000, 0}, M_PI / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d;
        setUp(d, 250);
        auto texts = ofKind<Text>(d.ModelSpace().AddDimAligned(c.p1, c.p2, c.text)->Geometry());
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NEAR(texts[0]->TextAlignmentPoint().x, c.alignment.x, 1e-9);
        EXPECT_NEAR(texts[0]->TextAlignmentPoint().y, c.alignment.y, 1e-9);
        EXPECT_NEAR(texts[0]->Rotation(), c.rotation, 1e-12);
        EXPECT_EQ(texts[0]->TextString(), "6000");
    }
}

TEST(Dimension, TicksReplaceArrowsWhenDimtszIsSet) {
    Document d;
    setUp(d, 40);
    // Ticks replace arrows because DIMTSZ is non-zero; DIMSCALE 2 scales both the tick and the
    // text (DIMTXT 40 becomes 80).
    d.SetVariable("DIMTSZ", 20.0);
    d.SetVariable("DIMSCALE", 2.0);
    // Rotated at angle 0, (0,0)-(1000,500) measures |dx| = 1000.
    auto dim = d.ModelSpace().AddDimRotated({0, 0, 0}, {1000, 500, 0}, {0, -300, 0}, 0);
    auto g = dim->Geometry();
    EXPECT_TRUE(ofKind<Hatch>(g).empty());
    auto lines = ofKind<Line>(g);
    ASSERT_EQ(lines.size(), 5u);                        // two extension lines, the line, two ticks
    // Each tick reaches DIMTSZ * DIMSCALE = 40 either way of the line, 80 in all.
    EXPECT_NEAR(lines[3]->Length(), 2 * 20 * 2, 1e-9);  // DIMTSZ scaled by DIMSCALE, each way
    auto t = ofKind<Text>(g);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->Height(), 80);
    EXPECT_EQ(t[0]->TextString(), "1000");
}

// Both dimensions exist before the variables change: Geometry is expected to use the document's
// variables as they are when it is called.
TEST(Dimension, TextFormattingFollowsTheVariables) {
    Document d;
    auto dim = d.ModelSpace().AddDimAligned({0, 0, 0}, {1234.5678, 0, 0}, {0, 10, 0});
    auto small = d.ModelSpace().AddDimAligned({0, 0, 0}, {0.25, 0, 0}, {0, 10, 0});
    struct Case {
        int dec, zin;
        double rnd;
        const char* overrideText;
        const char* want;
        const char* wantSmall;
    };
    // The decimal separator is a comma. DIMRND 5 rounds 1234.5678 to 1235 and 0.25 to 0; DIMRND
    // 0.5 with two places gives 1234.50, which DIMZIN 8 trims to "1234,5"; DIMZIN 12 also drops
    // the leading zero (",25"); "<>" in an override stands for the measured text.
    const Case cases[] = {
        {2, 8, 0, "", "1234,57", "0,25"},
        {0, 8, 0, "", "1235", "0"},
        {0, 8, 5, "", "1235", "0"},
        {2, 8, 0.5, "", "1234,5", "0,5"},
        {2, 0, 0.5, "", "1234,50", "0,50"},
        {2, 12, 0, "", "1234,57", ",25"},
        {0, 8, 0, "L = <>", "L = 1235", "L = 0"},
        {0, 8, 0, "fijo", "fijo", "fijo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dec << " " << c.zin << " " << c.rnd << " " << c.overrideText);
        d.SetVariable("DIMDEC", int16_t(c.dec));
        d.SetVariable("DIMZIN", int16_t(c.zin));
        d.SetVariable("DIMRND", c.rnd);
        for (auto [dm, want] : {std::pair{dim, c.want}, std::pair{small, c.wantSmall}}) {
            // The override is set on every pass, so an empty one clears what an earlier case left.
            dm->TextOverride(c.overrideText);
            std::vector<std::shared_ptr<Text>> t = ofKind<Text>(dm->Geometry());
            ASSERT_EQ(t.size(), 1u);
            EXPECT_EQ(t[0]->TextString(), want);
        }
    }
}

// The measurement's text is the decimal printf's "%.*f" makes, at every
// number of places: any values, halves that lie exactly between two texts,
// negatives (a negative length factor), and lengths too long for the text's
// room.
TEST(Dimension, MeasurementTextIsPrintfsAtEveryPlace) {
    Document d;
    // DIMZIN 0 keeps every zero, so the text matches printf's output exactly.
    d.SetVariable("DIMZIN", int16_t(0));
    std::mt19937_64 random(11);
    // Exact binary halves such as 0.125 and 0.375 fall exactly between two texts at one or two
    // places; 1e70 makes a text far longer than usual.
    std::vector<double> lengths{0.125, 0.375, 2.5, 1234.5, 0.0625, 1e-9, 1e20, 1e70, 3.0517578125e-05};
    for (int i = 0; i < 300; ++i) {
        // A 53-bit random mantissa scaled by 2^-60 to 2^-21 gives tiny values at every place.
        lengths.push_back(
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 40) - 60));
        // Multiples of 1/1024 are exact in binary, so many land exactly on rounding ties.
        lengths.push_back(static_cast<double>(random() % 100000) / 1024);
    }
    for (int dec = 0; dec <= 8; ++dec)
        for (double factor : {1.0, -1.0})
            for (double length : lengths) {
                d.SetVariable("DIMDEC", int16_t(dec));
                d.SetVariable("DIMLFAC", factor);
                auto probe = d.ModelSpace().AddDimAligned({0, 0, 0}, {length, 0, 0}, {0, 10, 0});
                double value = length * factor;
                // Below half a unit of the last place the expected value becomes 0, so "-0" is
                // never wanted: at two places -0.004 gives "0.00", not "-0.00".
                if (std::fabs(value) < 0.5 * std::pow(10.0, -dec)) value = 0;
                char want[64];
                std::snprintf(want, sizeof want, "%.*f", dec, value);
                std::string text = want;
                // printf uses a point; the dimension text uses a comma.
                if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
                auto t = ofKind<Text>(probe->Geometry());
                ASSERT_EQ(t.size(), 1u);
                ASSERT_EQ(t[0]->TextString(), text) << dec << " " << factor << " " << length;
                // Each probe is deleted, so model space does not grow across the 9 × 2 × 609
                // dimensions made.
                probe->Delete();
            }
}

TEST(Dimension, ZeroLengthDimensionStillDraws) {
    Document d;
    auto dim = d.ModelSpace().AddDimAligned({5, 5, 0}, {5, 5, 0}, {5, 8, 0});
    EXPECT_EQ(dim->Measurement(), 0);
    auto g = dim->Geometry();
    auto t = ofKind<Text>(g);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->TextString(), "0");
    for (auto& e : g) {
        Point mn, mx;
        // A zero-length dimension has no direction; every piece it draws must still have a finite
        // box.
        ASSERT_TRUE(e->GetBoundingBox(mn, mx));
        EXPECT_TRUE(std::isfinite(mn.x) && std::isfinite(mx.y));
    }
}

TEST(Dimension, ArrowsThatDoNotFitGoOutsideTheExtensionLines) {
    Document d;
    setUp(d, 250);
    struct Case {
        double length;
        bool outside;
    };
    // Two arrows of 250 need 500: 501 leaves room inside the extension lines, 499 does not.
    for (Case c : {Case{6000, false}, Case{501, false}, Case{499, true}, Case{100, true}}) {
        SCOPED_TRACE(c.length);
        auto dim = d.ModelSpace().AddDimAligned({0, 0, 0}, {c.length, 0, 0}, {c.length / 2, 1000, 0});
        auto arrows = ofKind<Hatch>(dim->Geometry());
        ASSERT_EQ(arrows.size(), 2u);
        Point mn, mx;
        arrows[0]->GetBoundingBox(mn, mx);
        if (c.outside) {
            // Drawn outside, the first arrow lies from -250 to the extension line at 0.
            EXPECT_NEAR(mx.x, 0, 1e-9);
            EXPECT_NEAR(mn.x, -250, 1e-9);
        } else {
            EXPECT_NEAR(mn.x, 0, 1e-9);
            EXPECT_NEAR(mx.x, 250, 1e-9);
        }
    }
}
