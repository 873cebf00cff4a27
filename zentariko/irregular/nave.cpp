#include "zentariko/irregular/nave.h"

#include <cmath>

#include "kit/contorno.h"
#include "kit/geometria.h"
#include "zentariko/comun/dibujo_util.h"
#include "zentariko/comun/pilares.h"
#include "zentariko/irregular/seccion.h"

using namespace zentariko_dibujo;

namespace {

// Stretches shorter than this are points: nothing to draw.
constexpr double kLongitudMinima = 1e-6;

}  // namespace

void dibujarEjesBordesNave(EstadoPrograma& estado, const NaveZentariko& nave) {
    const auto& c = estado.contorno;
    const double x0 = c.xMinContorno, x1 = c.xMinContorno + estado.zentariko.longitudMaxima;
    auto borde = [&](double y) {
        for (const auto& t : cortarYEmparejar(c.polilineaContorno, pt(x0, y), pt(x1, y))) {
            auto l = linea(estado, pt(t.inicio.x, y), pt(t.fin.x, y), "ejes");
            l->Color(3);
            l->Linetype("Continuous");
        }
    };
    const double y = c.yMinContorno + nave.yOrigen;
    borde(y);
    if (nave.esUltima == 1) borde(y + nave.luzNave);
}

void dibujarPorticosIrregulares(EstadoPrograma& estado, const NaveZentariko& nave) {
    auto& z = estado.zentariko;
    const auto& c = estado.contorno;
    const double b = z.seccionIzda[3];
    const double e = z.seccionIzda[1] / 2.0 + z.seccionNave[4];
    const double bD = z.seccionDcha[3];
    const double eD = z.seccionDcha[1] / 2.0 + z.seccionDcha[4];
    const int n = nave.numPorticosIntermedios;
    const double B = c.yMinContorno + nave.yOrigen, T = B + nave.luzNave;

    z.distPorticos[0] = 0;
    double suma = 0;
    for (int k = 0; k <= n + 1; ++k) {
        if (k >= 1 && k <= n) suma += z.distPorticos.at(k);
        const double X = k == n + 1 ? c.xMinContorno + z.longitudMaxima : c.xMinContorno + suma;
        for (const auto& t : cortarYEmparejar(c.polilineaContorno, pt(X, B), pt(X, T))) {
            // Each nave draws only the part of a stretch inside its own band,
            // so no frame or column is drawn twice.
            const double ya = std::max(t.inicio.y, B), yb = std::min(t.fin.y, T);
            if (yb - ya <= kLongitudMinima) continue;
            linea(estado, pt(X, ya), pt(X, yb), "ejes");
            dibujarParalela(estado, pt(X, ya), pt(X, yb), b / 2)->Layer("portico");
            dibujarParalela(estado, pt(X, ya), pt(X, yb), -b / 2)->Layer("portico");
            // A column shared with the nave below is this nave's near column.
            dibujarPilarRelleno(estado, X - b / 2, X + b / 2, ya - e, ya + e);
            if (t.fin.y > B && t.fin.y <= T)
                dibujarPilarRelleno(estado, X - bD / 2, X + bD / 2, t.fin.y - eD, t.fin.y + eD);
        }
    }
}

void dibujarNaveIrregularZentariko(EstadoPrograma& estado, const NaveZentariko& argumentos,
                                   const DibujoSeccionIrregular& dibujarSeccion) {
    estado.comun.pi = 4 * std::atan(1.0);

    // The section rows take the height as typed, for every nave; only the
    // drawing uses the height worked out for the free interior height.
    const ReglasColumnas reglas = elegirSeccionesNave(estado, argumentos);
    NaveZentariko nave = argumentos;
    if (nave.alturaLibreInterior) nave.alturaPortico = nave.alturaPorticoCalculada;

    dibujarEjesBordesNave(estado, nave);
    dibujarPorticosIrregulares(estado, nave);
    dibujarPilaresContorno(estado, nave);
    if (dibujarSeccion)
        dibujarSeccion(estado, nave, reglas);
    else
        dibujarSeccionPorticoIrregular(estado, nave, reglas);
    acotarNaveIrregular(estado, nave);
}
