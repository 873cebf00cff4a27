// Near half of the frame section: column at yOrigen, knee, haunch, rafter up
// to the ridge with the ridge plates, and the section's height dimensions.
#include <cmath>

#include "zentariko/comun/dibujo_util.h"
#include "zentariko/comun/seccion.h"
#include "zentariko/comun/seccion_util.h"

using namespace zentariko_dibujo;

void dibujarSeccionIzquierda(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec) {
    const auto& sI = estado.zentariko.seccionIzda;
    const auto& sN = estado.zentariko.seccionNave;
    const bool recto = sec.reglas.rectoIzda == 1;
    auto& ls = sec.lineasSeccion;
    auto P = [&](int n) { return sec.punto(n); };
    auto set = [&](int n, Punto p) { sec.punto(n, p); };
    auto traza = [&](int a, int b) { return linea(estado, P(a), P(b), "portico"); };
    auto portico = [](std::shared_ptr<acad::Line> l) { return enCapa(std::move(l), "portico"); };

    sec.longitudCartela = calcularLongitudCartela(nave.luzNave);
    const double Lc = sec.longitudCartela;
    const double X0 = sec.xOrigenPlanta + estado.zentariko.longitudMaxima + 50 * nave.alturaTexto;
    const double G = X0 + nave.alturaPortico + 200;
    const double yN = nave.yOrigen, yR = nave.yOrigen + nave.luzNave / 2;
    const double m = nave.pendienteCubierta, alfa = std::atan(m);
    const double c0 = sI[0], c1 = sI[1], tc = sI[4];
    const double h0 = sN[5], h1 = sN[6], th = sN[9];
    const double r0 = sN[10], tr = sN[14];

    // Roof line R through the eave point on the column's outer face.
    const Punto alero = pt(X0, yN - c0 / 2 - tc);
    const Recta R{-1 / m, alero.y + X0 / m};

    if (recto) {
        set(7, alero);
        set(1, enY(yN + c0 / 2 + 40, R));
        set(19, enY(yN + c0 / 2, R));
        if (sec.reglas.hayNaveIzda == 1) set(7, pt(P(19).x, P(7).y));
        set(0, pt(P(1).x + h0 + 2 * th, P(1).y));
    } else {
        set(1, alero);
        set(0, pt(X0 + h0 + 2 * th, P(1).y));
    }
    set(2, pt(P(1).x - (Lc - 20) * std::sin(alfa), P(1).y + (Lc - 20) * std::cos(alfa)));
    set(3, pt(P(2).x + (h1 + 2 * th) * std::cos(alfa), P(2).y + (h1 + 2 * th) * std::sin(alfa)));
    const Recta F = Par(P(1), P(2), th);
    set(4, enY(P(0).y, F));
    set(5, corte(L(P(2), P(3)), F));
    set(6, pt(G, yN - c0 / 2 - tc));
    set(8, pt(G, yN + c0 / 2 + tc));
    if (!recto) set(9, enY(yN - c0 / 2 + c1 + tc, L(P(4), P(5))));
    const Recta B = Par(P(0), P(3), -th);
    set(10, enY(P(0).y, B));
    set(11, corte(L(P(2), P(3)), B));
    Recta W{};
    if (!recto) {
        set(12, corte(L(P(8), P(9)), B));
        W = Par(P(8), P(9), -tc);
        set(13, corte(W, B));
        set(14, corte(W, L(P(4), P(5))));
    }

    ls[1] = traza(1, 2);
    ls[2] = traza(2, 3);
    if (recto) traza(0, 3);
    ls[3] = traza(4, 5);
    ls[5] = traza(10, 11);
    if (!recto) {
        ls[0] = traza(10, 1);
        ls[6] = traza(12, 9);
        ls[7] = traza(13, 14);
    }

    // Knee plates: along the haunch's bottom flange for a tapered column,
    // upright between column and haunch for a straight one.
    double lado = 1;
    if (recto) {
        set(15, pt(P(0).x + 112, yN + c0 / 2));
        set(16, pt(P(1).x - 112, yN + c0 / 2));
        ls[8] = traza(15, 16);
        lado = -1;
    } else {
        ls[8] = portico(dibujarProlongacion(estado, P(10), P(12), 112, 112));
        set(15, inicio(ls[8]));
        set(16, fin(ls[8]));
    }
    placasUnion(estado, sec, 8, lado);
    set(17, inicio(ls[10]));
    set(18, fin(ls[10]));

    const Recta placas = L(P(17), P(18));
    if (recto) {
        set(22, pt(G, yN - c0 / 2));
        set(23, pt(P(7).x, yN - c0 / 2));
        set(24, pt(G, yN + c0 / 2));
        set(25, pt(P(7).x, yN + c0 / 2));
    } else {
        set(7, corte(L(P(6), P(0)), placas));
        set(19, corte(L(P(8), P(9)), placas));
        const Recta V = Par(P(1), P(10), -tc);
        set(20, corte(V, B));
        set(21, corte(V, L(P(4), P(5))));
        set(22, pt(G, yN - c0 / 2));
        set(23, corte(V, placas));
        set(24, pt(G, yN + c0 / 2));
        set(25, corte(W, placas));
        set(26, corte(Par(P(10), P(11), th), L(P(16), P(18))));
    }

    if (recto) {
        ls[4] = traza(7, 19);
        sec.puntoGrua = pt(P(15).x, P(8).y);
        ls[11] = linea(estado, P(8), sec.puntoGrua, "portico");
    } else {
        ls[11] = traza(8, 19);
    }
    if (nave.esPrimera == 1) ls[4] = traza(6, 7);
    ls[12] = traza(6, 8);
    if (!recto) {
        ls[15] = traza(24, 25);
        ls[13] = traza(20, 21);
    }
    if (!recto || nave.esPrimera == 1) ls[14] = traza(22, 23);
    if (!recto) ls[15] = traza(26, 3);
    if (recto) ls[14] = traza(24, 25);

    // Plates between haunch and rafter, on the ridge side of the haunch's end.
    ls[16] = portico(dibujarProlongacion(estado, P(3), P(2), 112, 112));
    set(27, inicio(ls[16]));
    set(28, fin(ls[16]));
    placasUnion(estado, sec, 16, -1, sec.capaUnionCartelaIzda);
    set(29, inicio(ls[18]));
    set(30, fin(ls[18]));

    const Recta empalme = L(P(29), P(30));
    set(31, corte(L(P(1), P(2)), empalme));
    set(32, enY(yR - 20, L(P(1), P(2))));
    const double distancias[] = {tr, r0 + tr, r0 + 2 * tr};
    for (int k = 0; k < 3; ++k) {
        const Recta E = Par(P(31), P(32), distancias[k]);
        set(33 + 2 * k, corte(E, empalme));
        set(34 + 2 * k, enY(yR - 20, E));
    }
    ls[19] = traza(31, 32);
    ls[20] = traza(33, 34);
    ls[21] = traza(35, 36);
    ls[22] = traza(37, 38);

    // Ridge plates: both rafters' plates, drawn by the near half.
    ls[23] = portico(dibujarProlongacion(estado, P(38), P(32), 112, 112));
    set(39, inicio(ls[23]));
    set(40, fin(ls[23]));
    placasUnion(estado, sec, 23, -1);

    // Height dimensions.
    const double a = nave.alturaTexto;
    if (nave.alturaLibreInterior) {
        sec.puntoA = recto ? P(0) : P(12);
        sec.puntoB = pt(G - 200, sec.puntoA.y);
        sec.puntoC = pt((sec.puntoA.x + sec.puntoB.x) / 2, sec.puntoA.y + 12 * a);
        cotaAlineada(estado, sec.puntoA, sec.puntoB, sec.puntoC);
    }
    if (nave.esPrimera == 1) {
        sec.puntoA = recto ? P(7) : P(1);
        sec.puntoB = pt(G - 200, sec.puntoA.y);
        sec.puntoC = pt((sec.puntoA.x + sec.puntoB.x) / 2, sec.puntoA.y - 9 * a);
        cotaAlineada(estado, sec.puntoA, sec.puntoB, sec.puntoC);
        sec.puntoC = pt((sec.puntoA.x + P(32).x) / 2, sec.puntoA.y - 9 * a);
        auto subida =
            documentoDibujo(estado).ModelSpace().AddDimRotated(ap(sec.puntoA), ap(P(32)), ap(sec.puntoC), 0);
        subida->Layer("cotas");
    }
}
