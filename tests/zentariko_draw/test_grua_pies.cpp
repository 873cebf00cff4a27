// Crane items, column feet, ground line and span dimension.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/zentariko_draw/lienzo_nave.h"
#include "zentariko/comun/grua.h"
#include "zentariko/comun/pies.h"

using namespace lienzo;

namespace {

// Wraps the bounding-box query in ASSERT_TRUE; in a void helper a failed ASSERT only leaves this
// helper, so the caller carries on with mn and mx as they were.
void cajaDe(const acad::EntityPtr& e, acad::Point& mn, acad::Point& mx) {
    ASSERT_TRUE(e->GetBoundingBox(mn, mx));
}

// The profile drawn at (1000, 2000) has a 290 × 300 box: half-widths of 145 along x and 150 along
// y around the insertion point.
TEST(Grua, PerfilHEA300) {
    Lienzo l;
    auto p = dibujarPerfilHEA300(l.estado, {1000, 2000, 0});
    EXPECT_EQ(p->Layer(), "grua");
    ASSERT_EQ(p->NumberOfVertices(), 17);
    // Turned a quarter turn: flanges across y, outer faces at x = 1000 ∓ 145.
    EXPECT_PRED_FORMAT3(puntoCerca, p->Coordinate(0), (acad::Point{1145, 1850}), 1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, p->Coordinate(8), (acad::Point{855, 2150}), 1e-6);
    // Only the four fillet vertices carry a bulge, and tan(22.5°) ≈ 0.41421356 is the bulge of a
    // quarter-circle arc; every other segment is straight.
    for (int i = 0; i < 17; ++i)
        EXPECT_NEAR(p->GetBulge(i), (i == 2 || i == 4 || i == 10 || i == 12) ? 0.41421356 : 0, 1e-12) << i;
    acad::Point mn, mx;
    cajaDe(p, mn, mx);
    EXPECT_PRED_FORMAT3(puntoCerca, mn, (acad::Point{855, 1850}), 1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, mx, (acad::Point{1145, 2150}), 1e-6);
}

TEST(Grua, LadosYVigaPuente) {
    Lienzo l;
    const double x = 63187, yC = 210, yL = 19790;
    const auto viga = dibujarGruaLadoIzquierdo(l.estado, {x, yC, 0}, -200);
    // Entities counted after the near side, so lookups from this index see only what the far side
    // adds.
    const size_t cercanas = static_cast<size_t>(l.ms().Count());
    dibujarGruaLadoDerecho(l.estado, {x, yL, 0}, 20200, viga, 0, 20000);

    // Near bracket: four lines along x at +1500, +1515, +1785, +1800 from
    // y + 350 to y22, and its end line.
    auto mensula = l.de<acad::Line>("portico");
    // Five lines per bracket, near then far; the near bracket's vertical lines end at the -200
    // passed to the left side, the far one's at the 20200 passed to the right side.
    ASSERT_EQ(mensula.size(), 10u);
    const double xs[] = {1500, 1515, 1785, 1800};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(hayLinea({mensula[i]}, {x + xs[i], yC + 350}, {x + xs[i], -200}, 1e-6)) << i;
    EXPECT_TRUE(hayLinea({mensula[4]}, {x + 1500, yC + 350}, {x + 1800, yC + 350}));
    EXPECT_TRUE(hayLinea({mensula[5]}, {x + 1500, yL - 350}, {x + 1500, 20200}));

    // Runway beams: near y + 25 to y + 325, far y - 325 to y - 25.
    auto vigas = l.de<acad::Polyline>("grua");
    // Each runway beam's box is 290 by 300, the size of the HEA300 profile, and its larger-x face
    // sits on the bracket line at x + 1500.
    ASSERT_EQ(vigas.size(), 2u);
    acad::Point mn, mx;
    cajaDe(vigas[0], mn, mx);
    EXPECT_PRED_FORMAT3(puntoCerca, mn, (acad::Point{x + 1210, yC + 25}), 1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, mx, (acad::Point{x + 1500, yC + 325}), 1e-6);
    cajaDe(vigas[1], mn, mx);
    EXPECT_PRED_FORMAT3(puntoCerca, mn, (acad::Point{x + 1210, yL - 325}), 1e-6);
    EXPECT_PRED_FORMAT3(puntoCerca, mx, (acad::Point{x + 1500, yL - 25}), 1e-6);

    // Blocks: near, far, and at 0.7 of the span.
    auto bloques = l.de<acad::BlockReference>("grua");
    ASSERT_EQ(bloques.size(), 3u);
    const acad::Point insercion[] = {
        {x + 1323, yC + 46}, {x + 1323, yL - 3460}, {x + 1500 - 609.41 + 658, 13219}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_PRED_FORMAT3(puntoCerca, bloques[i]->InsertionPoint(), insercion[i], 1e-6);
        EXPECT_EQ(bloques[i]->XScaleFactor(), 1.0);
        EXPECT_EQ(bloques[i]->Rotation(), 0.0);
    }

    // Girder: lower line, upper flange line, top line interrupted at the block.
    auto viga2 = l.de<acad::Line>("grua", cercanas);
    // xA is the bracket's outer line, x + 1500. The girder lines run from the far bracket top (yL
    // - 350) to the near one (yC + 350), reaching past each by the amounts given.
    ASSERT_EQ(viga2.size(), 4u);
    const double xA = x + 1500;
    EXPECT_TRUE(hayLinea({viga2[0]}, {xA - 177, yL - 350 - 966.11}, {xA - 177, yC + 350 + 954.02}));
    EXPECT_TRUE(
        hayLinea({viga2[1]}, {xA - 609.41 + 30, yL - 350 - 137.36}, {xA - 609.41 + 30, yC + 350 + 125.26}));
    // The top line is split in two pieces, leaving a gap from y 13602 to 14000 where the block
    // stands.
    EXPECT_TRUE(hayLinea({viga2[2]}, {xA - 609.41, yL - 350 - 137.36}, {xA - 609.41, 14000}));
    EXPECT_TRUE(hayLinea({viga2[3]}, {xA - 609.41, yC + 350 + 125.26}, {xA - 609.41, 13602}));
}

// Columns of different depth put the two brackets at different x: the girder
// lines join the two sides' points, and the upper flange line is the parallel
// 30 away on the side of larger x of that inclined line.
TEST(Grua, VigaPuenteEntreMensulasDeDistintaAltura) {
    Lienzo l;
    // The far side is 87 closer to the origin in x, so each girder end takes its own side's xA:
    // 63187 + 1500 - 177 = 64510 near, 63100 + 1323 = 64423 far.
    const auto viga = dibujarGruaLadoIzquierdo(l.estado, {63187, 210, 0}, -200);
    const size_t cercanas = static_cast<size_t>(l.ms().Count());
    dibujarGruaLadoDerecho(l.estado, {63100, 19790, 0}, 20200, viga, 0, 20000);
    auto lineas = l.de<acad::Line>("grua", cercanas);
    ASSERT_EQ(lineas.size(), 4u);
    EXPECT_TRUE(hayLinea({lineas[0]}, {64423, 18473.89}, {64510, 1514.02}));
    // The 30 offset is measured square to the sloping line, so its ends are not whole numbers and
    // the tolerance is loosened to 1e-4.
    EXPECT_TRUE(hayLinea({lineas[1]}, {64020.5897, 19302.7802}, {64107.5897, 685.4002}, 1e-4));
    EXPECT_TRUE(hayLinea({lineas[2]}, {63990.59, 19302.64}, {63990.59, 14000}));
    // The split top line keeps the far side's x (63100 + 1500 - 609.41 = 63990.59) down to 14000;
    // the near piece starts at 63187 + 1500 - 609.41 = 64077.59 and slopes to that same x at
    // 13602.
    EXPECT_TRUE(hayLinea({lineas[3]}, {64077.59, 685.26}, {63990.59, 13602}));
}

TEST(Grua, BloquesQueFaltan) {
    const auto carpeta =
        std::filesystem::temp_directory_path() / ("bloques_grua_" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    const std::string anterior = acad::ResourceFolder();
    acad::SetResourceFolder(carpeta.string());
    // The destructor restores the previous resource folder and deletes the temporary one, even
    // when an assertion ends the test early.
    struct Restaurar {
        std::string c;
        std::filesystem::path p;
        ~Restaurar() {
            acad::SetResourceFolder(c);
            std::filesystem::remove_all(p);
        }
    } restaurar{anterior, carpeta};

    EstadoPrograma estado;
    estado.comun.numNaves = 3;
    // One entry per nave, matching numNaves; the check looks only at naves marked "Si".
    estado.comun.puenteGruaNave = {"No", "No", "No"};
    EXPECT_EQ(comprobarBloquesGrua(estado), "") << "no crane, nothing needed";

    estado.comun.puenteGruaNave[1] = "Si";
    // Each file body holds only the DXF end-of-file marker; the message must name pgrua2, the file
    // for the second nave (index 1), until that file exists.
    std::ofstream(carpeta / "pgrua1.dxf") << "0\nEOF\n";
    std::ofstream(carpeta / "pgrua3.dxf") << "0\nEOF\n";
    const auto mensaje = comprobarBloquesGrua(estado);
    EXPECT_NE(mensaje.find("pgrua2"), std::string::npos) << mensaje;
    std::ofstream(carpeta / "pgrua2.dxf") << "0\nEOF\n";
    EXPECT_EQ(comprobarBloquesGrua(estado), "");
}

TEST(PiesPilar, PlacaYPernos) {
    struct Caso {
        double xb, yo, yi, yc, o;
    };
    // o is -1 for the near side and +1 for the far side; yo and yi lie 150 outside and inside the
    // column axis yc.
    const Caso casosTabla[] = {{12000, -150, 150, 0, -1}, {12000, 20150, 19850, 20000, 1}};
    for (const auto& c : casosTabla) {
        Lienzo l;
        dibujarPiePilar(l.estado, c.xb, c.yo, c.yi, c.yc, c.o);
        auto lineas = l.de<acad::Line>("portico");
        ASSERT_EQ(lineas.size(), 4u);
        // A plate 540 long (faces 150 from the axis), 10 thick under the base.
        EXPECT_TRUE(hayLinea({lineas[0]}, {c.xb, c.yo + 120 * c.o}, {c.xb, c.yi - 120 * c.o}));
        EXPECT_NEAR(lineas[0]->Length(), 540, 1e-9);
        EXPECT_TRUE(hayLinea({lineas[1]}, {c.xb + 10, c.yo + 120 * c.o}, {c.xb + 10, c.yi - 120 * c.o}));
        auto pernos = l.de<acad::Polyline>("portico");
        ASSERT_EQ(pernos.size(), 8u);
        acad::Point mn, mx;
        cajaDe(pernos[3], mn, mx);  // rod with hook, side below the axis
        // The hook rod's box depends only on yc, not on o, so both sides give the same figure.
        EXPECT_PRED_FORMAT3(puntoCerca, mn, (acad::Point{12030, c.yc - 140}), 1e-9);
        EXPECT_PRED_FORMAT3(puntoCerca, mx, (acad::Point{12630, c.yc - 40}), 1e-9);
        cajaDe(pernos[5], mn, mx);  // bolt end, side above the axis
        EXPECT_PRED_FORMAT3(puntoCerca, mn, (acad::Point{11940, c.yc + 40}), 1e-9);
        EXPECT_PRED_FORMAT3(puntoCerca, mx, (acad::Point{11980, c.yc + 60}), 1e-9);
        for (const auto& p : pernos) {
            const int n = p->NumberOfVertices();
            // Each bolt outline ends exactly on its first vertex (tolerance 0).
            EXPECT_PRED_FORMAT3(puntoCerca, p->Coordinate(0), p->Coordinate(n - 1), 0);
        }
    }
}

TEST(PiesPilar, LineaDeSueloYCotaDeLuz) {
    Lienzo l;
    EstadoSeccionNave sec;
    const double xb = 69700;
    // Points 6 and 8 put the column faces 160 either side of the axis at y 20000.
    sec.punto(6, {xb, 20000 - 160, 0});
    sec.punto(8, {xb, 20000 + 160, 0});
    dibujarDetallePilarIzquierdo(l.estado, sec, 20000, 25000);
    EXPECT_PRED_FORMAT3(puntoCerca, ap(sec.puntoSueloIzda), (acad::Point{xb - 200, 20000 - 410}), 1e-9);
    sec.punto(6, {xb, 45000 + 160, 0});
    sec.punto(8, {xb, 45000 - 160, 0});
    const size_t antes = static_cast<size_t>(l.ms().Count());
    acotarLuzYDetallePilarDerecho(l.estado, sec, 20000, 25000, 0, 250);
    auto suelo = l.de<acad::Line>("ejes", antes);
    ASSERT_EQ(suelo.size(), 1u);
    // The ground line runs from the left foot's ground point (19590, 410 outside 20000) to 410
    // beyond the far axis at 45000 = 20000 + 25000.
    EXPECT_TRUE(hayLinea(suelo, {xb - 200, 45410}, {xb - 200, 19590}));
    EXPECT_EQ(suelo[0]->Color(), 3);
    EXPECT_EQ(suelo[0]->Linetype(), "Continuous");
    auto luz = l.de<acad::DimAligned>("cotas");
    ASSERT_EQ(luz.size(), 1u);
    EXPECT_NEAR(luz[0]->Measurement(), 25000, 1e-9);
    EXPECT_PRED_FORMAT3(puntoCerca, luz[0]->ExtLine1Point(), (acad::Point{xb - 200, 20000}), 1e-9);
    // The text sits at the span's midpoint, 20000 + 25000 / 2 = 32500.
    EXPECT_PRED_FORMAT3(puntoCerca, luz[0]->TextPosition(), (acad::Point{xb - 200 + 2250, 32500}), 1e-9);
    // Not the last nave: no far foot.
    EXPECT_EQ(l.de<acad::Polyline>("portico", antes).size(), 0u);
    // Passing 1 instead of 0 adds the far foot's eight bolt outlines; the other entities drawn by
    // this second call are not checked.
    acotarLuzYDetallePilarDerecho(l.estado, sec, 20000, 25000, 1, 250);
    EXPECT_EQ(l.de<acad::Polyline>("portico", antes).size(), 8u);
}

}  // namespace
