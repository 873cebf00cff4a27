#include "quersal/irregular/nave.h"

#include <cmath>

#include "kit/contorno.h"
#include "kit/geometria.h"
#include "quersal/comun/cotas.h"
#include "quersal/comun/dibujo.h"
#include "quersal/comun/pilares_planta.h"
#include "quersal/comun/seccion.h"
#include "quersal/comun/tablas.h"

using quersal_dibujo::cota;
using quersal_dibujo::linea;

namespace {

bool entre(double a, double x, double b) { return a <= x && x <= b; }

// A kept piece of a line clipped by the outline: continuous, on "Ejes".
void piezaEje(acad::ModelSpace& ms, double x1, double x2, double y, int color) {
    auto l = linea(ms, x1, y, x2, y);
    l->Color(color);
    l->Layer("Ejes");
    l->Linetype("Continuous");
}

// The nave's first column-line axis, clipped by the outline; in each piece,
// a column (or, on an inner line without crane, the overlap outline) at
// every joint and, where the line is the first edge or serves a crane, a
// post at every module start.
void dibujarPrimerEje(EstadoPrograma& estado, acad::ModelSpace& ms, const NaveQuersal& nave) {
    const EstadoContorno& c = estado.contorno;
    const EstadoQuersal& q = estado.quersal;
    const double t = nave.tamanoPilarInicio;
    const double y0 = c.yMinContorno + nave.origenYNave;
    const bool columnaEntera = nave.esPrimeraNave == 1 || nave.claseGruaInicio != 0;
    for (const auto& tramo : cortarYEmparejar(c.polilineaContorno, {c.xMinContorno - t / 2, y0, 0},
                                              {c.xMaxContorno + t / 2, y0, 0})) {
        const double xInicioTramo = tramo.inicio.x, xFinTramo = tramo.fin.x;
        piezaEje(ms, xInicioTramo, xFinTramo, y0, 2);
        double xInicioModulo = 0;
        for (int k = 1; k <= nave.numModulos; ++k) {
            const double S = q.semimodulosLucernario[k], C = q.semimodulosCiegos[k];
            const double xs = c.xMinContorno + xInicioModulo;
            const double xj = xs + (nave.orientacion == 0 ? S : C);
            if (entre(xInicioTramo, xj, xFinTramo)) {
                if (columnaEntera)
                    pilarJuntaQuersal(ms, xj, y0, t);
                else
                    contornoSolapeQuersal(ms, xj, y0, t);
            }
            if (columnaEntera && entre(xInicioTramo, xs, xFinTramo)) posteQuersal(ms, xs, y0, t);
            xInicioModulo += S + C;
        }
    }
}

// The bench-beam lines across the nave, spaced by the snow load, each
// clipped by the outline. The construction line runs over the outline's X
// extent shifted by the nave's offset: only the line's Y matters.
RepartoVano dibujarLineasBanco(EstadoPrograma& estado, acad::ModelSpace& ms, const NaveQuersal& nave) {
    const EstadoContorno& c = estado.contorno;
    const double t = nave.tamanoPilarInicio;
    const double y0 = c.yMinContorno + nave.origenYNave;
    const RepartoVano r = repartirVano(nave.luzNave, calcularSeparacionNieve(nave.cargaNieve));
    for (double k = 1; k <= r.numero; ++k) {
        const double y = y0 + k * r.separacion;
        const Punto p{c.xMinContorno + nave.desplazamientoNave - t / 2, y, 0};
        const Punto q{c.xMaxContorno + nave.desplazamientoNave + t / 2, y, 0};
        for (const auto& tramo : cortarYEmparejar(c.polilineaContorno, p, q))
            piezaEje(ms, tramo.inicio.x, tramo.fin.x, y, 3);
    }
    return r;
}

// Dimensions and axes, measured from the outline's extents.
void acotarNave(EstadoPrograma& estado, acad::ModelSpace& ms, const NaveQuersal& nave,
                double alturaPlacaCumbrera) {
    const EstadoContorno& c = estado.contorno;
    const bool primera = nave.esPrimeraNave == 1, ultima = nave.esUltimaNave == 1;
    const double a = nave.alturaTexto;
    const double hn = nave.tamanoPilarInicio / 2.0;
    const double y0 = c.yMinContorno + nave.origenYNave, yf = y0 + nave.luzNave;
    const double xL = c.xMinContorno + nave.longitudTotal;
    const double xt = c.xMinContorno + nave.longitudTotal + nave.longitudModulo + alturaPlacaCumbrera;

    if (primera) {
        cota(ms, {c.xMinContorno, y0, 0}, {c.xMaxContorno, y0, 0},
             {(c.xMinContorno + c.xMaxContorno) / 2, y0 - 18 * a, 0});
        acotarSemimodulosQuersal(ms, estado.quersal, nave.numModulos, nave.orientacion, c.xMinContorno,
                                 c.yMinContorno, c.yMinContorno - 15 * a);
    }
    if (ultima)
        acotarSemimodulosQuersal(ms, estado.quersal, nave.numModulos, nave.orientacion, c.xMinContorno, yf,
                                 yf + 15 * a);

    cota(ms, {xL, y0, 0}, {xL, yf, 0}, {xL + 15 * a, (y0 + yf) / 2, 0});
    acotarSeccionNaveQuersal(ms, xt, nave.alturaNave, y0, yf, a, primera, ultima);

    const double r = primera ? 200 : 0;
    ejeQuersal(ms, a, c.xMinContorno, c.yMinContorno - hn, c.xMinContorno, c.yMaxContorno + hn);
    ejeQuersal(ms, a, c.xMaxContorno, c.yMinContorno - hn, c.xMaxContorno, c.yMaxContorno + hn);
    ejeQuersal(ms, a, c.xMinContorno - hn, y0 - r, c.xMaxContorno + hn, y0 - r);
    if (ultima) ejeQuersal(ms, a, c.xMinContorno - hn, c.yMaxContorno, c.xMaxContorno + hn, c.yMaxContorno);
}

}  // namespace

void dibujarNaveIrregularQuersal(EstadoPrograma& estado, NaveQuersal& nave) {
    // The dialogs refuse a span of 0; a nave without span has no bays to
    // divide, so it is left out rather than divided by.
    if (!(nave.luzNave > 0)) return;
    comprobarNaveQuersal(nave);
    acad::ModelSpace& ms = documentoDibujo(estado).ModelSpace();
    const EstadoContorno& c = estado.contorno;

    estado.comun.pi = 4 * std::atan(1.0);

    dibujarPrimerEje(estado, ms, nave);
    const RepartoVano lineasBanco = dibujarLineasBanco(estado, ms, nave);

    // The regular nave's section, placed one module length to the right of
    // the outline and measured in Y from its lowest point.
    nave.longitudTotal = c.xMaxContorno - c.xMinContorno;
    const MarcoSeccionQuersal marco{c.xMinContorno + nave.longitudTotal + nave.longitudModulo,
                                    c.yMinContorno};
    const ValoresSeccionQuersal valores = dibujarSeccionNaveQuersal(
        ms, marco, seccionDeNaveQuersal(nave, lineasBanco), estado.quersal.irregular.vigaRedActual);

    acotarNave(estado, ms, nave, valores.alturaPlacaCumbrera);
}

void dibujarNaveIrregularQuersal(EstadoPrograma& estado, int16_t numModulos, double longitudModulo,
                                 double luzNave, double alturaNave, double alturaTexto, double cargaNieve,
                                 double origenYNave, int esUltimaNave, int esPrimeraNave,
                                 double claseGruaInicio, double claseGruaFin, int16_t tamanoPilarInicio,
                                 int16_t tamanoPilarFin, int16_t orientacion, double desplazamientoNave,
                                 double desplazamientoNaveAnterior, double& longitudTotal,
                                 double longitudNave, double longitudNaveAnterior) {
    NaveQuersal nave{numModulos,
                     longitudModulo,
                     luzNave,
                     alturaNave,
                     alturaTexto,
                     cargaNieve,
                     origenYNave,
                     esUltimaNave,
                     esPrimeraNave,
                     claseGruaInicio,
                     claseGruaFin,
                     tamanoPilarInicio,
                     tamanoPilarFin,
                     orientacion,
                     desplazamientoNave,
                     desplazamientoNaveAnterior,
                     longitudTotal,
                     longitudNave,
                     longitudNaveAnterior};
    dibujarNaveIrregularQuersal(estado, nave);
    longitudTotal = nave.longitudTotal;
}
