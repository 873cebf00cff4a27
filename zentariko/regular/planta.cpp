/*
 * Draws the plan view of one nave: the longitudinal axis lines, each frame's axis, filled column
 * outlines and rafter lines, and the columns on both gable facades. dibujarPlantaNave runs these
 * three in that order, all drawing through linea and dibujarPilarRelleno. Frame X positions come
 * from posicionPortico and estado.zentariko.distPorticos, column sizes from the seccionIzda and
 * seccionDcha rows, and facade columns from per-nave facade tables.
 */
#include "zentariko/regular/planta.h"

#include "kit/geometria.h"
#include "zentariko/comun/dibujo_util.h"
#include "zentariko/comun/pilares.h"
#include "zentariko/regular/pasos.h"

using namespace zentariko_dibujo;

// Only the two end frames are offset by desplazamientoNave; an intermediate frame sums
// distPorticos[1..i] from zero.
double posicionPortico(const EstadoPrograma& estado, const NaveZentariko& nave, int i) {
    const int n = nave.numPorticosIntermedios;
    if (i == 0) return nave.desplazamientoNave;
    if (i == n + 1) return nave.desplazamientoNave + nave.longitudNave;
    double x = 0;
    // With spacings 6 and 6, i = 2 gives 12.
    for (int k = 1; k <= i; ++k) x += estado.zentariko.distPorticos.at(k);
    return x;
}

void dibujarEjesLongitudinales(EstadoPrograma& estado, const NaveZentariko& nave) {
    auto eje = [&](double xa, double xb, double y) {
        auto l = linea(estado, pt(xa, y), pt(xb, y), "ejes");
        l->Color(3);
        l->Linetype("Continuous");
    };
    const double finNave = nave.desplazamientoNave + nave.longitudNave;
    // With this nave spanning 0 to 30 and the previous one 0 to 40, the shared line runs from 0 to
    // 40.
    if (nave.esPrimera == 1) {
        eje(nave.desplazamientoNave, finNave, nave.yOrigen);
    } else {
        // The line shared with the previous nave runs over both.
        eje(calcularMinimo(nave.desplazamientoNave, nave.desplazamientoIzda),
            calcularMaximo(finNave, nave.desplazamientoIzda + nave.longitudIzda), nave.yOrigen);
    }
    // Only the last nave draws its far axis line.
    if (nave.esUltima == 1) eje(nave.desplazamientoNave, finNave, nave.yOrigen + nave.luzNave);
}

void dibujarPorticosPlanta(EstadoPrograma& estado, const NaveZentariko& nave) {
    const auto& sI = estado.zentariko.seccionIzda;
    const auto& sD = estado.zentariko.seccionDcha;
    const double bI = sI[3], hI = sI[1], tI = sI[4];
    const double bD = sD[3], hD = sD[1], tD = sD[4];
    const int n = nave.numPorticosIntermedios;
    const double x0 = nave.desplazamientoNave, x1 = nave.desplazamientoNave + nave.longitudNave;
    const double y0 = nave.yOrigen, yF = nave.yOrigen + nave.luzNave;
    const double xDcha0 = nave.desplazamientoDcha, xDcha1 = nave.desplazamientoDcha + nave.longitudDcha;

    estado.zentariko.distPorticos[0] = 0;
    for (int i = 0; i <= n + 1; ++i) {
        const double X = posicionPortico(estado, nave, i);
        // Frames falling outside this nave's own length are skipped.
        if (X < x0 || X > x1) continue;
        linea(estado, pt(X, y0), pt(X, yF), "ejes");
        dibujarPilarRelleno(estado, X - bI / 2, X + bI / 2, y0 - (hI / 2 + tI), y0 + (hI / 2 + tI));
        // Where the next nave has a frame at the same X it draws this column.
        const bool pilarDcha = nave.esUltima == 1 || X < xDcha0 || X > xDcha1 || (i == 0 && X > xDcha0) ||
                               (i == n + 1 && X < xDcha1);
        // With the next nave spanning 10 to 50 and this one 0 to 40, both end columns are drawn: 0
        // lies before 10, and 40 is the last frame and lies below 50.
        if (pilarDcha)
            dibujarPilarRelleno(estado, X - bD / 2, X + bD / 2, yF - (hD / 2 + tD), yF + (hD / 2 + tD));
        const double ya = y0 + hI / 2 + tI, yb = yF - hD / 2 - tD;
        linea(estado, pt(X - bI / 2, ya), pt(X - bD / 2, yb), "portico");
        // With bI = bD = 0.3 at X = 10, the two rafter lines sit at 9.85 and 10.15.
        linea(estado, pt(X - bI / 2 + bD, ya), pt(X - bI / 2 + bD, yb), "portico");
    }
}

void dibujarPilaresFachada(EstadoPrograma& estado, const NaveZentariko& nave) {
    const double a = estado.zentariko.seccionDcha[3];
    for (int s = 0; s <= 1; ++s) {
        const double X = s == 0 ? nave.desplazamientoNave : nave.desplazamientoNave + nave.longitudNave;
        // The count is truncated to int; with zero, no columns are drawn on that facade.
        const int m = static_cast<int>(estado.zentariko.numPilaresFachadaNave.at(s).at(nave.indiceNave));
        double y = nave.yOrigen;
        for (int j = 1; j <= m; ++j) {
            // Gaps accumulate from yOrigen: gaps 5 and 5 place columns at yOrigen + 5 and + 10.
            y += estado.zentariko.huecosFachada.at(s).at(nave.indiceNave).at(j);
            dibujarPilarRelleno(estado, X - a / 2, X + a / 2, y - a / 2, y + a / 2);
        }
    }
}

void dibujarPlantaNave(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave&) {
    dibujarEjesLongitudinales(estado, nave);
    dibujarPorticosPlanta(estado, nave);
    dibujarPilaresFachada(estado, nave);
}
