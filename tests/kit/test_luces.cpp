// Spans of the irregular plans' nave dialogs against the outline's width.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kit/luces.h"

namespace {

TEST(LucesContorno, RestoRedondeadoAlPar) {
    EXPECT_EQ(restoAnchoContorno(30000, 10000), 20000);
    EXPECT_EQ(restoAnchoContorno(30000.5, 10000), 20000);  // a half to the even neighbour
    EXPECT_EQ(restoAnchoContorno(30001.5, 10000), 20002);
    EXPECT_EQ(restoAnchoContorno(30000, 30000.4), 0);
}

TEST(LucesContorno, LuzAceptadaORechazada) {
    struct Caso {
        const char* nombre;
        double luz;
        int numero, naves;
        double ancho, suma;
        std::string mensaje;
    };
    const std::string demasiado =
        "La luz es demasiado grande: quedan 20000 mm y cada una de las naves que faltan necesita al menos 1 "
        "mm";
    const Caso casos[] = {
        {"cero", 0, 1, 3, 30000, 0, "La luz de la nave debe ser mayor que 0"},
        {"negativa", -5, 1, 3, 30000, 0, "La luz de la nave debe ser mayor que 0"},
        {"no_es_numero", NAN, 1, 3, 30000, 0, "La luz de la nave debe ser mayor que 0"},
        {"cabe", 10000, 2, 3, 30000, 10000, ""},
        {"deja_justo_1_mm", 19999, 2, 3, 30000, 10000, ""},
        {"no_deja_nada", 20000, 2, 3, 30000, 10000, demasiado},
        // The last nave takes what is left, whatever it is: the box shows it.
        {"ultima", 25000, 3, 3, 30000, 10000, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(comprobarLuzNave(c.luz, c.numero, c.naves, c.ancho, c.suma), c.mensaje) << c.nombre;
}

}  // namespace
