// Transforms, intersections, extents and picking.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>

#include "platform/acad/acad.h"
#include "platform/acad/geometry.h"

using namespace acad;

namespace {

std::vector<Point> points(const DoubleList& l) {
    std::vector<Point> r;
    for (size_t i = 0; i + 2 < l.size(); i += 3) r.push_back({l[i], l[i + 1], l[i + 2]});
    std::sort(r.begin(), r.end(), [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return r;
}

void expectPoints(const DoubleList& got, std::vector<Point> want) {
    std::sort(want.begin(), want.end(), [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    auto g = points(got);
    ASSERT_EQ(got.size() % 3, 0u);
    ASSERT_EQ(g.size(), want.size()) << "points found: " << g.size();
    for (size_t i = 0; i < g.size(); ++i) {
        EXPECT_NEAR(g[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(g[i].y, want[i].y, 1e-9);
        EXPECT_EQ(g[i].z, 0);
    }
}

// A 10 x 10 square outline, closed by repeating its first vertex.
std::shared_ptr<Polyline> square(Document& d) {
    return d.ModelSpace().AddPolyline({0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0, 0, 0, 0});
}

}  // namespace

TEST(Transform, RotateAQuarterTurnAboutPGivesPPlusMinusBA) {
    Document d;
    const Point P{3, 4, 0};
    const std::pair<double, double> offsets[] = {{1, 0}, {0, 1}, {2, -3}, {-1.5, 2.5}, {1000, 250}};
    for (auto [a, b] : offsets) {
        SCOPED_TRACE(::testing::Message() << a << "," << b);
        auto l = d.ModelSpace().AddLine(P, {P.x + a, P.y + b, 0});
        l->Rotate(P, M_PI / 2);
        EXPECT_NEAR(l->StartPoint().x, P.x, 1e-12);
        EXPECT_NEAR(l->StartPoint().y, P.y, 1e-12);
        EXPECT_NEAR(l->EndPoint().x, P.x - b, 1e-9);
        EXPECT_NEAR(l->EndPoint().y, P.y + a, 1e-9);
    }
}

TEST(Transform, LineEndsAreKeptExactlyAsGiven) {
    Document d;
    auto l = d.ModelSpace().AddLine({0.1, 0.2, 0}, {1e7 + 0.3, -0.7, 0});
    EXPECT_EQ(l->StartPoint().x, 0.1);
    EXPECT_EQ(l->EndPoint().x, 1e7 + 0.3);
    l->Move({0, 0, 0}, {1, 2, 0});
    EXPECT_DOUBLE_EQ(l->StartPoint().y, 2.2);
}

TEST(Transform, MirrorCopiesWithEveryPropertyAndNegatedBulges) {
    Document d;
    d.Layers().Add("portico");
    auto pl = d.ModelSpace().AddPolyline({0, 0, 0, 10, 0, 0, 10, 5, 0});
    pl->SetBulge(0, 0.5);
    pl->SetBulge(1, -0.25);
    pl->SetWidth(1, 2, 3);
    pl->Layer("portico");
    pl->Color(151);
    pl->Linetype("Continuous");
    pl->LinetypeScale(2);
    auto copy = std::dynamic_pointer_cast<Polyline>(pl->Mirror({-1, 0, 0}, {-1, 1, 0}));
    ASSERT_TRUE(copy);
    EXPECT_EQ(d.ModelSpace().Count(), 2);
    EXPECT_NE(copy->Handle(), pl->Handle());
    EXPECT_EQ(copy->Layer(), "portico");
    EXPECT_EQ(copy->Color(), 151);
    EXPECT_EQ(copy->Linetype(), "Continuous");
    EXPECT_EQ(copy->LinetypeScale(), 2);
    EXPECT_EQ(copy->GetBulge(0), -0.5);
    EXPECT_EQ(copy->GetBulge(1), 0.25);
    double w0, w1;
    copy->GetWidth(1, w0, w1);
    EXPECT_EQ(w0, 2);
    EXPECT_EQ(w1, 3);
    const DoubleList want{-2, 0, 0, -12, 0, 0, -12, 5, 0};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(copy->Coordinates()[i], want[i], 1e-12);
    // The original is untouched.
    EXPECT_EQ(pl->Coordinates(), (DoubleList{0, 0, 0, 10, 0, 0, 10, 5, 0}));
    EXPECT_EQ(pl->GetBulge(0), 0.5);
}

TEST(Transform, MirrorAndRotate3DOfArcsKeepThemCounterClockwise) {
    Document d;
    auto arc = d.ModelSpace().AddArc({2, 0, 0}, 1, 0, M_PI / 2);
    auto m = std::dynamic_pointer_cast<Arc>(arc->Mirror({0, 0, 0}, {0, 1, 0}));
    EXPECT_NEAR(m->Center().x, -2, 1e-12);
    EXPECT_NEAR(m->StartAngle(), M_PI / 2, 1e-12);
    EXPECT_NEAR(m->EndAngle(), M_PI, 1e-12);
    // Half a turn about an axis in the plane is the same in-place mirror.
    arc->Rotate3D({0, 0, 0}, {0, 1, 0}, M_PI);
    EXPECT_NEAR(arc->Center().x, -2, 1e-12);
    EXPECT_NEAR(arc->StartAngle(), M_PI / 2, 1e-12);
    EXPECT_NEAR(arc->EndAngle(), M_PI, 1e-12);
    EXPECT_THROW(arc->Rotate3D({0, 0, 0}, {0, 1, 0}, 1.0), Error);
    EXPECT_THROW(arc->Mirror({1, 1, 0}, {1, 1, 0}), Error);
}

TEST(Transform, Rotate3DOfAPolylineNegatesBulgesInPlace) {
    Document d;
    auto pl = d.ModelSpace().AddLightWeightPolyline({1, 0, 3, 0, 3, 2});
    pl->SetBulge(0, 1);
    pl->Rotate3D({0, 0, 0}, {1, 0, 0}, M_PI);  // axis along x
    EXPECT_EQ(d.ModelSpace().Count(), 1);
    const DoubleList want{1, 0, 3, 0, 3, -2};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(pl->Coordinates()[i], want[i], 1e-12);
    EXPECT_EQ(pl->GetBulge(0), -1);
}

TEST(Transform, MirroredTextStaysReadableInTheMirroredPlace) {
    Document d;
    auto& ms = d.ModelSpace();
    // Left text from x = 5 rightwards; mirrored about x = 0 it ends at x = -5.
    auto t = ms.AddText("NAVE 1", {5, 0, 0}, 2);
    Point mn, mx;
    t->GetBoundingBox(mn, mx);
    auto m = std::dynamic_pointer_cast<Text>(t->Mirror({0, 0, 0}, {0, 1, 0}));
    EXPECT_NEAR(std::cos(m->Rotation()), 1, 1e-12);
    EXPECT_EQ(m->Alignment(), acAlignmentLeft);
    Point mn2, mx2;
    m->GetBoundingBox(mn2, mx2);
    EXPECT_NEAR(mx2.x, -mn.x, 1e-9);
    EXPECT_NEAR(mn2.x, -mx.x, 1e-9);
    EXPECT_NEAR(mn2.y, mn.y, 1e-9);
    EXPECT_EQ(m->TextString(), "NAVE 1");
    // Right-justified text keeps its justification; a mirror about a
    // horizontal axis leaves it upright.
    auto r = ms.AddText("12", {0, 0, 0}, 10);
    r->Alignment(acAlignmentRight);
    r->TextAlignmentPoint({100, 50, 0});
    r->GetBoundingBox(mn, mx);
    auto f = std::dynamic_pointer_cast<Text>(r->Mirror({0, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(f->Alignment(), acAlignmentRight);
    EXPECT_NEAR(f->Rotation(), 0, 1e-12);
    f->GetBoundingBox(mn2, mx2);
    EXPECT_NEAR(mx2.y, -mn.y, 1e-9);
    EXPECT_NEAR(mx2.x, mx.x, 1e-9);
    EXPECT_NEAR(f->TextAlignmentPoint().x, 100, 1e-9);
    // With MIRRTEXT on the text is mirrored as drawn.
    d.SetVariable("MIRRTEXT", int16_t(1));
    auto b = std::dynamic_pointer_cast<Text>(t->Mirror({0, 0, 0}, {0, 1, 0}));
    EXPECT_NEAR(b->InsertionPoint().x, -5, 1e-12);
    EXPECT_NEAR(std::cos(b->Rotation()), -1, 1e-12);
}

struct Meet {
    const char* name;
    std::function<EntityPtr(Document&)> a, b;
    int extend;
    std::vector<Point> want;
};
// Test output names the case, not its bytes.
void PrintTo(const Meet& c, std::ostream* os) { *os << c.name; }

class IntersectWithCases : public ::testing::TestWithParam<Meet> {};

TEST_P(IntersectWithCases, GivesTheDistinctMeetingPoints) {
    Document d;
    const Meet& m = GetParam();
    auto a = m.a(d);
    auto b = m.b(d);
    expectPoints(a->IntersectWith(b, m.extend), m.want);
}

namespace {
// A case's entity makers: a line from P to Q, a ray from P through Q, a
// circle about C.
std::function<EntityPtr(Document&)> line(Point p, Point q) {
    return [p, q](Document& d) { return d.ModelSpace().AddLine(p, q); };
}
std::function<EntityPtr(Document&)> ray(Point p, Point q) {
    return [p, q](Document& d) { return d.ModelSpace().AddRay(p, q); };
}
std::function<EntityPtr(Document&)> circle(Point c, double r) {
    return [c, r](Document& d) { return d.ModelSpace().AddCircle(c, r); };
}
EntityPtr semicircleTop(Document& d) {
    // Square whose top edge is a semicircle bulging up (bulge 1), closed by flag.
    auto pl = d.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0, 10, 10, 0, 10});
    pl->SetBulge(2, 1);
    pl->Closed(true);
    return pl;
}
const double r3 = std::sqrt(75.0);
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Table, IntersectWithCases,
    ::testing::Values(Meet{"RayFromInsideSquare",
                           ray({5, 5, 0}, {6, 5.3, 0}),
                           square,
                           0,
                           {{10, 6.5, 0}}},
                      Meet{"RayFromOutsideThrough",
                           ray({-5, 5, 0}, {0, 5, 0}),
                           square,
                           0,
                           {{0, 5, 0}, {10, 5, 0}}},
                      Meet{"RayFromOutsideAway",
                           ray({-5, 5, 0}, {-6, 5, 0}),
                           square,
                           3,
                           {}},
                      Meet{"RayUpIntoSemicircle",
                           ray({5, 5, 0}, {5, 6, 0}),
                           semicircleTop,
                           0,
                           {{5, 15, 0}}},
                      Meet{"LineExtendedThroughSemicircle",
                           line({5, 4, 0}, {5, 6, 0}),
                           semicircleTop,
                           1,
                           {{5, 0, 0}, {5, 15, 0}}},
                      Meet{"LineInsideNotExtended",
                           line({5, 4, 0}, {5, 6, 0}),
                           semicircleTop,
                           0,
                           {}},
                      Meet{"LineAlongAnEdge",
                           line({2, 0, 0}, {8, 0, 0}),
                           square,
                           0,
                           {{2, 0, 0}, {8, 0, 0}}},
                      Meet{"LineOverAWholeEdge",
                           line({-5, 0, 0}, {15, 0, 0}),
                           square,
                           0,
                           {{0, 0, 0}, {10, 0, 0}}},
                      Meet{"LineThroughAVertex",
                           line({-5, 5, 0}, {5, -5, 0}),
                           square,
                           0,
                           {{0, 0, 0}}},
                      Meet{"ArcCrossedTwice",
                           [](Document& d) {
                               return d.ModelSpace().AddArc({0, 0, 0}, 10, 0, M_PI);
                           },
                           line({-20, 5, 0}, {20, 5, 0}),
                           0,
                           {{-r3, 5, 0}, {r3, 5, 0}}},
                      Meet{"ArcNeverExtended",
                           [](Document& d) {
                               return d.ModelSpace().AddArc({0, 0, 0}, 1, 0, M_PI / 2);
                           },
                           line({-2, -0.5, 0}, {-1.5, -0.5, 0}),
                           3,
                           {}},
                      Meet{"ExtendNone",
                           line({0, 0, 0}, {1, 0, 0}),
                           line({5, -1, 0}, {5, 1, 0}),
                           0,
                           {}},
                      Meet{"ExtendThis",
                           line({0, 0, 0}, {1, 0, 0}),
                           line({5, -1, 0}, {5, 1, 0}),
                           1,
                           {{5, 0, 0}}},
                      Meet{"ExtendOtherOnly",
                           line({0, 0, 0}, {1, 0, 0}),
                           line({5, -1, 0}, {5, 1, 0}),
                           2,
                           {}},
                      Meet{"ExtendOtherReaches",
                           line({0, 0, 0}, {10, 0, 0}),
                           line({5, 2, 0}, {5, 1, 0}),
                           2,
                           {{5, 0, 0}}},
                      Meet{"ExtendBoth",
                           line({0, 0, 0}, {1, 0, 0}),
                           line({5, 2, 0}, {5, 1, 0}),
                           3,
                           {{5, 0, 0}}},
                      Meet{"RayStaysARay",
                           ray({0, 0, 0}, {1, 0, 0}),
                           line({-5, -1, 0}, {-5, 1, 0}),
                           3,
                           {}},
                      Meet{"PolylineNeverExtended",
                           [](Document& d) {
                               return d.ModelSpace().AddLightWeightPolyline({0, 0, 1, 0});
                           },
                           line({5, -1, 0}, {5, 1, 0}),
                           1,
                           {}},
                      Meet{"CircleAndLine",
                           circle({0, 0, 0}, 5),
                           line({-10, 3, 0}, {10, 3, 0}),
                           0,
                           {{-4, 3, 0}, {4, 3, 0}}},
                      Meet{"TangentLineMeetsOnce",
                           circle({0, 0, 0}, 5),
                           line({-10, 5, 0}, {10, 5, 0}),
                           0,
                           {{0, 5, 0}}},
                      Meet{"TwoCircles",
                           circle({0, 0, 0}, 5),
                           circle({6, 0, 0}, 5),
                           0,
                           {{3, 4, 0}, {3, -4, 0}}},
                      // Different radii, in both orders: (0,0) r 5 and (4,0) r 3 meet at (4, ±3).
                      Meet{"CirclesOfDifferentRadii",
                           circle({0, 0, 0}, 5),
                           circle({4, 0, 0}, 3),
                           0,
                           {{4, 3, 0}, {4, -3, 0}}},
                      Meet{"CirclesOfDifferentRadiiSmallFirst",
                           circle({4, 0, 0}, 3),
                           circle({0, 0, 0}, 5),
                           0,
                           {{4, 3, 0}, {4, -3, 0}}},
                      Meet{"ClosingSegmentOfClosedPolyline",
                           [](Document& d) {
                               auto p = d.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0, 10, 10});
                               p->Closed(true);
                               return p;
                           },
                           line({0, 5, 0}, {10, 0, 0}),
                           0,
                           {{10, 0, 0}, {10.0 / 3, 10.0 / 3, 0}}},
                      Meet{"ParallelApart",
                           line({0, 0, 0}, {10, 0, 0}),
                           line({0, 1, 0}, {10, 1, 0}),
                           3,
                           {}},
                      Meet{"TextIsTypeTestOnly",
                           [](Document& d) {
                               return d.ModelSpace().AddText("A", {0, 0, 0}, 1);
                           },
                           line({-5, 0, 0}, {5, 0, 0}),
                           3,
                           {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Intersect, PointsOfNeighbouringSegmentsMergeAtLargeCoordinates) {
    Document d;
    // A vertex at coordinates of a large plan still gives one point.
    auto pl = d.ModelSpace().AddLightWeightPolyline({1e6, 1e6, 1e6 + 3e4, 1e6, 1e6 + 3e4, 1e6 + 5e4});
    auto l = d.ModelSpace().AddLine({1e6 + 2e4, 1e6 + 1e4, 0}, {1e6 + 4e4, 1e6 - 1e4, 0});
    auto pts = l->IntersectWith(pl, 0);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_NEAR(pts[0], 1e6 + 3e4, 1e-6);
    EXPECT_NEAR(pts[1], 1e6, 1e-6);
}

// Spans of no length are skipped by asking whether the two ends lie in one
// place, without the root: the same answer as the distance being 0, for
// neighbours a step of one bit apart, zeros of both signs, the smallest
// numbers, infinities and NaN.
TEST(Extents, PointsInOnePlaceAreThoseAtNoDistance) {
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    const double tiny = std::numeric_limits<double>::denorm_min(), big = 1e300;
    const double values[] = {0.0,       -0.0, tiny, -tiny, 1.0,  std::nextafter(1.0, 2.0),
                             12345.678, big,  -big, inf,   -inf, nan};
    for (double ax : values)
        for (double bx : values)
            for (double dy : {0.0, -0.0, tiny, 1.0, nan}) {
                const Point a{ax, 7, 0}, b{bx, 7 + dy, 5};
                EXPECT_EQ(geom::samePlace(a, b), geom::dist(a, b) == 0) << ax << " " << bx << " " << dy;
            }
    // A polyline that repeats a vertex measures as one that does not.
    Document d;
    Point mn, mx, mn2, mx2;
    auto twice = d.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0, 10, 0, 10, 5});
    twice->SetBulge(1, 1);  // on the span of no length: nothing to bulge
    auto once = d.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0, 10, 5});
    ASSERT_TRUE(twice->GetBoundingBox(mn, mx));
    ASSERT_TRUE(once->GetBoundingBox(mn2, mx2));
    EXPECT_EQ(mn.x, mn2.x);
    EXPECT_EQ(mx.x, mx2.x);
    EXPECT_EQ(mn.y, mn2.y);
    EXPECT_EQ(mx.y, mx2.y);
}

TEST(Extents, CurvesReachTheirExtremes) {
    Document d;
    Point mn, mx;
    auto arc = d.ModelSpace().AddArc({0, 0, 0}, 10, 0, M_PI);
    ASSERT_TRUE(arc->GetBoundingBox(mn, mx));
    EXPECT_NEAR(mx.y, 10, 1e-12);
    EXPECT_NEAR(mn.x, -10, 1e-12);
    EXPECT_NEAR(mn.y, 0, 1e-12);
    auto top = semicircleTop(d);
    ASSERT_TRUE(top->GetBoundingBox(mn, mx));
    EXPECT_NEAR(mx.y, 15, 1e-12);
    // An arc through 0 degrees (from 270 to 90) reaches x = r there, and no
    // further left than its ends.
    auto cruza = d.ModelSpace().AddArc({100, 0, 0}, 10, 1.5 * M_PI, 0.5 * M_PI);
    ASSERT_TRUE(cruza->GetBoundingBox(mn, mx));
    EXPECT_NEAR(mx.x, 110, 1e-9);
    EXPECT_NEAR(mn.x, 100, 1e-9);
    EXPECT_NEAR(mn.y, -10, 1e-9);
    EXPECT_NEAR(mx.y, 10, 1e-9);
    auto ray = d.ModelSpace().AddRay({0, 0, 0}, {1, 0, 0});
    EXPECT_FALSE(ray->GetBoundingBox(mn, mx));
    ASSERT_TRUE(d.Extents(mn, mx));
    EXPECT_NEAR(mx.y, 15, 1e-12);
}

namespace {
// A solid triangle of three vertices, as every dimension arrow is: the
// outline at (600, 0), (700, 0), (650, 90), then its fill.
std::shared_ptr<Hatch> flechaSolida(ModelSpace& ms) {
    auto triangulo = ms.AddLightWeightPolyline({600, 0, 700, 0, 650, 90});
    triangulo->Closed(true);
    auto flecha = ms.AddHatch(0, "SOLID", true);
    flecha->AppendOuterLoop({triangulo});
    return flecha;
}
}  // namespace

TEST(EntityAt, PicksTheNearestTopLevelEntityWithinTolerance) {
    Document d;
    auto& ms = d.ModelSpace();
    auto l1 = ms.AddLine({0, 0, 0}, {100, 0, 0});
    auto l2 = ms.AddLine({0, 10, 0}, {100, 10, 0});
    auto c = ms.AddCircle({200, 0, 0}, 20);
    auto t = ms.AddText("TEXTO", {300, 0, 0}, 10);
    auto outline = ms.AddLightWeightPolyline({400, 0, 500, 0, 500, 100, 400, 100, 400, 0});
    auto h = ms.AddHatch(0, "SOLID", true);
    h->AppendOuterLoop({outline});
    auto flecha = flechaSolida(ms);
    struct Case {
        Point p;
        double tol;
        EntityPtr want;
    };
    const Case cases[] = {
        {{50, 1, 0}, 2, l1},        {{50, 8, 0}, 3, l2},       {{50, 5, 0}, 1, nullptr},
        {{220.5, 0, 0}, 1, c},      {{200, 0, 0}, 1, nullptr}, {{305, 4, 0}, 0.1, t},
        {{450, 50, 0}, 1, h},       {{400.2, 50, 0}, 1, h},    {{650, 30, 0}, 1, flecha},
        {{690, 60, 0}, 1, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.p.x << "," << k.p.y);
        EXPECT_EQ(ms.EntityAt(k.p, k.tol), k.want);
    }
}

TEST(Hatch, SolidFillOfAnOutlineClosedByRepeatingItsFirstVertex) {
    Document d;
    auto pl = square(d);
    auto h = d.ModelSpace().AddHatch(0, "SOLID", true);
    h->AppendOuterLoop({pl});
    EXPECT_EQ(d.ModelSpace().Count(), 2);  // the boundary stays
    EXPECT_TRUE(h->AssociativeHatch());
    EXPECT_EQ(h->PatternName(), "SOLID");
    ASSERT_EQ(h->NumberOfLoops(), 1);
    EXPECT_EQ(h->Loop(0).size(), 4u);  // the repeated vertex is not a new corner
    auto open = d.ModelSpace().AddLightWeightPolyline({0, 0, 10, 0, 10, 10});
    auto h2 = d.ModelSpace().AddHatch(0, "SOLID", true);
    EXPECT_THROW(h2->AppendOuterLoop({open}), Error);
    auto circle = d.ModelSpace().AddCircle({0, 0, 0}, 3);
    h2->AppendOuterLoop({circle});
    Point mn, mx;
    ASSERT_TRUE(h2->GetBoundingBox(mn, mx));
    EXPECT_NEAR(mx.y, 3, 1e-12);
}

TEST(Transform, EveryKindMovesTurnsAndMirrorsAsItsPoints) {
    Document d;
    auto& ms = d.ModelSpace();
    auto pl = ms.AddPolyline({0, 0, 0, 40, 0, 0, 40, 30, 0});
    pl->SetBulge(1, 0.7);
    auto outline = ms.AddLightWeightPolyline({100, 0, 140, 0, 140, 40});
    outline->Closed(true);
    auto h = ms.AddHatch(0, "SOLID", true);
    h->AppendOuterLoop({outline});
    flechaSolida(ms);
    auto t = ms.AddText("Pórtico", {10, 50, 0}, 5);
    t->Alignment(acAlignmentTopLeft);
    t->TextAlignmentPoint({12, 60, 0});
    const std::vector<EntityPtr> kinds = {
        ms.AddLine({1, 2, 0}, {30, 40, 0}),
        pl,
        outline,
        ms.AddArc({5, 5, 0}, 20, 0.3, 2.9),
        ms.AddCircle({-20, 10, 0}, 7),
        t,
        h,
        ms.AddDimAligned({0, 0, 0}, {50, 20, 0}, {20, 40, 0}),
        ms.AddDimRotated({0, 0, 0}, {50, 20, 0}, {0, -30, 0}, 0),
        ms.InsertBlock({200, 100, 0}, "\\pgrua1.dwg", 1, 1, 1, 0.4),
    };
    auto box = [](const EntityPtr& e) {
        Point mn, mx;
        EXPECT_TRUE(e->GetBoundingBox(mn, mx));
        return std::pair{mn, mx};
    };
    auto expectBox = [](std::pair<Point, Point> a, std::pair<Point, Point> b, double dx, double dy) {
        EXPECT_NEAR(a.first.x + dx, b.first.x, 1e-6);
        EXPECT_NEAR(a.first.y + dy, b.first.y, 1e-6);
        EXPECT_NEAR(a.second.x + dx, b.second.x, 1e-6);
        EXPECT_NEAR(a.second.y + dy, b.second.y, 1e-6);
    };
    for (auto& e : kinds) {
        SCOPED_TRACE(e->ObjectName());
        auto b0 = box(e);
        e->Move({0, 0, 0}, {7, -3, 0});
        expectBox(b0, box(e), 7, -3);
        e->Rotate({3, 4, 0}, 1.1);
        e->Rotate({3, 4, 0}, -1.1);
        expectBox(b0, box(e), 7, -3);
        // A mirror of a mirror lands where the entity is.
        auto once = e->Mirror({0, 0, 0}, {1, 2, 0});
        auto twice = once->Mirror({0, 0, 0}, {1, 2, 0});
        expectBox(box(e), box(twice), 0, 0);
        // A half turn in the plane about a vertical axis through x = 10 is a mirror.
        auto m = e->Mirror({10, 0, 0}, {10, 1, 0});
        e->Rotate3D({10, 0, 0}, {10, 1, 0}, M_PI);
        expectBox(box(m), box(e), 0, 0);
    }
}

// Move takes the displacement between its two points, wherever they lie: a
// base point off the origin must not be read as the origin.
TEST(Geometry, MoveTakesTheStepBetweenTwoPointsOffTheOrigin) {
    Document d;
    auto& ms = d.ModelSpace();
    auto line = ms.AddLine({1, 2, 0}, {5, 2, 0});
    auto circle = ms.AddCircle({-3, 7, 0}, 2);
    auto text = ms.AddText("A", {4, -1, 0}, 2.5);
    for (const EntityPtr& e : {EntityPtr(line), EntityPtr(circle), EntityPtr(text)})
        e->Move({30, -40, 0}, {33.5, -38, 0});
    EXPECT_NEAR(line->StartPoint().x, 4.5, 1e-12);
    EXPECT_NEAR(line->StartPoint().y, 4, 1e-12);
    EXPECT_NEAR(circle->Center().x, 0.5, 1e-12);
    EXPECT_NEAR(circle->Center().y, 9, 1e-12);
    EXPECT_NEAR(text->InsertionPoint().x, 7.5, 1e-12);
    EXPECT_NEAR(text->InsertionPoint().y, 1, 1e-12);
}

// A rotated reference's extents are those of its entities as placed (an
// arc's true extremes), not its block's box turned.
TEST(Geometry, RotatedBlockReferenceExtentsAreExact) {
    const std::string dir = "/tmp/acad_tests_" + std::to_string(::getpid()) + "_extents";
    std::filesystem::create_directories(dir);
    {
        Document block;
        block.ModelSpace().AddArc({0, 0, 0}, 10, 0, M_PI / 2);  // quarter from (10, 0) to (0, 10)
        block.SaveAs(dir + "/cuarto.dxf");
    }
    Document d;
    auto ref = d.ModelSpace().InsertBlock({100, 50, 0}, dir + "/cuarto.dxf", 1, 1, 1, M_PI / 4);
    Point mn, mx;
    ASSERT_TRUE(ref->GetBoundingBox(mn, mx));
    const double h = 10 * std::sqrt(0.5);  // the arc now runs from 45 to 135 degrees
    EXPECT_NEAR(mn.x, 100 - h, 1e-6);
    EXPECT_NEAR(mx.x, 100 + h, 1e-6);
    EXPECT_NEAR(mn.y, 50 + h, 1e-6);
    EXPECT_NEAR(mx.y, 50 + 10, 1e-6);  // its top, at 90 degrees

    std::filesystem::remove_all(dir);
}

// A dimension of no length has no direction to follow: its text lies level.
TEST(Geometry, AZeroLengthAlignedDimensionsTextIsLevel) {
    Document d;
    auto dim = d.ModelSpace().AddDimAligned({5, 5, 0}, {5, 5, 0}, {8, 9, 0});
    bool found = false;
    for (auto& e : dim->Geometry())
        if (auto t = std::dynamic_pointer_cast<Text>(e)) {
            found = true;
            EXPECT_EQ(t->Rotation(), 0);
        }
    EXPECT_TRUE(found);
}

// ---------------------------------------------------------------- polyline spans

namespace {

struct SpanCase {
    const char* name;
    Point a, b;
    double bulge;
    bool arc;
    Point centre;  // arcs only
    double radius;
};

}  // namespace

// A span keeps its ends bit for bit; its arc has the bulge's centre and
// radius, on the left of the chord for a positive bulge, and reaches both
// ends; anything that cannot make an arc is a straight span.
TEST(Span, MakesTheBulgesArcAndKeepsItsEnds) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    const SpanCase cases[] = {
        {"Straight", {0, 0, 0}, {10, 0, 0}, 0, false, {}, 0},
        {"HalfTurnLeft", {0, 0, 0}, {10, 0, 0}, 1, true, {5, 0, 0}, 5},
        {"HalfTurnRight", {0, 0, 0}, {10, 0, 0}, -1, true, {5, 0, 0}, 5},
        // tan(pi/8): a quarter turn, the centre on the chord's other side.
        {"QuarterTurnLeft", {0, 0, 0}, {10, 0, 0}, std::tan(M_PI / 8), true, {5, 5, 0}, 5 * M_SQRT2},
        {"QuarterTurnRight", {0, 0, 0}, {10, 0, 0}, -std::tan(M_PI / 8), true, {5, -5, 0}, 5 * M_SQRT2},
        {"ThreeQuarterTurnsLeft",
         {0, 0, 0},
         {10, 0, 0},
         std::tan(3 * M_PI / 8),
         true,
         {5, -5, 0},
         5 * M_SQRT2},
        {"InclinedOffTheOrigin",
         {1e6 + 0.1, 2e6 + 0.3, 0},
         {1e6 + 3000.1, 2e6 + 4000.3, 0},
         1,
         true,
         {1e6 + 1500.1, 2e6 + 2000.3, 0},
         2500},
        {"NoLength", {3, 4, 0}, {3, 4, 0}, 1, false, {}, 0},
        {"NaNBulge", {0, 0, 0}, {10, 0, 0}, nan, false, {}, 0},
        {"InfiniteBulge", {0, 0, 0}, {10, 0, 0}, inf, false, {}, 0},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const geom::Span s = geom::Span::of(c.a, c.b, c.bulge);
        EXPECT_EQ(std::memcmp(&s.a, &c.a, sizeof(Point)), 0);
        EXPECT_EQ(std::memcmp(&s.b, &c.b, sizeof(Point)), 0);
        ASSERT_EQ(s.isArc(), c.arc);
        if (!c.arc) {
            EXPECT_EQ(s.shape.kind, geom::Prim::Segment);
            continue;
        }
        const double tol = 1e-9 * std::max(1.0, geom::len(c.centre));
        EXPECT_NEAR(s.shape.c.x, c.centre.x, tol);
        EXPECT_NEAR(s.shape.c.y, c.centre.y, tol);
        EXPECT_NEAR(s.shape.r, c.radius, 1e-9);
        EXPECT_NEAR(geom::distance(s.shape, c.a), 0, tol);
        EXPECT_NEAR(geom::distance(s.shape, c.b), 0, tol);
        // The sweep is four times the bulge's angle, on the bulge's side.
        EXPECT_NEAR(s.shape.a1 - s.shape.a0, 4 * std::atan(std::fabs(c.bulge)), 1e-12);
        const double mid = (s.shape.a0 + s.shape.a1) / 2;
        const Point top{s.shape.c.x + s.shape.r * std::cos(mid), s.shape.c.y + s.shape.r * std::sin(mid), 0};
        const double side = geom::cross(geom::sub(c.b, c.a), geom::sub(top, c.a));
        EXPECT_EQ(side<0, c.bulge> 0) << "a positive bulge turns counter-clockwise, to the chord's right";
        // The same arc as a polyline's primitive, to rounding.
        const geom::Prim p = geom::Prim::bulged(c.a, c.b, c.bulge);
        EXPECT_NEAR(p.c.x, s.shape.c.x, tol);
        EXPECT_NEAR(p.c.y, s.shape.c.y, tol);
        EXPECT_NEAR(p.a0, s.shape.a0, 1e-12);
    }
}

namespace {

struct CutCase {
    const char* name;
    Point o, u;  // the line: a point and a unit direction
    Point a, b;
    double bulge;
    std::vector<double> want;  // distances from o, sorted
};

}  // namespace

// Where a line meets one span, as distances along the line: crossings,
// touching ends, parallel and collinear spans, arcs of either turn, tangents
// and spans of no length.
TEST(Span, LineCutsAreDistancesAlongTheLine) {
    const Point x{1, 0, 0}, y{0, 1, 0}, diag{M_SQRT1_2, M_SQRT1_2, 0};
    const CutCase cases[] = {
        {"Crossing", {0, 0, 0}, x, {2, -1, 0}, {4, 1, 0}, 0, {3}},
        {"CrossingBehindTheLinesPoint", {10, 0, 0}, x, {2, -1, 0}, {4, 3, 0}, 0, {-7.5}},
        {"UprightLine", {3, -5, 0}, y, {0, 1, 0}, {6, 1, 0}, 0, {6}},
        {"InclinedLine", {0, 0, 0}, diag, {0, 4, 0}, {4, 0, 0}, 0, {2 * M_SQRT2}},
        {"TouchingAtAnEnd", {0, 0, 0}, x, {2, 0, 0}, {4, 3, 0}, 0, {2}},
        {"EndWithinTolerance", {0, 0, 0}, x, {2, 1e-7, 0}, {4, 3, 0}, 0, {2}},
        {"EndJustBeyondTolerance", {0, 0, 0}, x, {2, 2e-6, 0}, {4, 3, 0}, 0, {}},
        {"EndsOnEitherSideWithinTolerance", {0, 0, 0}, x, {2, -5e-7, 0}, {4, 5e-7, 0}, 0, {2, 4}},
        {"Missing", {0, 0, 0}, x, {2, 1, 0}, {4, 3, 0}, 0, {}},
        {"Parallel", {0, 0, 0}, x, {0, 1, 0}, {5, 1, 0}, 0, {}},
        {"Collinear", {0, 0, 0}, x, {5, 0, 0}, {1, 0, 0}, 0, {1, 5}},
        {"NoLengthOnTheLine", {0, 0, 0}, x, {3, 0, 0}, {3, 0, 0}, 0, {3, 3}},
        {"NoLengthOffTheLine", {0, 0, 0}, x, {3, 1, 0}, {3, 1, 0}, 0.5, {}},
        // A half circle about (5, 0) from (5, -2) to (5, 2): counter-clockwise
        // it passes (7, 0), clockwise (3, 0).
        {"ArcLeft", {0, 0, 0}, x, {5, -2, 0}, {5, 2, 0}, 1, {7}},
        {"ArcRight", {0, 0, 0}, x, {5, -2, 0}, {5, 2, 0}, -1, {3}},
        // The line crosses the circle twice, the arc's sweep once.
        {"ArcCrossedOnceOfTwice", {0, 1, 0}, x, {5, -2, 0}, {5, 2, 0}, 1, {5 + std::sqrt(3.0)}},
        {"ArcMissed", {0, 3, 0}, x, {5, -2, 0}, {5, 2, 0}, 1, {}},
        // The half circle below (3, 2)-(7, 2) touches y = 0 at (5, 0): once.
        {"ArcTangent", {0, 0, 0}, x, {3, 2, 0}, {7, 2, 0}, 1, {5}},
        {"ArcTangentFromAbove", {0, 0, 0}, x, {7, -2, 0}, {3, -2, 0}, 1, {5}},
        // The arc's ends on the line count as ends and as where the circle
        // meets it: the pairing merges them.
        {"ArcWithItsEndsOnTheLine", {0, 0, 0}, x, {3, 0, 0}, {7, 0, 0}, 1, {3, 3, 7, 7}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> got;
        geom::lineCuts(c.o, c.u, geom::Span::of(c.a, c.b, c.bulge), 1e-6, got);
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9);
    }
}

// A crossing near a span's end lies between the ends' own distances along
// the line, so that cuts sort and merge by distance alone.
TEST(Span, ACrossingLiesBetweenItsEndsDistances) {
    const Point o{0, 0, 0}, u{1, 0, 0};
    for (double off : {1e-5, 1e-3, 1.0, 1e3}) {
        SCOPED_TRACE(off);
        const Point a{1e6 + 0.1, -off, 0}, b{1e6 + 0.7, 1e4, 0};
        std::vector<double> got;
        geom::lineCuts(o, u, geom::Span::of(a, b, 0), 1e-6, got);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_GE(got[0], a.x);
        EXPECT_LE(got[0], b.x);
    }
}

namespace {

struct WindCase {
    const char* name;
    std::vector<std::array<double, 3>> loop;  // x, y, bulge
    Point m;
    int turns;
};

std::vector<geom::Span> spansOf(const std::vector<std::array<double, 3>>& v) {
    std::vector<geom::Span> s;
    for (size_t i = 0; i < v.size(); ++i) {
        const auto& p = v[i];
        const auto& q = v[(i + 1) % v.size()];
        s.push_back(geom::Span::of({p[0], p[1], 0}, {q[0], q[1], 0}, p[2]));
    }
    return s;
}

// The ray's count fed the whole loop.
geom::RayWinding rayCount(const std::vector<geom::Span>& spans, Point m, bool upwards) {
    geom::RayWinding w(m, upwards);
    for (const auto& s : spans) w.add(s);
    return w;
}

}  // namespace

// The winding number of a loop by the rightward ray, the upward ray and the
// angles, which agree wherever a ray's count is clear. Arcs of either turn add or take
// away the whole turn of the circle's side beyond their chord.
TEST(Span, WindingByRaysAndByAnglesAgree) {
    const std::vector<std::array<double, 3>> square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const std::vector<std::array<double, 3>> clockwise{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
    // The right side bulges out as a half circle about (10, 5), drawn each way.
    const std::vector<std::array<double, 3>> arcLeft{{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}};
    const std::vector<std::array<double, 3>> arcRight{{0, 0, 0}, {0, 10, 0}, {10, 10, -1}, {10, 0, 0}};
    // The right side dents in as a half circle instead.
    const std::vector<std::array<double, 3>> dent{{0, 0, 0}, {10, 0, -1}, {10, 10, 0}, {0, 10, 0}};
    // A loop that goes round twice.
    const std::vector<std::array<double, 3>> twice{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0},
                                                   {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const WindCase cases[] = {
        {"SquareInside", square, {5, 5, 0}, 1},
        {"SquareOutside", square, {15, 5, 0}, 0},
        {"SquareBelow", square, {5, -5, 0}, 0},
        {"ClockwiseInside", clockwise, {5, 5, 0}, -1},
        {"InTheBulge", arcLeft, {13, 5, 0}, 1},
        {"InsideTheChord", arcLeft, {8, 5, 0}, 1},
        {"BeyondTheBulge", arcLeft, {16, 5, 0}, 0},
        {"InTheClockwiseBulge", arcRight, {13, 5, 0}, -1},
        {"BeyondTheClockwiseBulge", arcRight, {16, 5, 0}, 0},
        {"InTheDent", dent, {8, 5, 0}, 0},
        {"BesideTheDent", dent, {3, 5, 0}, 1},
        {"TwiceRound", twice, {5, 5, 0}, 2},
    };
    for (const WindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto spans = spansOf(c.loop);
        for (bool upwards : {false, true}) {
            const geom::RayWinding w = rayCount(spans, c.m, upwards);
            ASSERT_TRUE(w.clear()) << (upwards ? "upwards" : "rightwards");
            EXPECT_EQ(w.turns(), c.turns) << (upwards ? "upwards" : "rightwards");
        }
        EXPECT_NEAR(geom::windingAngle(spans, c.m), 2 * geom::kPi * c.turns, 1e-9);
    }
    // In line with a chord the count is fed, whichever the ray: not clear,
    // and the angles still decide.
    const auto spans = spansOf(square);
    for (Point m : {Point{-5, 0, 0}, Point{20, 10, 0}, Point{10, -3, 0}}) {
        for (bool upwards : {false, true})
            EXPECT_FALSE(rayCount(spans, m, upwards).clear()) << m.x << "," << m.y;
        EXPECT_NEAR(geom::windingAngle(spans, m), 0, 1e-9);
    }
}

// Which side of an arc's chord, and whether within its circle.
TEST(Span, ArcTurnIsTheCirclesSideBeyondTheChord) {
    const geom::Span left = geom::Span::of({10, 0, 0}, {10, 10, 0}, 1);    // out to (15, 5)
    const geom::Span right = geom::Span::of({10, 0, 0}, {10, 10, 0}, -1);  // out to (5, 5)
    const geom::Span straight = geom::Span::of({10, 0, 0}, {10, 10, 0}, 0);
    const struct {
        const char* name;
        const geom::Span& s;
        Point m;
        int want;
    } cases[] = {
        {"LeftArcBeyondItsChord", left, {13, 5, 0}, 1},
        {"LeftArcOnItsCircle", left, {15, 5, 0}, 0},
        {"LeftArcOutsideItsCircle", left, {16, 5, 0}, 0},
        {"LeftArcOtherSideOfTheChord", left, {7, 5, 0}, 0},
        {"RightArcBeyondItsChord", right, {7, 5, 0}, -1},
        {"RightArcOtherSideOfTheChord", right, {13, 5, 0}, 0},
        {"OnTheChord", left, {10, 5, 0}, 0},
        {"Straight", straight, {13, 5, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(geom::arcTurn(c.s, c.m), c.want);
    }
}
