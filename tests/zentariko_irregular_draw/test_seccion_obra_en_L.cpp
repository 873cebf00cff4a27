// The L-shaped plot with a crane in the first nave and straight outer
// columns, from the entry to the saved drawing: entities by layer and kind.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/zentariko_irregular_draw/lienzo_seccion.h"
#include "zentariko/irregular/entrada.h"

using namespace seccion_prueba;

namespace {

TEST(ObraIrregular, ParcelaEnLConGruaYPilaresRectos) {
    // 60 m by 45 m; the upper 20 m cover only the first 30 m along X.
    LienzoSeccion l({{0, 0}, {60000, 0}, {60000, 25000}, {30000, 25000}, {30000, 45000}, {0, 45000}});
    l.estado.contorno.verticesContorno = {{0, 0},         {60000, 0},     {60000, 25000},
                                          {30000, 25000}, {30000, 45000}, {0, 45000}};
    l.estado.contorno.anchoContorno = 45000;
    // The ZENTARIKO set-up attaches its second document reference anew.
    acad::registry::Register("Autocad.Application.16", l.app);
    struct Baja {
        ~Baja() { acad::registry::Unregister("Autocad.Application.16"); }
    } baja;
    auto& c = l.estado.comun;
    auto& z = l.estado.zentariko;
    c.numNaves = 2;
    c.lucesNave[0] = 25000;
    c.puenteGruaNave[0] = "Si";
    c.lucesNave[1] = 20000;
    c.puenteGruaNave[1] = "No";
    z.pendientePorcentaje = 10;
    z.pilaresExterioresRectos = true;
    z.numPorticosIntermedios = 2;
    for (int k = 1; k <= 3; ++k) z.distPorticos[k] = 20000;
    double naves = 2, altura = 10000, texto = 250;
    int16_t porticos = 2;
    bool libre = false;
    dibujarPlantaIrregularZentariko(l.estado, naves, altura, porticos, texto, libre);

    std::map<std::pair<std::string, std::string>, int> recuento;
    for (size_t i = l.trasContorno; i < l.cuenta(); ++i) {
        auto e = l.ms().Item(static_cast<int>(i));
        ++recuento[{e->Layer(), e->ObjectName()}];
    }
    const std::map<std::pair<std::string, std::string>, int> esperado = {
        // The crane of the first nave: two runway beams, three blocks, four
        // girder lines.
        {{"grua", "AcDb2dPolyline"}, 2},
        {{"grua", "AcDbBlockReference"}, 3},
        {{"grua", "AcDbLine"}, 4},
        // Eave details and bands (8 a slope), valley halves and bands (6 a
        // slope), two ridge caps a nave.
        {{"cubierta", "AcDbLine"}, 28},
        {{"cubierta", "AcDb2dPolyline"}, 4},
        // 36 purlin sections; both eave purlins lie beyond the outline and
        // the second nave's purlins stop at the notch: 34 plan lines.
        {{"correas", "AcDb2dPolyline"}, 36},
        {{"correas", "AcDbLine"}, 34},
        // The near haunch-end plates' joining lines; the columns' hatch
        // boundaries stay on the current layer.
        {{"0", "AcDbLine"}, 4},
        {{"0", "AcDb2dPolyline"}, 36},
        // Six outline edges, two spans, the overall length, both frame
        // chains, the eave height and two section spans; the rise.
        {{"cotas", "AcDbAlignedDimension"}, 18},
        {{"cotas", "AcDbRotatedDimension"}, 1},
        {{"ejes", "AcDbLine"}, 18},
        {{"pilares", "AcDb2dPolyline"}, 36},
        {{"pilares", "AcDbHatch"}, 36},
        // Three column feet of eight shapes.
        {{"portico", "AcDb2dPolyline"}, 24},
        {{"portico", "AcDbLine"}, 136},
    };
    EXPECT_EQ(recuento, esperado);
    EXPECT_EQ(l.guardarYAuditar("obra_en_L"), "");
}

}  // namespace
