// Crane items, column feet, ground lines and span dimensions of the
// irregular frame section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "tests/zentariko_irregular_draw/lienzo_seccion.h"
#include "zentariko/irregular/entrada.h"

using namespace seccion_prueba;

namespace {

// A nave of span 20000 with a crane: both columns straight and 400 deep.
TEST(GruaIrregular, NaveConGrua) {
    LienzoSeccion l;
    l.estado.zentariko.seccionNave = l.estado.zentariko.seccionIzda = l.estado.zentariko.seccionDcha =
        fila(400, 400, 10);
    auto sec = iniciarSeccionIrregular(l.estado, {1, 1, 0, 0});
    auto nave = naveEjemplo();
    nave.puenteGrua = "Si";
    const double y0 = 2000;

    // Near half: the crane items come before the slope's purlins.
    dibujarSeccionIzquierdaIrregular(l.estado, nave, sec);
    const Punto gN = sec.puntoGrua;
    const double y22N = sec.punto(22).y;
    EXPECT_PRED_FORMAT3(puntoCerca, gN, (Punto{sec.punto(15).x, y0 + 210, 0}), 1e-9);
    int primeraGrua = -1, primeraCorrea = -1;
    for (int i = static_cast<int>(l.trasContorno); i < l.ms().Count(); ++i) {
        const auto& capa = l.ms().Item(i)->Layer();
        if (capa == "grua" && primeraGrua < 0) primeraGrua = i;
        if (capa == "correas" && primeraCorrea < 0) primeraCorrea = i;
    }
    ASSERT_GE(primeraGrua, 0);
    EXPECT_LT(primeraGrua, primeraCorrea);

    const size_t mitad = l.cuenta();
    dibujarSeccionDerechaIrregular(l.estado, nave, sec);
    const Punto gF = sec.puntoGrua;
    const double y22F = sec.punto(22).y;
    EXPECT_PRED_FORMAT3(puntoCerca, gF, (Punto{gN.x, y0 + 20000 - 210, 0}), 1e-9);

    const Punto aN{gN.x + 1500, gN.y + 350, 0}, aF{gF.x + 1500, gF.y - 350, 0};

    // Brackets: four lines from the crane point to the column's outer flange
    // and the bracket's end line, on each side.
    auto portico = l.de<acad::Line>("portico");
    for (double d : {0.0, 15.0, 285.0, 300.0}) {
        EXPECT_TRUE(hayLinea(portico, {aN.x + d, aN.y, 0}, {aN.x + d, y22N, 0})) << d;
        EXPECT_TRUE(hayLinea(portico, {aF.x + d, aF.y, 0}, {aF.x + d, y22F, 0})) << d;
    }
    EXPECT_TRUE(hayLinea(portico, aN, {aN.x + 300, aN.y, 0}));
    EXPECT_TRUE(hayLinea(portico, aF, {aF.x + 300, aF.y, 0}));

    // Runway beams centred 145 above and 175 towards their column.
    auto vigas = l.de<acad::Polyline>("grua");
    ASSERT_EQ(vigas.size(), 2u);
    const Punto centros[] = {{aN.x - 145, aN.y - 175, 0}, {aF.x - 145, aF.y + 175, 0}};
    for (int i = 0; i < 2; ++i) {
        acad::Point mn, mx;
        ASSERT_TRUE(vigas[i]->GetBoundingBox(mn, mx));
        EXPECT_PRED_FORMAT3(puntoCerca, (Punto{(mn.x + mx.x) / 2, (mn.y + mx.y) / 2, 0}), centros[i], 1e-6);
    }

    // The three blocks; the third at 0.7 of the span from the near axis.
    auto bloques = l.de<acad::BlockReference>("grua");
    ASSERT_EQ(bloques.size(), 3u);
    const Punto f{aF.x - 609.41, y0 + 14000, 0};
    const Punto insercion[] = {
        {aN.x - 177, aN.y - 304, 0}, {aF.x - 177, aF.y - 3110, 0}, {f.x + 658, y0 + 13219, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_PRED_FORMAT3(puntoCerca, P(bloques[i]->InsertionPoint()), insercion[i], 1e-6) << i;
        EXPECT_EQ(bloques[i]->Rotation(), 0.0);
        EXPECT_EQ(bloques[i]->XScaleFactor(), 1.0);
    }
    EXPECT_NE(bloques[0]->Name(), bloques[1]->Name());

    // The bridge girder: lower joining line; upper one broken 398 before the
    // block, its copy 30 deeper unbroken.
    auto grua = l.de<acad::Line>("grua", mitad);
    ASSERT_EQ(grua.size(), 4u);
    const Punto eN{aN.x - 609.41, aN.y + 125.26, 0}, e{aF.x - 609.41, aF.y - 137.36, 0};
    EXPECT_TRUE(hayLinea(grua, {aF.x - 177, aF.y - 966.11, 0}, {aN.x - 177, aN.y + 954.02, 0}));
    EXPECT_TRUE(hayLinea(grua, {e.x + 30, e.y, 0}, {eN.x + 30, eN.y, 0}));
    EXPECT_TRUE(hayLinea(grua, e, f));
    EXPECT_TRUE(hayLinea(grua, eN, {f.x, y0 + 13602, 0}));
}

TEST(GruaIrregular, SinGruaNiUnElemento) {
    LienzoSeccion l;
    l.estado.zentariko.seccionNave = l.estado.zentariko.seccionIzda = l.estado.zentariko.seccionDcha =
        fila(500, 500, 10);
    for (const char* grua : {"No", "si", "0"}) {
        auto nave = naveEjemplo();
        nave.puenteGrua = grua;
        dibujarSeccionPorticoIrregular(l.estado, nave, {1, 1, 0, 0});
    }
    EXPECT_TRUE(l.de<acad::Entity>("grua").empty());
}

// The program's folder, copied without the crane block NOMBRE or with that
// block's drawing spoilt, for one test.
struct CarpetaBloques {
    std::string anterior = acad::ResourceFolder();
    std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("bloques_irregular_" + std::to_string(::getpid()));
    CarpetaBloques(const std::string& nombre, bool estropeado) {
        std::filesystem::create_directories(carpeta);
        for (const auto& f : std::filesystem::directory_iterator(anterior))
            if (f.path().filename() != nombre) std::filesystem::copy(f.path(), carpeta / f.path().filename());
        if (estropeado) std::ofstream(carpeta / nombre) << "esto no es un dibujo\n";
        acad::SetResourceFolder(carpeta.string());
    }
    ~CarpetaBloques() {
        acad::SetResourceFolder(anterior);
        std::filesystem::remove_all(carpeta);
    }
};

// Two naves of 10000 on the usual outline, a crane in the second.
void dibujarConGrua(LienzoSeccion& l) {
    l.estado.contorno.verticesContorno = {{1000, 2000}, {61000, 2000}, {61000, 22000}, {1000, 22000}};
    auto& c = l.estado.comun;
    c.numNaves = 2;
    c.lucesNave = {10000, 10000};
    c.puenteGruaNave = {"No", "Si"};
    l.estado.zentariko.pendientePorcentaje = 10;
    l.estado.zentariko.distPorticos[1] = 60000;
    acad::registry::Register("Autocad.Application.16", l.app);
    struct Baja {
        ~Baja() { acad::registry::Unregister("Autocad.Application.16"); }
    } baja;
    double naves = 2, altura = 8000, texto = 250;
    int16_t porticos = 0;
    bool libre = false;
    dibujarPlantaIrregularZentariko(l.estado, naves, altura, porticos, texto, libre);
}

// A missing crane block: the entry refuses before anything is drawn, naming
// the block.
TEST(GruaIrregular, BloqueQueFaltaNoDibujaNada) {
    CarpetaBloques carpeta("pgrua2.dxf", false);
    LienzoSeccion l;
    const size_t capas = l.doc->Layers().Count();
    try {
        dibujarConGrua(l);
        ADD_FAILURE() << "drawn without the block";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("pgrua2"), std::string::npos) << e.what();
    }
    EXPECT_EQ(l.cuenta(), l.trasContorno);
    EXPECT_EQ(l.doc->Layers().Count(), capas);
}

// A block that is there but cannot be read fails halfway, as the host's
// error, with its reason; what was drawn before it stays (the first nave
// whole, the second up to its far crane side).
TEST(GruaIrregular, BloqueIlegibleFallaAMitadYConservaLoDibujado) {
    CarpetaBloques carpeta("pgrua3.dxf", true);
    LienzoSeccion l;
    try {
        dibujarConGrua(l);
        ADD_FAILURE() << "drawn with a spoilt block";
    } catch (const acad::Error& e) {
        EXPECT_NE(std::string(e.what()).find("pgrua3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(l.de<acad::BlockReference>("grua").size(), 2u);
    EXPECT_EQ(l.de<acad::Polyline>("cubierta").size(), 2u);
    EXPECT_GT(l.de<acad::Line>("portico").size(), 100u);
}

// Stage 1 and the section, nave by nave, as the nave drawing runs them.
void dibujarSecciones(LienzoSeccion& l, const std::vector<double>& luces,
                      const std::vector<std::string>& gruas) {
    double y = 0;
    const int n = static_cast<int>(luces.size());
    for (int i = 0; i < n; ++i) {
        NaveZentariko nave = naveEjemplo(luces[i], y, i == 0, i == n - 1);
        nave.alturaTexto = 100;
        nave.puenteGrua = gruas[i];
        if (i > 0) nave.luzIzda = luces[i - 1], nave.puenteGruaIzda = gruas[i - 1];
        if (i < n - 1) nave.luzDcha = luces[i + 1], nave.puenteGruaDcha = gruas[i + 1];
        const auto reglas = elegirSeccionesNave(l.estado, nave);
        dibujarSeccionPorticoIrregular(l.estado, nave, reglas);
        y += luces[i];
    }
}

// One nave and three (the middle one with a crane): one ground line and one
// span dimension a nave; a near foot a nave and a far foot for the last.
TEST(PiesIrregular, SueloCotasYPiesDeUnaYTresNaves) {
    struct Caso {
        std::vector<double> luces;
        std::vector<std::string> gruas;
    };
    const Caso casos[] = {{{20000}, {"No"}}, {{20000, 15000, 25000}, {"No", "Si", "No"}}};
    for (const auto& c : casos) {
        double total = 0;
        for (double luz : c.luces) total += luz;
        LienzoSeccion l(rectangulo(total));
        dibujarSecciones(l, c.luces, c.gruas);
        const double X0 = 1000 + 60000 + 50 * 100, XG = X0 + 8000;

        auto suelos = l.de<acad::Line>("ejes");
        auto cotas = l.de<acad::DimAligned>("cotas");
        std::vector<std::shared_ptr<acad::DimAligned>> luces;
        for (const auto& d : cotas)
            if (cerca(d->ExtLine1Point().x, XG, 1e-9) && cerca(d->ExtLine2Point().x, XG, 1e-9))
                luces.push_back(d);
        ASSERT_EQ(suelos.size(), c.luces.size());
        ASSERT_EQ(luces.size(), c.luces.size());
        double y0 = 2000;
        std::set<long> ejesPies;
        for (size_t i = 0; i < c.luces.size(); ++i) {
            const double y1 = y0 + c.luces[i];
            EXPECT_EQ(suelos[i]->Color(), 3);
            EXPECT_EQ(suelos[i]->Linetype(), "Continuous");
            EXPECT_DOUBLE_EQ(suelos[i]->StartPoint().x, XG);
            EXPECT_DOUBLE_EQ(suelos[i]->EndPoint().x, XG);
            // 250 beyond both columns' outer faces.
            EXPECT_GT(suelos[i]->StartPoint().y, y1 + 250);
            EXPECT_LT(suelos[i]->EndPoint().y, y0 - 250);
            EXPECT_NEAR(luces[i]->Measurement(), c.luces[i], 1e-9);
            EXPECT_DOUBLE_EQ(luces[i]->ExtLine1Point().y, y0);
            EXPECT_DOUBLE_EQ(luces[i]->ExtLine2Point().y, y1);
            // Text 9 text heights beyond the ground line, mid-span.
            EXPECT_PRED_FORMAT3(puntoCerca, P(luces[i]->TextPosition()), (Punto{XG + 900, (y0 + y1) / 2, 0}),
                                1e-9);
            ejesPies.insert(std::lround(y0));
            y0 = y1;
        }
        ejesPies.insert(std::lround(y0));

        // Feet: the hooked bars (seven vertices) stand 40 to 140 beside a
        // column axis, one on each side.
        std::multiset<long> ejes;
        for (const auto& p : l.de<acad::Polyline>("portico")) {
            if (p->NumberOfVertices() != 7) continue;
            double ymin = 1e300, ymax = -1e300;
            for (int k = 0; k < 7; ++k) {
                ymin = std::min(ymin, p->Coordinate(k).y);
                ymax = std::max(ymax, p->Coordinate(k).y);
                EXPECT_GE(p->Coordinate(k).x, XG + 200 + 30 - 1e-9);
            }
            EXPECT_NEAR(ymax - ymin, 100, 1e-9);
            ejes.insert(std::lround((ymin + ymax) / 2));
        }
        std::multiset<long> esperados;
        for (long y : ejesPies) {
            // Centre of the bar on the near side (y - 90) and on the far side (y + 90).
            esperados.insert(y - 90);
            esperados.insert(y + 90);
        }
        EXPECT_EQ(ejes, esperados);
        EXPECT_EQ(l.guardarYAuditar("seccion_irregular"), "");
    }
}

}  // namespace
