// Edge lines, dimensions and axes of one regular QUERSAL nave.
#include "quersal/comun/cotas.h"

#include <array>

#include "kit/geometria.h"
#include "quersal/comun/dibujo.h"
#include "quersal/regular/pasos.h"

using quersal_dibujo::cota;
using quersal_dibujo::linea;

void acotarNaveQuersal(EstadoPrograma& estado, const NaveQuersal& nave, const PlantaNaveQuersal& planta,
                       double alturaPlacaCumbrera) {
    acad::ModelSpace& ms = documentoDibujo(estado).ModelSpace();
    const bool primera = nave.esPrimeraNave == 1, ultima = nave.esUltimaNave == 1;
    const double a = nave.alturaTexto;
    const double hn = nave.tamanoPilarInicio / 2.0;
    const double yn = nave.origenYNave, yf = nave.origenYNave + nave.luzNave;
    const double xD = nave.desplazamientoNave, xL = nave.desplazamientoNave + nave.longitudNave;
    // xA and xB stretch the first column line over this nave and the one before it. If this nave
    // runs 0..30000 and the previous one 5000..40000, the line runs 0..40000. The first nave uses
    // its own extent.
    const double xA = primera ? xD : calcularMinimo(nave.desplazamientoNave, nave.desplazamientoNaveAnterior);
    const double xB =
        primera ? xL : calcularMaximo(xL, nave.desplazamientoNaveAnterior + nave.longitudNaveAnterior);
    const double L = nave.longitudTotal;
    const double xt = nave.longitudTotal + nave.longitudModulo + alturaPlacaCumbrera;
    const double H = nave.alturaNave;

    // Edge lines: the building's outer ones 200 outside its outer column lines.
    const double r = primera ? 200 : 0;
    // The first nave's edge line lies 200 below its column line. Every other nave draws it at yn,
    // on the line it shares with the nave before.
    linea(ms, xA - hn, yn - r, xB + hn, yn - r)->Color(2);
    if (ultima) linea(ms, xD - hn, yn + 200 + nave.luzNave, xL + hn, yn + 200 + nave.luzNave)->Color(2);

    if (primera) {
        // The total length is dimensioned 9·a below the first nave, and the half-modules 6·a below
        // it, so the two rows do not overlap.
        cota(ms, {0, yn, 0}, {L, yn, 0}, {L / 2, yn - 9 * a, 0});
        acotarSemimodulosQuersal(ms, estado.quersal, nave.numModulos, nave.orientacion, 0, yn, yn - 6 * a);
    }
    if (ultima)
        acotarSemimodulosQuersal(ms, estado.quersal, nave.numModulos, nave.orientacion, 0, yf, yf + 6 * a);

    cota(ms, {L, yn, 0}, {L, yf, 0}, {L + 9 * a, (yn + yf) / 2, 0});
    acotarSeccionNaveQuersal(ms, xt, H, yn, yf, a, primera, ultima);

    // For each gable the loop gives k+1 dimensions, each q long, starting at yn. With k = 2 and q
    // = 5000 they run 0–5000, 5000–10000 and 10000–15000.
    const double k = planta.pilaresPinon.numero, q = planta.pilaresPinon.separacion;
    // Gable bays: every bay at the row's end, then every bay at its start.
    const std::array<std::array<double, 2>, 2> extremos{{{L, L + 6 * a}, {0, -6 * a}}};
    // Each pair is a gable's X and the X of its dimension text, 6·a outside it: L+6·a for the end
    // at L, and −6·a for the start at 0.
    for (const auto& [x, xCota] : extremos) {
        for (double i = 0; i <= k; ++i) {
            const double y1 = yn + i * q, y2 = yn + (i + 1) * q;
            cota(ms, {x, y1, 0}, {x, y2, 0}, {xCota, (y1 + y2) / 2, 0});
        }
    }

    ejeQuersal(ms, a, xD, yn - hn, xD, yf + hn);
    ejeQuersal(ms, a, xL, yn - hn, xL, yf + hn);
    // The transverse axis spans the same stretched extent xA..xB as the edge line, widened by half
    // a column at each end.
    ejeQuersal(ms, a, xA - hn, yn, xB + hn, yn);
    if (ultima) ejeQuersal(ms, a, xD - hn, yf, xL + hn, yf);
}
