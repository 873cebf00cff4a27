/*
 * Computes the purlin positions of one module from its record's chord positions and lengths. Each
 * distance measured along a sloped chord becomes a row position through the chord's cosine, then
 * shifts by 100 times the sine: backwards on the skylight side, forwards on the blind side.
 */
#include "quersal/comun/correas.h"

#include <cmath>

std::vector<double> posicionesCorreasModulo(const ModuloVigaBanco& r, double S, double C, double pi) {
    const double a55 = pi * 55 / 180, a7 = pi * 7 / 180, a = r.anguloCiego();
    std::vector<double> p;
    if (S != 0) {
        p.push_back(r.xFinCordonLucernario() - 240 * std::cos(a55) - 100 * std::sin(a55));
        p.push_back(r.xInicioCordonCubierta() + 500 * std::cos(a7) - 100 * std::sin(a7));
        p.push_back(r.xFinCordonCubierta() - 700 * std::cos(a7) - 100 * std::sin(a7));
        // The roof chord keeps 500 clear at its start and 700 at its end, and the rest is split
        // evenly in steps below 1300; for example, a 4000 chord gives l = 2800, n = 2 and steps of
        // about 933.
        const double l = r.longitudCordonCubierta() - 1200;
        const double n = std::floor(l / 1300);
        if (n >= 1) {
            const double paso = l / (n + 1);
            for (double j = 1; j <= n; ++j)
                p.push_back(r.xInicioCordonCubierta() + (500 + j * paso) * std::cos(a7) - 100 * std::sin(a7));
        }
        p.push_back(r.xPrimeraCorreaLucernario() - 100 * std::sin(a55));
    }
    if (C != 0) {
        p.push_back(r.xInicioCordonCiego() + 300 * std::cos(a) + 100 * std::sin(a));
        p.push_back(r.xFinCordonCiego() - 480 * std::cos(a) + 100 * std::sin(a));
        const double l = r.longitudCordonCiego() - 780;
        const double n = std::floor(l / 1300);
        if (n >= 1) {
            const double paso = l / (n + 1);
            for (double j = 1; j <= n; ++j)
                p.push_back(r.xInicioCordonCiego() + (300 + j * paso) * std::cos(a) + 100 * std::sin(a));
        }
    }
    // A second skylight purlin position of 0 means the record has none.
    if (S != 0 && r.xSegundaCorreaLucernario() != 0)
        p.push_back(r.xSegundaCorreaLucernario() - 100 * std::sin(a55));
    return p;
}
