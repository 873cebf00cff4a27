/*
 * Holds the QUERSAL lookups and splits: the snow-load spacing table scan, the equal division of a
 * span into bays, batten-plate spacing from nave height, shaft half widths, the three crane-head
 * tables and the nave-height check.
 */
#include "quersal/comun/tablas.h"

#include <cmath>
#include <string>

#include "estado/quersal.h"
#include "kit/errores.h"

int16_t calcularSeparacionNieve(double cargaNieve) {
    // The bands rise in cargaMaxima, so the first match is the tightest. For example, a load of 85
    // passes 50 and 80 and stops at 100, giving 3400.
    for (const auto& tramo : kTablaSeparacionNieve)
        if (cargaNieve <= tramo.cargaMaxima) return tramo.separacion;
    return kTablaSeparacionNieve.back().separacion;  // a load that is not a number
}

RepartoVano repartirVano(double luz, double separacionMaxima) {
    // The negated comparisons also reject NaN.
    if (!(luz > 0) || !(separacionMaxima > 0)) return {};
    const double cociente = luz / separacionMaxima;
    const double m = std::floor(cociente);
    // For example, 12000 / 3000 divides exactly into 4 bays, giving 3 items 3000 apart. 10000 /
    // 3000 = 3.33 gives 3 items 2500 apart.
    if (cociente - m == 0) return {m - 1, luz / m};
    return {m, luz / (m + 1)};
}

Presillas calcularPresillas(double alturaNave) {
    // For example, a height of 6080 gives util 6000, exactly 6: s = 1000 and plates 0..5. A height
    // of 6500 gives util 6420: n = 6 and s ≈ 917.1.
    const double util = alturaNave + 200 - 280;
    const double q = util / 1000;
    double n = std::floor(q);
    double s;
    if (q - n == 0) {
        s = util / n;
        n = n - 1;
    } else {
        s = util / (n + 1);
    }
    return {n, s};
}

int semiAnchoFuste(int16_t tamano) { return tamano <= 500 ? 125 : 150; }

namespace {

// Rows as the crane-head table gives them, per side.
const CabezaGrua kCabezaMasY{
    {{{-1, 2, 0}, {-1, 0, 0}, {-1, 1, -50}, {-1, 1, 50}}},
    {{{1700, {1, 0, 200}}, {1700, {-1, 0, 0}}, {2000, {-1, 0, 0}}, {2000, {1, 0, 0}}}},
    {{{0, {-1, 0, 0}}, {0, {-1, 2, 0}}, {200, {-1, 2, 0}}, {200, {-1, 0, 0}}}},
};
const CabezaGrua kCabezaMenosY{
    {{{1, 0, 0}, {1, -2, 0}, {1, -1, 50}, {1, -1, -50}}},
    {{{1700, {1, 0, 0}}, {1700, {-1, 0, -200}}, {2000, {-1, 0, 0}}, {2000, {1, 0, 0}}}},
    {{{0, {1, 0, 0}}, {0, {1, -2, 0}}, {200, {1, -2, 0}}, {200, {1, 0, 0}}}},
};
const CabezaGrua kCabezaAmbos{
    {{{0, 1, 0}, {0, -1, 0}, {0, 0, 50}, {0, 0, -50}}},
    {{{1700, {1, 0, 200}}, {1700, {-1, 0, -200}}, {2000, {-1, 0, 0}}, {2000, {1, 0, 0}}}},
    {{{0, {0, 1, 0}}, {0, {0, -1, 0}}, {200, {0, -1, 0}}, {200, {0, 1, 0}}}},
};

}  // namespace

const CabezaGrua& cabezaGrua(LadoGrua lado) {
    switch (lado) {
        case LadoGrua::MasY:
            return kCabezaMasY;
        case LadoGrua::MenosY:
            return kCabezaMenosY;
        case LadoGrua::Ambos:
            // Ambos leaves the switch and falls through to the final return.
            break;
    }
    return kCabezaAmbos;
}

void comprobarAlturaNaveQuersal(double alturaNave) {
    // Both bounds are accepted.
    if (alturaNave >= kAlturaNaveMinimaQuersal && alturaNave <= kAlturaNaveMaximaQuersal) return;
    throw ErrorGenerador("La altura de la nave debe estar entre " +
                         std::to_string(static_cast<int>(kAlturaNaveMinimaQuersal)) + " y " +
                         std::to_string(static_cast<int>(kAlturaNaveMaximaQuersal)) + " mm");
}
