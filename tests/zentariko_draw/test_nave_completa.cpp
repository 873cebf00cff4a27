// Whole runs from the plan's entry to a saved drawing, audited by ezdxf,
// with the entities of every layer and kind counted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/support/dibujo.h"
#include "tests/zentariko_draw/lienzo_nave.h"
#include "zentariko/regular/entrada.h"

using namespace lienzo;

namespace {

using Recuento = std::map<std::pair<std::string, std::string>, int>;

Recuento contar(Lienzo& l) {
    Recuento r;
    for (const auto& e : l.ms()) ++r[{e->Layer(), e->ObjectName()}];
    return r;
}

struct Obra : Lienzo {
    double numNaves, altura = 10000, texto = 250;
    int16_t porticos = 2;
    bool libre = false;

    Obra(std::vector<double> luces, std::vector<std::string> gruas, double longitud = 50000, int pilares = 5)
        : numNaves(static_cast<double>(luces.size())) {
        acad::registry::Register("Autocad.Application.16", app);
        auto& c = estado.comun;
        auto& z = estado.zentariko;
        c.numNaves = numNaves;
        c.alturaTexto = texto;
        z.pendientePorcentaje = 10;
        z.longitudMaxima = longitud;
        for (size_t i = 0; i < luces.size(); ++i) {
            c.lucesNave[i] = luces[i];
            c.puenteGruaNave[i] = gruas[i];
            z.longitudesNavePortico[i] = longitud;
            z.desplazamientosNavePortico[i] = 0;
            for (int s = 0; s < 2; ++s) {
                z.numPilaresFachadaNave[s][i] = pilares;
                for (int j = 1; j <= pilares + 1; ++j) z.huecosFachada[s][i][j] = luces[i] / (pilares + 1);
            }
        }
        for (int k = 1; k <= porticos + 1; ++k) z.distPorticos[k] = longitud / (porticos + 1);
        z.numPorticosIntermedios = porticos;
    }
    ~Obra() { acad::registry::Unregister("Autocad.Application.16"); }

    void dibujar() { dibujarPlantaRegularZentariko(estado, numNaves, altura, porticos, texto, libre); }

    // Saves the drawing and audits it; empty when the audit passed.
    std::string guardarYAuditar(const std::string& nombre) { return soporte::guardarYAuditar(*doc, nombre); }
};

// Entities of one kind on one layer. The hatch boundaries stay on whatever
// layer is current, so they are not among those on "pilares".
int contarEn(const Recuento& r, const std::string& capa, const std::string& tipo) {
    auto it = r.find({capa, tipo});
    return it == r.end() ? 0 : it->second;
}

TEST(NaveCompleta, EdificioPorDefecto) {
    Obra o({30000}, {"No"});
    o.dibujar();
    const auto r = contar(o);
    // Plan: 2 axes and 4 frame axes; section: ground line.
    EXPECT_EQ(contarEn(r, "ejes", "AcDbLine"), 7);
    // 4 frames × 2 columns + 2 facades × 5 columns, each outline filled.
    EXPECT_EQ(contarEn(r, "pilares", "AcDb2dPolyline"), 18);
    EXPECT_EQ(contarEn(r, "pilares", "AcDbHatch"), 18);
    // Plan rafter lines 8, tapered near half 33, tapered far half 28, two
    // feet of 4 lines and 8 bolt outlines each.
    EXPECT_EQ(contarEn(r, "portico", "AcDbLine"), 77);
    EXPECT_EQ(contarEn(r, "portico", "AcDb2dPolyline"), 16);
    // Plan: span, 2 × 6 facade gaps, overall length, 2 × 3 frame gaps;
    // section: frame height, span; the rise as a rotated dimension.
    EXPECT_EQ(contarEn(r, "cotas", "AcDbAlignedDimension"), 22);
    EXPECT_EQ(contarEn(r, "cotas", "AcDbRotatedDimension"), 1);
    // Two eave gutters of 5 lines, two sheets of 3; the ridge cap's 2 arcs.
    EXPECT_EQ(contarEn(r, "cubierta", "AcDbLine"), 16);
    EXPECT_EQ(contarEn(r, "cubierta", "AcDb2dPolyline"), 2);
    // Purlin depth 300 (10 m): per slope the eave purlin, the lowest field
    // purlin, the ridge purlin and 9 between (14367.5 mm apart / 1500).
    EXPECT_EQ(contarEn(r, "correas", "AcDb2dPolyline"), 24);
    EXPECT_EQ(contarEn(r, "correas", "AcDbLine"), 24);
    EXPECT_EQ(contarEn(r, "grua", "AcDbBlockReference"), 0);
    EXPECT_EQ(o.guardarYAuditar("zentariko_defecto"), "");
}

TEST(NaveCompleta, TresNavesConGruaEnMedioYPilaresRectos) {
    Obra o({20000, 20000, 20000}, {"No", "Si", "No"});
    o.altura = 7000;
    o.estado.zentariko.pilaresExterioresRectos = true;
    o.dibujar();
    const auto r = contar(o);
    // 4 column-line axes, 12 frame axes, 3 ground lines.
    EXPECT_EQ(contarEn(r, "ejes", "AcDbLine"), 19);
    // Shared lines drawn once (by the nave beyond): 16 columns, 30 facade.
    EXPECT_EQ(contarEn(r, "pilares", "AcDb2dPolyline"), 46);
    EXPECT_EQ(contarEn(r, "pilares", "AcDbHatch"), 46);
    // Straight halves 30+23, 28+23, 28+25; two brackets of 5 lines; plan
    // rafters 24; four feet of 4 lines.
    EXPECT_EQ(contarEn(r, "portico", "AcDbLine"), 157 + 10 + 24 + 16);
    EXPECT_EQ(contarEn(r, "portico", "AcDb2dPolyline"), 32);
    // 3 × 13 span and facade dimensions, overall length, 2 frame chains of 3,
    // frame height, 3 span dimensions; one rise.
    EXPECT_EQ(contarEn(r, "cotas", "AcDbAlignedDimension"), 39 + 1 + 6 + 1 + 3);
    EXPECT_EQ(contarEn(r, "cotas", "AcDbRotatedDimension"), 1);
    // Eave slopes 8 lines, valley slopes 6; three ridge caps.
    EXPECT_EQ(contarEn(r, "cubierta", "AcDbLine"), 8 + 6 + 6 + 6 + 6 + 8);
    EXPECT_EQ(contarEn(r, "cubierta", "AcDb2dPolyline"), 6);
    EXPECT_EQ(contarEn(r, "correas", "AcDb2dPolyline"), contarEn(r, "correas", "AcDbLine"));
    // Crane of the middle nave: two runway beams, three blocks, four girder lines.
    EXPECT_EQ(contarEn(r, "grua", "AcDb2dPolyline"), 2);
    EXPECT_EQ(contarEn(r, "grua", "AcDbBlockReference"), 3);
    EXPECT_EQ(contarEn(r, "grua", "AcDbLine"), 4);
    EXPECT_EQ(o.guardarYAuditar("zentariko_tres_naves"), "");
}

// The ridge cap joins the two sheets with arcs bowing away from the building.
TEST(NaveCompleta, Cumbrera) {
    Obra o({20000}, {"No"});
    o.altura = 7000;
    o.dibujar();
    auto caps = o.de<acad::Polyline>("cubierta");
    ASSERT_EQ(caps.size(), 2u);
    for (const auto& c : caps) {
        ASSERT_EQ(c->NumberOfVertices(), 2);
        EXPECT_DOUBLE_EQ(c->GetBulge(0), -0.05);
    }
    // Same columns at both sides: the lower arc joins two points at the same
    // x, 40 apart, around the ridge axis.
    EXPECT_NEAR(caps[0]->Coordinate(0).x, caps[0]->Coordinate(1).x, 1e-6);
    EXPECT_NEAR(caps[0]->Coordinate(1).y - caps[0]->Coordinate(0).y, 40, 1e-6);
    EXPECT_NEAR(caps[0]->Coordinate(0).y, 9980, 1e-6);
}

// A flat roof has no frame section: refused before anything is drawn.
TEST(NaveCompleta, PendienteCeroNoDibujaNada) {
    Obra o({20000, 25000}, {"No", "No"});
    o.estado.zentariko.pendientePorcentaje = 0;
    EXPECT_THROW(o.dibujar(), acad::Error);
    EXPECT_EQ(o.ms().Count(), 0);
}

}  // namespace
