/*
 * Checks calcularAlturaLibrePortico against a table of frames: span, height, roof slope, crane
 * flags, whether it is the first bay, and straight or variable columns. Each frame has its
 * expected free height. The helper calcular fills in the placement arguments with defaults, so the
 * tests can show several things. The result does not change with where the frame is built, nor
 * with arguments the routine does not read. The section rows it chose stay in estado.zentariko. A
 * flat or falling roof throws without leaving anything drawn.
 */
#include <gtest/gtest.h>

#include "kit/alturalibre.h"
#include "kit/tablas.h"
#include "tests/support/dibujo.h"

namespace {

struct CasoAltura {
    const char* nombre;
    double luz, altura, pendiente;
    const char* grua;
    const char* gruaIzda;
    int16_t esPrimera;
    bool rectos;
    int32_t resultado;
};

// The 20 m crane frame works out to 8698.5, and the expected 8698 shows halves rounding to the
// even neighbour. The last two rows differ only by 1 in span, on either side of 40000, which
// changes the fraction of the span taken, as their names give.
const CasoAltura kCasos[] = {
    {"30 m, pilar variable", 30000, 10000, 0.1, "No", "No", 1, false, 10798},
    {"30 m, pilares rectos", 30000, 10000, 0.1, "No", "No", 1, true, 10831},
    {"30 m, con grua (canto 625)", 30000, 10000, 0.1, "Si", "No", 1, false, 10831},
    {"20 m con grua: 8698,5 va al par", 20000, 8000, 0.15, "Si", "No", 1, false, 8698},
    {"20 m, nave siguiente sin gruas", 20000, 8000, 0.15, "No", "No", 0, false, 8684},
    {"20 m, nave siguiente, grua en la anterior", 20000, 8000, 0.15, "No", "Si", 0, false, 8698},
    {"40 m toma 0,25 de la luz", 40000, 6000, 0.1, "No", "No", 1, false, 7149},
    {"39,999 m toma 0,2 de la luz", 39999, 6000, 0.1, "No", "No", 1, false, 7136},
};

// Defaults: origin y 0, text height 250, bay length 50000, and the frame is the last one.
int32_t calcular(soporte::Dibujo& d, const CasoAltura& c, double yOrigen = 0, double alturaTexto = 250,
                 double longitudNave = 50000, int16_t esUltima = 1) {
    return calcularAlturaLibrePortico(d.estado, longitudNave, c.luz, c.altura, yOrigen, alturaTexto,
                                      c.pendiente, c.grua, c.gruaIzda, c.esPrimera, esUltima, c.rectos);
}

TEST(AlturaLibrePortico, AlturasDelPortico) {
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        soporte::Dibujo d;
        d.estado.zentariko.longitudMaxima = 50000;
        EXPECT_EQ(calcular(d, c), c.resultado);
        // Besides the height, the routine sets estado.comun.pi as it runs, which is checked to
        // twelve places.
        EXPECT_EQ(d.entidades(), 0);  // the temporary line is gone
        EXPECT_NEAR(d.estado.comun.pi, 3.14159265358979, 1e-12);
    }
}

TEST(AlturaLibrePortico, NoDependeDeDondeSeConstruye) {
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        // Maximum length, origin y and text height each take two values; all eight mixes must give
        // the table's height.
        for (double longitudMaxima : {0.0, 123456.0})
            for (double yOrigen : {0.0, 60000.0})
                for (double alturaTexto : {40.0, 250.0}) {
                    soporte::Dibujo d;
                    d.estado.zentariko.longitudMaxima = longitudMaxima;
                    EXPECT_EQ(calcular(d, c, yOrigen, alturaTexto), c.resultado);
                }
    }
}

// With esPrimera 1, bay length, last-bay flag and the left crane flag leave the height alone. The
// left flag matters only on a following bay (rows 5 and 6: 8684 against 8698).
TEST(AlturaLibrePortico, ArgumentosQueNoSeLeen) {
    const CasoAltura& primera = kCasos[0];
    for (double longitudNave : {1.0, 90000.0})
        for (int16_t esUltima : {int16_t{0}, int16_t{1}})
            for (const char* gruaIzda : {"No", "Si", "0"}) {
                soporte::Dibujo d;
                CasoAltura c = primera;
                c.gruaIzda = gruaIzda;
                EXPECT_EQ(calcular(d, c, 0, 250, longitudNave, esUltima), primera.resultado);
            }
}

// For the crane frame, the table row for 30 by 10 has its first two entries set to 625. That same
// row is stored for the bay and for both sides.
TEST(AlturaLibrePortico, DejaLasFilasQueHaUsado) {
    soporte::Dibujo d;
    calcular(d, kCasos[2]);  // 30 m with a crane: 625 at base and knee everywhere
    const auto& z = d.estado.zentariko;
    SeccionesPortico fila = obtenerSeccionesPortico(30, 10);
    fila[0] = fila[1] = 625;
    EXPECT_EQ(z.seccionNave, fila);
    EXPECT_EQ(z.seccionDcha, fila);
    EXPECT_EQ(z.seccionIzda, fila);

    soporte::Dibujo d2;
    // The following bay without cranes gives 500 for both first entries of the left section, while
    // the bay keeps the plain 20 by 8 row.
    calcular(d2, kCasos[4]);  // straight shared column: the mean of its depths
    EXPECT_EQ(d2.estado.zentariko.seccionIzda[0], 500);
    EXPECT_EQ(d2.estado.zentariko.seccionIzda[1], 500);
    EXPECT_EQ(d2.estado.zentariko.seccionNave, obtenerSeccionesPortico(20, 8));
}

// Both slopes are rejected with acad::Error, for either column kind, and model space is left
// empty.
TEST(AlturaLibrePortico, CubiertaSinPendienteDaUnError) {
    for (double pendiente : {0.0, -0.1}) {
        for (bool rectos : {false, true}) {
            SCOPED_TRACE(testing::Message() << pendiente << " " << rectos);
            soporte::Dibujo d;
            CasoAltura c = kCasos[0];
            c.pendiente = pendiente;
            c.rectos = rectos;
            EXPECT_THROW(calcular(d, c), acad::Error);
            EXPECT_EQ(d.entidades(), 0);
        }
    }
}

}  // namespace
