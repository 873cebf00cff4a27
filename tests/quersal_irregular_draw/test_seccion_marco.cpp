// The irregular nave's transverse section: the regular nave's section,
// entity for entity, placed one module length to the right of the outline
// and measured in Y from its lowest point.
#include <gtest/gtest.h>

#include "lienzo_irregular_quersal.h"

using namespace lienzo_irregular;

namespace {

NaveObra nave(double luz, const char* grua = "No", double toneladas = 10) {
    NaveObra n;
    n.luz = luz;
    n.grua = grua;
    n.toneladas = toneladas;
    n.longitud = 60000;
    return n;
}

// Ten modules of 3000 + 3000: a row of 60000, the outline's X extent.
const std::vector<std::pair<double, double>> kModulos(10, {3000, 3000});

// The section's entities (lines and outlines on the current layer from X0 −
// 300 on), as (object name, geometry), in drawing order.
std::vector<std::pair<std::string, std::vector<double>>> seccion(Lienzo& l, double x0, size_t desde = 0) {
    std::vector<std::pair<std::string, std::vector<double>>> v;
    for (int i = static_cast<int>(desde); i < l.ms().Count(); ++i) {
        const auto& e = l.ms().Item(i);
        if (e->Layer() != "0") continue;
        acad::Point a, b;
        if (!e->GetBoundingBox(a, b) || a.x < x0 - 300) continue;
        v.push_back({e->ObjectName(), geometria(e)});
    }
    return v;
}

double ancho(const std::vector<NaveObra>& naves) {
    double y = 0;
    for (const auto& n : naves) y += n.luz;
    return y;
}

}  // namespace

TEST(SeccionIrregular, RectanguloIgualQueLaPlantaRegularMovida) {
    struct Caso {
        const char* nombre;
        std::vector<NaveObra> naves;
        double altura;
    };
    const std::vector<Caso> casos = {
        {"una nave sin grua", {nave(30000)}, 10000},
        {"una nave con grua", {nave(30000, "Si", 20)}, 10000},
        {"dos naves, grua en la primera", {nave(30000, "Si", 15), nave(25000)}, 8080},
        {"tres naves, grua en la del medio", {nave(20000), nave(36000, "Si", 40), nave(18000)}, 12500},
        {"dos naves con grua", {nave(30000, "Si", 5), nave(30000, "Si", 30)}, 3000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Obra regular(c.naves);
        regular.altura = c.altura;
        regular.modulos(kModulos);
        regular.dibujar();
        const auto esperada = seccion(regular, 70000);

        const double y = ancho(c.naves);
        ObraIrregular irregular({{1000, 500}, {61000, 500}, {61000, 500 + y}, {1000, 500 + y}}, c.naves);
        irregular.altura = c.altura;
        irregular.modulos(kModulos);
        irregular.dibujar();
        const auto real = seccion(irregular, 71000);

        ASSERT_EQ(real.size(), esperada.size());
        ASSERT_FALSE(real.empty());
        for (size_t i = 0; i < real.size(); ++i) {
            ASSERT_EQ(real[i].first, esperada[i].first) << "entity " << i;
            ASSERT_EQ(real[i].second.size(), esperada[i].second.size()) << "entity " << i;
            for (size_t k = 0; k < real[i].second.size(); ++k)
                EXPECT_NEAR(real[i].second[k], esperada[i].second[k] + (k % 2 == 0 ? 1000 : 500), 1e-6)
                    << "entity " << i << " coordinate " << k;
        }
    }
}

TEST(SeccionIrregular, MarcoDelContorno) {
    // Outline X 1000..61000, lowest Y 500, module length 10000, height
    // 10000: the upper chord's top at 71000, the seats up to 70825, the top
    // band between 70718 and 70750, vertical 0 of the first nave at Y 500.
    ObraIrregular o(rectangulo(), {nave(30000)});
    o.modulos(kModulos);
    const size_t desde = o.dibujar();
    const double hn = o.llamadas[0].tamanoPilarInicio / 2.0;
    const auto pl = o.de<acad::Polyline>("0", desde);
    EXPECT_EQ(cuantosContornos(pl, {{71000, 30500 + hn + 75, 0},
                                    {71120, 30500 + hn + 75, 0},
                                    {71120, 500 - hn - 75, 0},
                                    {71000, 500 - hn - 75, 0}}),
              1);
    EXPECT_EQ(cuantosContornos(pl, {{70750, 30500 + hn + 75, 0},
                                    {70718, 30500 + hn + 75, 0},
                                    {70718, 500 - hn - 75, 0},
                                    {70750, 500 - hn - 75, 0}}),
              1);
    EXPECT_EQ(
        cuantosContornos(
            pl, {{71000, 500 - 210, 0}, {71000, 500 + 210, 0}, {70825, 500 + 100, 0}, {70825, 500 - 100, 0}}),
        1);
    const double xt = 71000 + kAlturaPlacaCumbrera;
    EXPECT_EQ(
        cuantosContornos(pl, {{71140, 560, 0}, {xt - 100, 560, 0}, {xt - 100, 440, 0}, {71140, 440, 0}}), 1);
    // The battened near column: faces from the column top to the floor.
    const auto lineas = o.de<acad::Line>("0", desde);
    EXPECT_EQ(cuantasLineas(lineas, {xt, 500 + hn, 0}, {xt + 10000, 500 + hn, 0}), 1);
    EXPECT_EQ(cuantasLineas(lineas, {xt, 30500 + hn, 0}, {xt + 10000, 30500 + hn, 0}), 1);
}

TEST(SeccionIrregular, LongitudTotalSobrescritaConLaExtensionDelContorno) {
    // Whatever row length the caller passes, the section lies at xMaxContorno
    // + the module length and the caller's variable holds the X extent.
    std::vector<std::pair<std::string, std::vector<double>>> primera;
    for (double pasada : {60000.0, 12345.0, 0.0}) {
        SCOPED_TRACE(pasada);
        ObraIrregular o(rectangulo(), {nave(30000)});
        o.modulos(kModulos);
        NaveQuersal a = o.argumentos(0, 0);
        a.longitudTotal = pasada;
        dibujarNaveIrregularQuersal(o.estado, a);
        EXPECT_EQ(a.longitudTotal, 60000);
        const auto s = seccion(o, 71000);
        if (primera.empty())
            primera = s;
        else
            EXPECT_EQ(s, primera);

        // The spelled-out form writes its by-reference argument likewise.
        double longitud = pasada;
        dibujarNaveIrregularQuersal(
            o.estado, a.numModulos, a.longitudModulo, a.luzNave, a.alturaNave, a.alturaTexto, a.cargaNieve,
            a.origenYNave, a.esUltimaNave, a.esPrimeraNave, a.claseGruaInicio, a.claseGruaFin,
            a.tamanoPilarInicio, a.tamanoPilarFin, a.orientacion, a.desplazamientoNave,
            a.desplazamientoNaveAnterior, longitud, a.longitudNave, a.longitudNaveAnterior);
        EXPECT_EQ(longitud, 60000);
    }
}

TEST(SeccionIrregular, NoDependeDeLaFormaDelContorno) {
    // A U and a rectangle of the same extents draw the same section: the
    // girder and the columns are whole even over the notch.
    const std::vector<NaveObra> naves = {nave(20000), nave(20000, "Si", 10)};
    ObraIrregular u(enU(), naves);
    u.modulos(kModulos);
    u.dibujar();
    ObraIrregular r({{0, 0}, {60000, 0}, {60000, 40000}, {0, 40000}}, naves);
    r.modulos(kModulos);
    r.dibujar();
    const auto su = seccion(u, 70000), sr = seccion(r, 70000);
    EXPECT_FALSE(su.empty());
    EXPECT_EQ(su, sr);
}
