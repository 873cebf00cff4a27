// Edge lines, dimensions and axes of one regular QUERSAL nave.
#include <array>

#include "kit/geometria.h"
#include "quersal/comun/dibujo.h"
#include "quersal/regular/pasos.h"

using quersal_dibujo::cota;
using quersal_dibujo::linea;

namespace {

// One dimension per half-module along Y = yLinea, first half then second
// half of each module, from X = 0; the dimension line at yCota.
void acotarSemimodulos(EstadoPrograma& estado, acad::ModelSpace& ms, const NaveQuersal& nave, double yLinea,
                       double yCota) {
    const auto& q = estado.quersal;
    double x = 0;
    for (int j = 1; j <= nave.numModulos; ++j) {
        const double S = q.semimodulosLucernario[j], C = q.semimodulosCiegos[j];
        for (double largo :
             nave.orientacion == 0 ? std::array<double, 2>{S, C} : std::array<double, 2>{C, S}) {
            cota(ms, {x, yLinea, 0}, {x + largo, yLinea, 0}, {(x + x + largo) / 2, yCota, 0});
            x = x + largo;
        }
    }
}

void eje(acad::ModelSpace& ms, double a, double x1, double y1, double x2, double y2) {
    auto l = linea(ms, x1, y1, x2, y2);
    l->LinetypeScale(500 / a);
    l->Layer("ejes");
}

}  // namespace

void acotarNaveQuersal(EstadoPrograma& estado, const NaveQuersal& nave, const PlantaNaveQuersal& planta,
                       double alturaPlacaCumbrera) {
    acad::ModelSpace& ms = documentoDibujo(estado).ModelSpace();
    const bool primera = nave.esPrimeraNave == 1, ultima = nave.esUltimaNave == 1;
    const double a = nave.alturaTexto;
    const double hn = nave.tamanoPilarInicio / 2.0;
    const double yn = nave.origenYNave, yf = nave.origenYNave + nave.luzNave;
    const double xD = nave.desplazamientoNave, xL = nave.desplazamientoNave + nave.longitudNave;
    const double xA = primera ? xD : calcularMinimo(nave.desplazamientoNave, nave.desplazamientoNaveAnterior);
    const double xB =
        primera ? xL : calcularMaximo(xL, nave.desplazamientoNaveAnterior + nave.longitudNaveAnterior);
    const double L = nave.longitudTotal;
    const double xt = nave.longitudTotal + nave.longitudModulo + alturaPlacaCumbrera;
    const double H = nave.alturaNave;

    // Edge lines: the building's outer ones 200 outside its outer column lines.
    const double r = primera ? 200 : 0;
    linea(ms, xA - hn, yn - r, xB + hn, yn - r)->Color(2);
    if (ultima) linea(ms, xD - hn, yn + 200 + nave.luzNave, xL + hn, yn + 200 + nave.luzNave)->Color(2);

    if (primera) {
        cota(ms, {0, yn, 0}, {L, yn, 0}, {L / 2, yn - 9 * a, 0});
        acotarSemimodulos(estado, ms, nave, yn, yn - 6 * a);
    }
    if (ultima) acotarSemimodulos(estado, ms, nave, yf, yf + 6 * a);

    cota(ms, {L, yn, 0}, {L, yf, 0}, {L + 9 * a, (yn + yf) / 2, 0});
    cota(ms, {xt + H, yn, 0}, {xt + H, yf, 0}, {xt + H + 6 * a, (yn + yf) / 2, 0});

    if (ultima) cota(ms, {xt + H, yf, 0}, {xt, yf, 0}, {(xt + H + xt) / 2, yf + 6 * a, 0});
    if (primera) cota(ms, {xt + H, yn, 0}, {xt, yn, 0}, {(xt + H + xt) / 2, yn - 6 * a, 0});

    const double k = planta.pilaresPinon.numero, q = planta.pilaresPinon.separacion;
    // Gable bays: every bay at the row's end, then every bay at its start.
    const std::array<std::array<double, 2>, 2> extremos{{{L, L + 6 * a}, {0, -6 * a}}};
    for (const auto& [x, xCota] : extremos) {
        for (double i = 0; i <= k; ++i) {
            const double y1 = yn + i * q, y2 = yn + (i + 1) * q;
            cota(ms, {x, y1, 0}, {x, y2, 0}, {xCota, (y1 + y2) / 2, 0});
        }
    }

    eje(ms, a, xD, yn - hn, xD, yf + hn);
    eje(ms, a, xL, yn - hn, xL, yf + hn);
    eje(ms, a, xA - hn, yn, xB + hn, yn);
    if (ultima) eje(ms, a, xD - hn, yf, xL + hn, yf);
}
