/*
 * Tests cortarYEmparejar, puntoDentroDeContorno and seleccionarContorno. cortarYEmparejar crosses
 * the whole line through two points with a polyline outline. It returns the stretches of that line
 * inside the outline, in order along p to q, and draws nothing. puntoDentroDeContorno tells
 * whether a point lies inside an outline. seleccionarContorno asks the application's pick service
 * for an entity and fills estado.contorno from a polyline. Helpers build the same vertex lists,
 * bulges included, as lightweight or old-style 2D polylines. A scripted pick service stands in for
 * the user's picks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kit/contorno.h"
#include "tests/support/dibujo.h"

namespace {

// ---------------------------------------------------------------- cut and pair

struct V {
    // bulge is the usual polyline bulge of the side that starts at this vertex: 1 is a half
    // circle, and its sign gives the turn.
    double x, y, bulge = 0;
};

// Bulges are set vertex by vertex after the polyline is made, since it is built from coordinates
// alone.
acad::EntityPtr polilineaLigera(acad::Document& doc, const std::vector<V>& v) {
    acad::DoubleList xy;
    for (const auto& p : v) {
        xy.push_back(p.x);
        xy.push_back(p.y);
    }
    auto pl = doc.ModelSpace().AddLightWeightPolyline(xy);
    for (size_t i = 0; i < v.size(); ++i) pl->SetBulge(static_cast<int>(i), v[i].bulge);
    pl->Closed(true);
    return pl;
}

// Each vertex gets z = 0, as the 2D polyline takes three coordinates per vertex.
acad::EntityPtr polilinea2D(acad::Document& doc, const std::vector<V>& v) {
    acad::DoubleList xyz;
    for (const auto& p : v) xyz.insert(xyz.end(), {p.x, p.y, 0});
    auto pl = doc.ModelSpace().AddPolyline(xyz);
    for (size_t i = 0; i < v.size(); ++i) pl->SetBulge(static_cast<int>(i), v[i].bulge);
    return pl;  // left open: the clip takes the loop closed anyway
}

// 50000 wide and 30000 high, drawn counter-clockwise from the origin.
const std::vector<V> kRectangulo{{0, 0}, {50000, 0}, {50000, 30000}, {0, 30000}};
// The last vertex repeats the first, as many drawn outlines do.
const std::vector<V> kRectanguloRepetido{{0, 0}, {50000, 0}, {50000, 30000}, {0, 30000}, {0, 0}};
// Base from (0, 0) to (100, 0) and apex at (50, 50).
const std::vector<V> kTriangulo{{0, 0}, {100, 0}, {50, 50}};
// A square with a V notch cut down from its top side to (50, 50).
const std::vector<V> kMuesca{{0, 0}, {100, 0}, {100, 100}, {50, 50}, {0, 100}};
// L-shaped: the upper half is the left half only.
const std::vector<V> kEle{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
// A square whose right side bulges out as a half circle about (100, 50).
const std::vector<V> kArco{{0, 0}, {100, 0, 1}, {100, 100}, {0, 100}};
// The same shape drawn the other way round: the bulge turns clockwise.
const std::vector<V> kArcoHorario{{0, 0}, {0, 100}, {100, 100, -1}, {100, 0}};
// Inclined bottom edge from (0, 0) to (20000, 10000).
const std::vector<V> kInclinado{{0, 0}, {20000, 10000}, {20000, 30000}, {0, 30000}};

// p and q only fix the line; tramos lists the expected stretches in the order they come along p to
// q.
struct Caso {
    const char* nombre;
    const std::vector<V>* contorno;
    Punto p, q;
    std::vector<std::array<double, 4>> tramos;  // x1, y1, x2, y2
};

// The line x = 125 is 25 from the arc's centre (100, 50) and the radius is 50, so it cuts at y =
// 50 ± h, with h ≈ 43.30.
const double h = std::sqrt(50.0 * 50 - 25.0 * 25);

// A line lying along a side takes the whole side, and a line only touching a vertex takes nothing.
// At y = 75 the notch's sides are at x = 25 and 75, so two stretches. On kInclinado, x = 10000
// meets the bottom edge at y = 5000. The arc's tangent x = 150 gives nothing, while its chord x =
// 100 lies inside.
const Caso kCasos[] = {
    {"rectangulo horizontal", &kRectangulo, {0, 10000}, {50000, 10000}, {{0, 10000, 50000, 10000}}},
    {"rectangulo vertical", &kRectangulo, {16667, 0}, {16667, 30000}, {{16667, 0, 16667, 30000}}},
    {"solo cuenta la recta, no el segmento", &kRectangulo, {20, 5}, {30, 5}, {{0, 5, 50000, 5}}},
    {"a lo largo del lado inferior", &kRectangulo, {0, 0}, {50000, 0}, {{0, 0, 50000, 0}}},
    {"a lo largo del lado izquierdo", &kRectangulo, {0, 0}, {0, 30000}, {{0, 0, 0, 30000}}},
    {"a lo largo del lado derecho", &kRectangulo, {50000, 0}, {50000, 30000}, {{50000, 0, 50000, 30000}}},
    {"fuera", &kRectangulo, {0, 30001}, {50000, 30001}, {}},
    {"sentido inverso", &kRectangulo, {50000, 10000}, {0, 10000}, {{50000, 10000, 0, 10000}}},
    {"vertice repetido", &kRectanguloRepetido, {0, 10000}, {50000, 10000}, {{0, 10000, 50000, 10000}}},
    {"vertice repetido, sobre el lado", &kRectanguloRepetido, {0, 0}, {1, 0}, {{0, 0, 50000, 0}}},
    {"diagonal por dos vertices", &kRectangulo, {0, 0}, {50000, 30000}, {{0, 0, 50000, 30000}}},
    {"toca un vertice", &kTriangulo, {0, 50}, {100, 50}, {}},
    {"toca un vertice desde fuera", &kRectangulo, {50000, 30000}, {60000, 20000}, {}},
    {"triangulo por la base", &kTriangulo, {-10, 0}, {10, 0}, {{0, 0, 100, 0}}},
    {"triangulo por el vertice superior", &kTriangulo, {50, -10}, {50, 10}, {{50, 0, 50, 50}}},
    {"por el vertice de la muesca", &kMuesca, {0, 50}, {100, 50}, {{0, 50, 100, 50}}},
    {"sobre la muesca", &kMuesca, {0, 75}, {100, 75}, {{0, 75, 25, 75}, {75, 75, 100, 75}}},
    {"vertical por la muesca", &kMuesca, {50, 0}, {50, 100}, {{50, 0, 50, 50}}},
    {"ele por su escalon", &kEle, {0, 50}, {100, 50}, {{0, 50, 100, 50}}},
    {"ele por la parte alta", &kEle, {0, 75}, {100, 75}, {{0, 75, 50, 75}}},
    {"ele por el lado interior", &kEle, {50, 0}, {50, 100}, {{50, 0, 50, 100}}},
    {"ele mas alla del escalon", &kEle, {75, 0}, {75, 100}, {{75, 0, 75, 50}}},
    {"arco cortado dos veces", &kArco, {125, 0}, {125, 100}, {{125, 50 - h, 125, 50 + h}}},
    {"arco horario cortado dos veces", &kArcoHorario, {125, 0}, {125, 100}, {{125, 50 - h, 125, 50 + h}}},
    {"a traves del arco", &kArco, {0, 50}, {1, 50}, {{0, 50, 150, 50}}},
    {"tangente al arco", &kArco, {150, 0}, {150, 100}, {}},
    {"cuerda del arco", &kArco, {100, 0}, {100, 100}, {{100, 0, 100, 100}}},
    {"lado inclinado, vertical", &kInclinado, {10000, 0}, {10000, 30000}, {{10000, 5000, 10000, 30000}}},
    {"lado inclinado, horizontal", &kInclinado, {0, 5000}, {20000, 5000}, {{0, 5000, 10000, 5000}}},
    {"a lo largo del lado inclinado", &kInclinado, {0, 0}, {2, 1}, {{0, 0, 20000, 10000}}},
};

// Stretches are compared one by one within 1e-6, so both their number and their order must match.
void comprobar(const std::vector<TramoContorno>& r, const Caso& c) {
    ASSERT_EQ(r.size(), c.tramos.size());
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(r[i].inicio.x, c.tramos[i][0], 1e-6);
        EXPECT_NEAR(r[i].inicio.y, c.tramos[i][1], 1e-6);
        EXPECT_NEAR(r[i].fin.x, c.tramos[i][2], 1e-6);
        EXPECT_NEAR(r[i].fin.y, c.tramos[i][3], 1e-6);
    }
}

// The count is taken before the 2D polyline is added, so only cortarYEmparejar's own drawing would
// change it.
TEST(CortarYEmparejar, TablaDeContornos) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        acad::Document doc;
        auto ligera = polilineaLigera(doc, *c.contorno);
        auto antes = doc.ModelSpace().Count();
        comprobar(cortarYEmparejar(ligera, c.p, c.q), c);
        EXPECT_EQ(doc.ModelSpace().Count(), antes) << "nothing is drawn";
        // The old-style kind, even left open, gives the same stretches.
        comprobar(cortarYEmparejar(polilinea2D(doc, *c.contorno), c.p, c.q), c);
    }
}

// The line y = 50 crosses the left side at 0 and each tooth's sides at i*100 + 50 and i*100 + 100.
// The last tooth's right side ends at y = 10, so there are 300 crossings: [0, 50], [100, 150] …
// [14900, 14950].
TEST(CortarYEmparejar, MasCortesQueVerticesDeLaTabla) {
    // A comb of 150 teeth: 600 vertices, and a line that cuts every tooth.
    std::vector<V> peine;
    for (int i = 0; i < 150; ++i) {
        peine.push_back({i * 100.0, 100});
        peine.push_back({i * 100.0 + 50, 100});
        peine.push_back({i * 100.0 + 50, 10});
        peine.push_back({i * 100.0 + 100, 10});
    }
    peine.push_back({15000, 0});
    peine.push_back({0, 0});
    acad::Document doc;
    auto r = cortarYEmparejar(polilineaLigera(doc, peine), {0, 50}, {1, 50});
    ASSERT_EQ(r.size(), 150u);
    EXPECT_NEAR(r[0].inicio.x, 0, 1e-9);
    EXPECT_NEAR(r[149].fin.x, 14950, 1e-9);
}

// Equal points fix no line and give no stretches. A line entity and a null pointer are not
// outlines and throw.
TEST(CortarYEmparejar, EntradasSinRecta) {
    acad::Document doc;
    auto pl = polilineaLigera(doc, kRectangulo);
    EXPECT_TRUE(cortarYEmparejar(pl, {5, 5}, {5, 5}).empty());
    auto linea = doc.ModelSpace().AddLine({0, 0, 0}, {1, 1, 0});
    EXPECT_THROW(cortarYEmparejar(linea, {0, 5}, {1, 5}), acad::Error);
    EXPECT_THROW(cortarYEmparejar(nullptr, {0, 5}, {1, 5}), acad::Error);
}

// Long outlines are cut by looking only at the sides near the line: a star
// of many points, cut by level and upright lines at every height and width
// (its tips, the bands between, and beyond), gives exactly the stretches
// counted out from every side's crossing.
TEST(CortarYEmparejar, EstrellasDeMuchasPuntasPorCadaAltura) {
    // Outer points have radius 10000 + 37*(i % 7), inner points 3000, rounded to whole numbers. c
    // starts at −10400.5 and steps by 41, so it always ends in .5 and never lies on a vertex's
    // coordinate.
    for (int puntas : {3, 40, 250}) {
        std::vector<V> estrella;
        for (int i = 0; i < 2 * puntas; ++i) {
            const double a = M_PI * i / puntas, r = i % 2 ? 3000 : 10000 + 37 * (i % 7);
            estrella.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a))});
        }
        acad::Document doc;
        auto pl = polilineaLigera(doc, estrella);
        // Level (or, swapping the axes, upright) line at C: where the sides
        // cross it, in pairs from the left, for a C level with no vertex.
        auto cruces = [&](double c, bool vertical) {
            std::vector<double> x;
            for (size_t i = 0; i < estrella.size(); ++i) {
                V a = estrella[i], b = estrella[(i + 1) % estrella.size()];
                if (vertical) std::swap(a.x, a.y), std::swap(b.x, b.y);
                // The half-open test counts a side only when its ends lie on opposite sides of c,
                // so each crossing is found once.
                if ((a.y < c) != (b.y < c)) x.push_back(a.x + (b.x - a.x) * (c - a.y) / (b.y - a.y));
            }
            std::sort(x.begin(), x.end());
            return x;
        };
        for (bool vertical : {false, true})
            for (double c = -10400.5; c <= 10400; c += 41) {
                SCOPED_TRACE(std::to_string(puntas) + (vertical ? " puntas, x = " : " puntas, y = ") +
                             std::to_string(c));
                const auto x = cruces(c, vertical);
                const auto r = vertical ? cortarYEmparejar(pl, {c, -20000}, {c, 20000})
                                        : cortarYEmparejar(pl, {-20000, c}, {20000, c});
                // Each stretch joins two neighbouring crossings, so there must be exactly half as
                // many stretches as crossings.
                ASSERT_EQ(r.size() * 2, x.size());
                for (size_t i = 0; i < r.size(); ++i) {
                    EXPECT_NEAR(vertical ? r[i].inicio.y : r[i].inicio.x, x[2 * i], 1e-6);
                    EXPECT_NEAR(vertical ? r[i].fin.y : r[i].fin.x, x[2 * i + 1], 1e-6);
                }
            }
    }
}

// The outline read by one call is kept for the next: a polyline changed in
// between, or another outline, is read again.
TEST(CortarYEmparejar, UnContornoCambiadoSeLeeDeNuevo) {
    acad::Document doc;
    auto pl = doc.ModelSpace().AddLightWeightPolyline({0, 0, 50000, 0, 50000, 30000, 0, 30000});
    auto cortar = [](const acad::EntityPtr& e) { return cortarYEmparejar(e, {0, 10000}, {1, 10000}); };
    // Only tramos is read by comprobar; name, outline and points are left empty.
    comprobar(cortar(pl), {"", nullptr, {}, {}, {{0, 10000, 50000, 10000}}});
    pl->Coordinates({0, 0, 20000, 0, 20000, 30000, 0, 30000});
    comprobar(cortar(pl), {"", nullptr, {}, {}, {{0, 10000, 20000, 10000}}});
    // The side from (20000, 0) to (20000, 30000) becomes a half circle about (20000, 15000) of
    // radius 15000. At y = 10000 it is 5000 below the centre, so x = 20000 + √(15000² − 5000²) ≈
    // 34142.
    pl->SetBulge(1, 1);  // the right side a half circle out to x = 35000
    const double x = 20000 + std::sqrt(15000.0 * 15000 - 5000.0 * 5000);
    comprobar(cortar(pl), {"", nullptr, {}, {}, {{0, 10000, x, 10000}}});
    // Cutting another outline in between must not leave its data in use for pl afterwards.
    comprobar(cortarYEmparejar(polilineaLigera(doc, kTriangulo), {0, 25}, {1, 25}),
              {"", nullptr, {}, {}, {{25, 25, 75, 25}}});
    comprobar(cortar(pl), {"", nullptr, {}, {}, {{0, 10000, x, 10000}}});
    // Moved, turned, or erased in between, as any change.
    pl->Move({0, 0, 0}, {1000, 0, 0});
    comprobar(cortar(pl), {"", nullptr, {}, {}, {{1000, 10000, x + 1000, 10000}}});
    // Turned half a turn about the origin, the shape lies at negative y, so y = 10000 misses it.
    pl->Rotate({0, 0, 0}, M_PI);
    EXPECT_TRUE(cortar(pl).empty());
    pl->Delete();
    // A deleted polyline is refused with acad::Error, as for any entity that is not a usable
    // outline.
    EXPECT_THROW(cortar(pl), acad::Error);
}

// Points near the outline, on the lines of its sides and chords, and far from
// the origin, where the sides' boxes no longer decide.
TEST(PuntoDentroDeContorno, TablaDePuntos) {
    // dentro is the expected answer; alLimite marks the cases left out when the outline is moved
    // far away.
    struct CasoPunto {
        const std::vector<V>* contorno;
        double x, y;
        bool dentro;
        bool alLimite = false;  // within a thousandth of the outline
    };
    // Points on the outline count as outside: the notch's vertex, a point on its side, and a point
    // within 5e-7 of the arc. A point 1e-3 inside the arc still counts as inside. The arc meets
    // the 45° ray at (100 + 50√0.5, 50 + 50√0.5); one unit beyond along both axes is outside, one
    // unit short is inside.
    const CasoPunto casos[] = {
        {&kArco, 50, 50, true},
        {&kArco, 140, 50, true},
        {&kArco, 100, 30, true},  // on the arc's chord, inside the shape
        {&kArco, 150 - 1e-3, 50, true, true},
        {&kArco, 150 - 5e-7, 50, false, true},  // on the arc within the tolerance
        {&kArco, 150 + 1e-3, 50, false, true},
        {&kArco, 100 + 50 * std::sqrt(0.5) + 1, 50 + 50 * std::sqrt(0.5) + 1, false},
        {&kArco, 100 + 50 * std::sqrt(0.5) - 1, 50 + 50 * std::sqrt(0.5) - 1, true},
        {&kArco, 100, 120, false},  // on the chord's line, beyond it
        {&kArco, -10, 0, false},    // on the bottom side's line
        {&kArco, 50, 100 + 1e-3, false, true},
        {&kArcoHorario, 140, 50, true},
        {&kArcoHorario, 100, 30, true},
        {&kArcoHorario, 150 + 1e-3, 50, false, true},
        {&kArcoHorario, 100, -20, false},
        {&kMuesca, 50, 40, true},
        {&kMuesca, 50, 60, false},  // in the notch
        {&kMuesca, 20, 75, true},
        {&kMuesca, 25, 75, false},  // on the notch's side
        {&kMuesca, 50, 50, false},  // its vertex
        {&kRectanguloRepetido, 25000, 15000, true},
        {&kRectanguloRepetido, 50000 + 1e-3, 15000, false, true},
    };
    for (double lejos : {0.0, 1e9}) {
        acad::Document doc;
        for (const CasoPunto& c : casos) {
            // Far away the numbers themselves are too coarse for a thousandth.
            if (lejos != 0 && c.alLimite) continue;
            SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " + " << lejos);
            std::vector<V> v = *c.contorno;
            // Every vertex and the point are moved by the same amount; bulges stay, since a move
            // does not change an arc's shape.
            for (auto& p : v) p = {p.x + lejos, p.y + lejos, p.bulge};
            EXPECT_EQ(puntoDentroDeContorno(polilineaLigera(doc, v), {c.x + lejos, c.y + lejos, 0}),
                      c.dentro);
        }
    }
}

// ---------------------------------------------------------------- the pick

class SeleccionesGuionadas : public acad::PickService {
public:
    // Every PickEntity call returns siguiente; nullopt stands for a cancelled pick. Each prompt is
    // kept in peticiones.
    std::optional<acad::PickedEntity> siguiente;
    std::vector<std::string> peticiones;
    std::optional<acad::PickedEntity> PickEntity(acad::Document&, const std::string& prompt) override {
        peticiones.push_back(prompt);
        return siguiente;
    }
    std::optional<acad::Point> PickPoint(acad::Document&, const std::string&) override {
        return std::nullopt;
    }
};

// The scripted picker is set on the application for this object's life and cleared in the
// destructor, before picks itself is destroyed.
struct Seleccion : soporte::Dibujo {
    SeleccionesGuionadas picks;
    Seleccion() { app->SetPickService(&picks); }
    ~Seleccion() { app->SetPickService(nullptr); }
    // The picked point (1, 2, 0) is not checked by these tests.
    void elegir(const acad::EntityPtr& e) { picks.siguiente = acad::PickedEntity{e, {1, 2, 0}}; }
};

// Both polyline classes, open or closed, are accepted and left closed. anchoContorno is the y
// range, 62000.5 − 2000 = 60000.5, and its message shows 60000. The selection draws nothing, so
// one entity remains.
TEST(SeleccionarContorno, PolilineasDeAmbasClases) {
    struct CasoPol {
        const char* nombre;
        bool ligera;
        bool cerrada;
    };
    for (CasoPol c : {CasoPol{"ligera cerrada", true, true}, CasoPol{"ligera abierta", true, false},
                      CasoPol{"2D abierta", false, false}, CasoPol{"2D cerrada", false, true}}) {
        SCOPED_TRACE(c.nombre);
        Seleccion s;
        std::shared_ptr<acad::PolylineBase> pl;
        if (c.ligera)
            pl = s.doc->ModelSpace().AddLightWeightPolyline(
                {1000, 2000, 51000, 2000, 51000, 62000.5, 1000, 32000});
        else
            pl = s.doc->ModelSpace().AddPolyline(
                {1000, 2000, 0, 51000, 2000, 0, 51000, 62000.5, 0, 1000, 32000, 0});
        pl->Closed(c.cerrada);
        s.elegir(pl);
        ASSERT_EQ(seleccionarContorno(s.estado), SeleccionContorno::Hecha);
        EXPECT_TRUE(pl->Closed());
        EXPECT_EQ(s.picks.peticiones, std::vector<std::string>{"Seleccionar una polilinea"});
        const auto& k = s.estado.contorno;
        EXPECT_EQ(k.polilineaContorno, pl);
        ASSERT_EQ(k.numVerticesContorno, 4);
        ASSERT_EQ(k.verticesContorno.size(), 4u);
        EXPECT_EQ(k.verticesContorno[2][0], 51000);
        EXPECT_EQ(k.verticesContorno[2][1], 62000.5);
        EXPECT_EQ(k.verticesContorno[3][1], 32000);
        EXPECT_EQ(k.xMinContorno, 1000);
        EXPECT_EQ(k.xMaxContorno, 51000);
        EXPECT_EQ(k.yMinContorno, 2000);
        EXPECT_EQ(k.yMaxContorno, 62000.5);
        EXPECT_EQ(k.anchoContorno, 60000.5);
        EXPECT_EQ(s.mensajes, std::vector<std::string>{"la suma total de las luces debe ser igual a  60000"});
        EXPECT_EQ(s.entidades(), 1);
    }
}

// Vertices alternate between y 0 and 50 up to x 29700, then close at height 5000. The y range is
// 5000, and xMax is the last tooth's x.
TEST(SeleccionarContorno, CualquierNumeroDeVertices) {
    // A saw-toothed plot of 300 vertices: far beyond the old table of 101.
    Seleccion s;
    acad::DoubleList xy;
    for (int i = 0; i < 298; ++i) xy.insert(xy.end(), {i * 100.0, i % 2 == 0 ? 0.0 : 50.0});
    xy.insert(xy.end(), {29700, 5000, 0, 5000});
    s.elegir(s.doc->ModelSpace().AddLightWeightPolyline(xy));
    ASSERT_EQ(seleccionarContorno(s.estado), SeleccionContorno::Hecha);
    const auto& k = s.estado.contorno;
    EXPECT_EQ(k.numVerticesContorno, 300);
    ASSERT_EQ(k.verticesContorno.size(), 300u);
    EXPECT_EQ(k.verticesContorno[297][0], 29700);
    EXPECT_EQ(k.verticesContorno[299][1], 5000);
    EXPECT_EQ(k.xMaxContorno, 29700);
    EXPECT_EQ(k.anchoContorno, 5000);
}

// Ties round to the even neighbour: 60000.5 gives 60000, 60001.5 gives 60002, and 0.5 gives 0.
// Other fractions round to the nearest: 29999.4 gives 29999.
TEST(SeleccionarContorno, MensajeDelAnchoRedondeaAlPar) {
    const std::pair<double, const char*> casos[] = {
        {60000.5, "60000"}, {60001.5, "60002"}, {30000, "30000"}, {29999.4, "29999"}, {0.5, "0"}};
    for (auto [ancho, texto] : casos)
        EXPECT_EQ(mensajeAnchoContorno(ancho),
                  std::string("la suma total de las luces debe ser igual a  ") + texto);
}

// A triangle is picked first, with a y range of 10. Then a line, circle, text or block is picked,
// or the pick is cancelled. Each non-polyline gives the warning; a cancel gives no message. In
// every case the earlier outline is kept.
TEST(SeleccionarContorno, OtraCosaOCanceladaNoTocaElContorno) {
    struct CasoOtro {
        const char* nombre;
        int clase;  // 0 line, 1 circle, 2 text, 3 cancelled, 4 block reference
        std::vector<std::string> mensajes;
    };
    const std::vector<std::string> aviso{"No se ha seleccionado una polilinea"};
    for (const CasoOtro& c :
         {CasoOtro{"linea", 0, aviso}, CasoOtro{"circulo", 1, aviso}, CasoOtro{"texto", 2, aviso},
          CasoOtro{"cancelada", 3, {}}, CasoOtro{"bloque", 4, aviso}}) {
        SCOPED_TRACE(c.nombre);
        Seleccion s;
        // An earlier pick's outline stays as it was.
        auto previa = s.doc->ModelSpace().AddLightWeightPolyline({0, 0, 10, 0, 10, 10});
        s.elegir(previa);
        ASSERT_EQ(seleccionarContorno(s.estado), SeleccionContorno::Hecha);
        s.mensajes.clear();
        const auto antes = s.estado.contorno.verticesContorno;

        acad::EntityPtr otra;
        if (c.clase == 0) otra = s.doc->ModelSpace().AddLine({0, 0, 0}, {100, 0, 0});
        if (c.clase == 1) otra = s.doc->ModelSpace().AddCircle({0, 0, 0}, 50);
        if (c.clase == 2) otra = s.doc->ModelSpace().AddText("x", {0, 0, 0}, 10);
        if (c.clase == 4)
            otra = s.doc->ModelSpace().InsertBlock(
                {0, 0, 0}, std::string(BREXO_RESOURCES_DIR) + "\\pgrua1.dwg", 1, 1, 1, 0);
        if (otra)
            s.elegir(otra);
        else
            s.picks.siguiente.reset();
        // The count is taken after the other entity is added, so it shows only what
        // seleccionarContorno might add.
        const int entidades = s.entidades();
        EXPECT_EQ(seleccionarContorno(s.estado),
                  c.clase == 3 ? SeleccionContorno::Cancelada : SeleccionContorno::NoEsPolilinea);
        EXPECT_EQ(s.mensajes, c.mensajes);
        EXPECT_EQ(s.estado.contorno.polilineaContorno, previa);
        EXPECT_EQ(s.estado.contorno.verticesContorno, antes);
        EXPECT_EQ(s.estado.contorno.anchoContorno, 10);
        EXPECT_EQ(s.entidades(), entidades);
    }
}

}  // namespace
