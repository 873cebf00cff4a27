// Whole runs from the entry to a saved drawing, with the real frame section,
// audited by ezdxf.
#include <gtest/gtest.h>

#include <map>

#include "lienzo_irregular.h"
#include "tests/support/dibujo.h"
#include "zentariko/irregular/entrada.h"

using namespace lienzo;

namespace {

using soporte::guardarYAuditar;

// Drives five outlines through the whole irregular plan drawing and checks the result. Each case
// gets a fresh canvas with its outline drawn, per-nave spans and crane flags, then the plan
// drawing is run. The checks cover the entities it added, counted by layer and kind: edge axes,
// one dimension per outline edge, column hatches and frames. Finally the drawing is saved and
// audited.
TEST(PlantaIrregularCompleta, DibujosGuardadosYAuditados) {
    const struct {
        const char* nombre;
        std::vector<V> contorno;
        std::vector<double> luces;
        std::vector<std::string> gruas;
        int16_t porticos;
        bool libre;
    } casos[] = {
        {"rectangulo una nave", {{0, 0}, {50000, 0}, {50000, 30000}, {0, 30000}}, {30000}, {"No"}, 2, false},
        {"rectangulo dos naves, grua",
         {{0, 0}, {50000, 0}, {50000, 30000}, {0, 30000}},
         {15000, 15000},
         {"Si", "No"},
         2,
         false},
        {"ele dos naves, altura libre",
         {{0, 0}, {50000, 0}, {50000, 15000}, {25000, 15000}, {25000, 30000}, {0, 30000}},
         {15000, 15000},
         {"No", "No"},
         1,
         true},
        {"triangulo", {{0, 0}, {40000, 0}, {20000, 20000}}, {20000}, {"No"}, 3, false},
        {"lado inclinado, tres naves",
         {{0, 0}, {20000, 10000}, {20000, 30000}, {0, 30000}},
         {10000, 10000, 10000},
         {"No", "Si", "No"},
         1,
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        LienzoIrregular l;
        // Used as the first model-space index of the run, so the counts below skip the entities
        // the outline set-up added.
        const size_t desde = l.contorno(c.contorno);
        auto& z = l.estado.zentariko;
        const int n = static_cast<int>(c.luces.size());
        for (int i = 0; i < n; ++i) {
            l.estado.comun.lucesNave[i] = c.luces[i];
            l.estado.comun.puenteGruaNave[i] = c.gruas[i];
        }
        l.estado.comun.numNaves = n;
        z.pendientePorcentaje = 10;
        z.numPorticosIntermedios = c.porticos;
        // Frame gaps fill indices 1 to porticos + 1 with equal shares of the maximum length: two
        // intermediate frames give three gaps, each a third.
        for (int k = 1; k <= c.porticos + 1; ++k) z.distPorticos[k] = z.longitudMaxima / (c.porticos + 1);
        double naves = n, altura = 8000, texto = 250;
        int16_t porticos = c.porticos;
        bool libre = c.libre;
        dibujarPlantaIrregularZentariko(l.estado, naves, altura, porticos, texto, libre);

        std::map<std::pair<std::string, std::string>, int> recuento;
        for (int i = static_cast<int>(desde); i < l.ms().Count(); ++i) {
            auto e = l.ms().Item(i);
            ++recuento[{e->Layer(), e->ObjectName()}];
        }
        // The nave edges: one axis per nave, and the last nave's far edge.
        int bordes = 0;
        // Colour 3 tells edge axes apart from frame axes on the same layer.
        for (auto& e : l.de<acad::Line>("ejes", desde)) bordes += e->Color() == 3;
        EXPECT_GE(bordes, n);
        // The run ends with one dimension per outline edge; no construction line is left.
        auto cotas = l.de<acad::DimAligned>("cotas", desde);
        const size_t m = c.contorno.size();
        ASSERT_GE(cotas.size(), m);
        for (size_t i = 0; i < m; ++i) {
            // The last m dimensions are matched in order to the edges. Dimension i runs from
            // vertex i to vertex i + 1, wrapping at the end: in the triangle, dimension 2 goes
            // from (20000, 20000) back to (0, 0).
            const auto& d = cotas[cotas.size() - m + i];
            const auto& p = c.contorno[i];
            const auto& q = c.contorno[(i + 1) % m];
            EXPECT_TRUE(mismoPunto(d->ExtLine1Point(), {p.x, p.y}) &&
                        mismoPunto(d->ExtLine2Point(), {q.x, q.y}))
                << i;
        }
        EXPECT_EQ((recuento[{"0", "AcDbRay"}]), 0);
        EXPECT_GT((recuento[{"pilares", "AcDbHatch"}]), 0);
        // Every column hatch has its own outline polyline on "pilares", so the two counts must
        // match.
        EXPECT_EQ((recuento[{"pilares", "AcDbHatch"}]), (recuento[{"pilares", "AcDb2dPolyline"}]));
        EXPECT_GT((recuento[{"portico", "AcDbLine"}]), 0);
        if (c.libre) {
            // With free interior height, the computed frame height must exceed the 8000 passed in.
            EXPECT_GT(z.alturaPorticoCalculada, 8000);
        }
        // An empty string from the save-and-audit helper is the passing result.
        EXPECT_EQ(guardarYAuditar(*l.doc, "zentariko_irregular"), "");
    }
}

}  // namespace
