// Section rows and column rules of one nave of the regular ZENTARIKO plan.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "zentariko/regular/nave.h"

namespace {

using Fila = SeccionesPortico;

// Rows of the section table used below, as the table holds them.
constexpr Fila k20_7{250, 750, 6, 200, 10, 600, 400, 5, 200, 10, 400, 400, 5, 140, 8};
constexpr Fila k20_8{250, 750, 6, 200, 10, 750, 500, 6, 200, 8, 500, 500, 5, 140, 8};
constexpr Fila k30_8{250, 1000, 8, 240, 12, 1000, 750, 8, 200, 8, 750, 750, 8, 180, 8};
constexpr Fila k30_10{300, 950, 8, 325, 12, 875, 625, 7, 325, 12, 625, 625, 6, 200, 10};
constexpr Fila k24_10{250, 1000, 8, 325, 12, 875, 625, 7, 200, 10, 625, 625, 6, 200, 8};
constexpr Fila k40_10{300, 1200, 12, 325, 12, 1250, 750, 10, 325, 12, 750, 750, 7, 250, 10};

Fila conColumna(Fila f, int base, int rodilla) {
    f[0] = base;
    f[1] = rodilla;
    return f;
}

struct CasoSecciones {
    std::string nombre;
    NaveZentariko nave;
    Fila nave_, izda, dcha;
    ReglasColumnas reglas;
};
// Test output names the case, not its bytes.
void PrintTo(const CasoSecciones& c, std::ostream* os) { *os << c.nombre; }

NaveZentariko nave(double luz, double altura, int16_t primera, int16_t ultima, std::string grua = "No") {
    NaveZentariko n;
    n.luzNave = luz;
    n.alturaPortico = altura;
    n.esPrimera = primera;
    n.esUltima = ultima;
    n.puenteGrua = std::move(grua);
    n.puenteGruaIzda = primera ? "0" : "No";
    n.puenteGruaDcha = ultima ? "0" : "No";
    return n;
}

std::vector<CasoSecciones> casos() {
    std::vector<CasoSecciones> v;
    // Single nave: both outer columns tapered, every row the nave's own.
    v.push_back({"unica_sin_grua", nave(30000, 10000, 1, 1), k30_10, k30_10, k30_10, {0, 0, 0, 0}});
    // A crane straightens both columns at the crane depth of the span class.
    const struct {
        const char* nombre;
        double luz;
        Fila fila;
        int profundidadGrua;
    } gruas[] = {
        {"unica_grua_30m", 30000, k30_10, 625},
        {"unica_grua_25m", 25000, k24_10, 500},
        {"unica_grua_40m", 40000, k40_10, 750},
    };
    for (const auto& g : gruas) {
        const Fila recta = conColumna(g.fila, g.profundidadGrua, g.profundidadGrua);
        v.push_back({g.nombre, nave(g.luz, 10000, 1, 1, "Si"), recta, recta, recta, {1, 1, 0, 0}});
    }
    // Straight outer columns by choice: the mean of base and knee.
    {
        auto n = nave(30000, 10000, 1, 1);
        n.pilaresExterioresRectos = true;
        v.push_back({"unica_rectos",
                     n,
                     k30_10,
                     conColumna(k30_10, 625, 625),
                     conColumna(k30_10, 625, 625),
                     {1, 1, 0, 0}});
    }
    // 20 m then 30 m, 8 m high: the shared line takes the 30 m row, straight.
    {
        auto n = nave(20000, 8000, 1, 0);
        n.luzDcha = 30000;
        v.push_back({"primera_de_dos", n, k20_8, k20_8, conColumna(k30_8, 625, 625), {0, 1, 0, 1}});
    }
    {
        auto n = nave(30000, 8000, 0, 1);
        n.luzIzda = 20000;
        v.push_back({"segunda_de_dos", n, k30_8, conColumna(k30_8, 625, 625), k30_8, {1, 0, 1, 0}});
    }
    // Crane only in the 30 m nave: the shared column takes that span's crane depth.
    {
        auto n = nave(20000, 8000, 1, 0);
        n.luzDcha = 30000;
        n.puenteGruaDcha = "Si";
        v.push_back({"primera_vecina_con_grua", n, k20_8, k20_8, conColumna(k30_8, 625, 625), {0, 1, 0, 1}});
    }
    {
        auto n = nave(30000, 8000, 0, 1, "Si");
        n.luzIzda = 20000;
        v.push_back({"segunda_con_grua",
                     n,
                     conColumna(k30_8, 625, 625),
                     conColumna(k30_8, 625, 625),
                     conColumna(k30_8, 625, 625),
                     {1, 1, 1, 0}});
    }
    // A middle nave between narrower ones keeps its own rows, straightened.
    {
        auto n = nave(30000, 8000, 0, 0);
        n.luzIzda = 30000;
        n.luzDcha = 20000;
        v.push_back(
            {"intermedia", n, k30_8, conColumna(k30_8, 625, 625), conColumna(k30_8, 625, 625), {1, 1, 1, 1}});
    }
    // Free height ticked: rows by the typed 7.4 m (class 7), not the computed 8.1 m.
    {
        auto n = nave(20000, 7400, 1, 1);
        n.alturaLibreInterior = true;
        n.alturaPorticoCalculada = 8100;
        v.push_back({"altura_libre_usa_tecleada", n, k20_7, k20_7, k20_7, {0, 0, 0, 0}});
    }
    return v;
}

class SeccionesNave : public ::testing::TestWithParam<CasoSecciones> {};

TEST_P(SeccionesNave, FilasYReglas) {
    const auto& c = GetParam();
    EstadoPrograma estado;
    const auto reglas = elegirSeccionesNave(estado, c.nave);
    EXPECT_EQ(estado.zentariko.seccionNave, c.nave_);
    EXPECT_EQ(estado.zentariko.seccionIzda, c.izda);
    EXPECT_EQ(estado.zentariko.seccionDcha, c.dcha);
    EXPECT_EQ(reglas.rectoIzda, c.reglas.rectoIzda);
    EXPECT_EQ(reglas.rectoDcha, c.reglas.rectoDcha);
    EXPECT_EQ(reglas.hayNaveIzda, c.reglas.hayNaveIzda);
    EXPECT_EQ(reglas.hayNaveDcha, c.reglas.hayNaveDcha);
}

INSTANTIATE_TEST_SUITE_P(Casos, SeccionesNave, ::testing::ValuesIn(casos()),
                         [](const auto& info) { return info.param.nombre; });

// Neighbour fields are not read on a side without a neighbour, whatever they hold.
TEST(SeccionesNaveVecinas, LadoSinVecinaNoSeLee) {
    EstadoPrograma a, b;
    auto n = nave(20000, 8000, 1, 1);
    elegirSeccionesNave(a, n);
    n.luzIzda = n.luzDcha = 50000;
    n.puenteGruaIzda = n.puenteGruaDcha = "Si";
    elegirSeccionesNave(b, n);
    EXPECT_EQ(a.zentariko.seccionIzda, b.zentariko.seccionIzda);
    EXPECT_EQ(a.zentariko.seccionDcha, b.zentariko.seccionDcha);
}

}  // namespace
