// The frame section's two halves, written once. The far half is the near
// half mirrored about the ridge axis, with the far column's row and flags; a
// few of its points are reached through other points of the same lines
// (the constructions the far half has always used), so each side keeps its
// own last digits.
#include "zentariko/comun/seccion.h"

#include <cmath>

#include "zentariko/comun/dibujo_util.h"
#include "zentariko/comun/seccion_util.h"

using namespace zentariko_dibujo;

namespace {

// What one half is drawn from.
struct LadoSeccion {
    bool cercano;                  // the near half: haunch length, ridge plates, dimensions
    double s;                      // towards the ridge in y: +1 near, -1 far
    double yPilar;                 // the column's axis
    const SeccionesPortico& fila;  // the column's section row
    bool recto;                    // straight column
    bool extremo;                  // outermost column of the building: its outer face drawn
    bool hayNave;                  // a neighbour nave shares the column: its top cut level at P19
    std::string capaUnionCartela;  // layer of the haunch-end plate's two joining lines
};

void dibujarMediaSeccion(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec,
                         const LadoSeccion& lado) {
    const auto& sN = estado.zentariko.seccionNave;
    const bool recto = lado.recto, cercano = lado.cercano;
    const double s = lado.s, yC = lado.yPilar;
    auto& ls = sec.lineasSeccion;
    auto P = [&](int n) { return sec.punto(n); };
    auto set = [&](int n, Punto p) { sec.punto(n, p); };
    auto traza = [&](int a, int b) { return linea(estado, P(a), P(b), "portico"); };
    auto portico = [](std::shared_ptr<acad::Line> l) { return enCapa(std::move(l), "portico"); };

    if (cercano) sec.longitudCartela = calcularLongitudCartela(nave.luzNave);
    const double Lc = sec.longitudCartela;
    const double X0 = sec.xOrigenPlanta + estado.zentariko.longitudMaxima + 50 * nave.alturaTexto;
    const double G = X0 + nave.alturaPortico + 200;
    const double yR = nave.yOrigen + nave.luzNave / 2;
    const double m = nave.pendienteCubierta, alfa = std::atan(m);
    const double c0 = lado.fila[0], c1 = lado.fila[1], tc = lado.fila[4];
    const double h0 = sN[5], h1 = sN[6], th = sN[9];
    const double r0 = sN[10], tr = sN[14];

    // Eave point on the column's outer face; a straight column's top follows
    // the roof line R through it.
    const Punto alero = pt(X0, yC - s * (c0 / 2) - s * tc);
    if (recto) {
        set(7, alero);
        if (cercano) {
            const Recta R{-1 / m, alero.y + X0 / m};
            set(1, enY(yC + c0 / 2 + 40, R));
            set(19, enY(yC + c0 / 2, R));
        } else {
            // R's x at a depth d below the outer face: X0 - m·d.
            set(1, pt(X0 - m * (c0 + tc + 40), yC - c0 / 2 - 40));
            set(19, pt(X0 - m * (c0 + tc), yC - c0 / 2));
        }
        if (lado.hayNave) set(7, pt(P(19).x, P(7).y));
        set(0, pt(P(1).x + h0 + 2 * th, P(1).y));
    } else {
        set(1, alero);
        set(0, pt(X0 + h0 + 2 * th, P(1).y));
    }

    // Haunch.
    set(2, pt(P(1).x - (Lc - 20) * std::sin(alfa), P(1).y + s * (Lc - 20) * std::cos(alfa)));
    {
        const double x3 = P(2).x + (h1 + 2 * th) * std::cos(alfa);
        set(3, pt(x3, cercano ? P(2).y + (h1 + 2 * th) * std::sin(alfa) : P(2).y - m * (x3 - P(2).x)));
    }
    const Recta F = Par(P(1), P(2), th);
    set(4, enY(P(0).y, F));
    set(5, corte(L(P(2), P(3)), F));
    set(6, pt(G, yC - s * (c0 / 2) - s * tc));
    set(8, pt(G, yC + s * (c0 / 2) + s * tc));
    if (!recto) set(9, enY(yC - s * (c0 / 2) + s * c1 + s * tc, L(P(4), P(5))));
    const Recta B = Par(P(0), P(3), -th);
    set(10, enY(P(0).y, B));
    set(11, corte(L(P(2), P(3)), B));
    // The inner face of the haunch's bottom flange: the far half takes it
    // through its drawn ends.
    const Recta alaInferior = cercano || recto ? B : L(P(10), P(11));
    Recta W{};
    if (!recto) {
        set(12, corte(L(P(8), P(9)), alaInferior));
        W = Par(P(8), P(9), -tc);
        if (!cercano) W.m = L(P(12), P(9)).m;
        set(13, corte(W, alaInferior));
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
    // upright between column and haunch for a straight one, on the nave's
    // side of the base line.
    double ladoPlacas = 1;
    if (recto) {
        if (cercano) {
            set(15, pt(P(0).x + 112, yC + c0 / 2));
            set(16, pt(P(1).x - 112, yC + c0 / 2));
        } else {
            set(16, pt(P(1).x - 112, P(1).y + 40));
            set(15, pt(P(1).x + 112 + h0 + 2 * th, P(16).y));
        }
        ls[8] = traza(15, 16);
        ladoPlacas = -s;
    } else {
        ls[8] = portico(dibujarProlongacion(estado, P(10), P(12), 112, 112));
        set(15, inicio(ls[8]));
        set(16, fin(ls[8]));
    }
    placasUnion(estado, sec, 8, ladoPlacas);
    set(17, inicio(ls[10]));
    set(18, fin(ls[10]));

    // Web sides of the flanges. A straight column's end on the roof line
    // in the far half, at the x of P7 in the near half.
    const Recta placas = L(P(17), P(18));
    if (recto) {
        if (cercano) {
            set(22, pt(G, yC - c0 / 2));
            set(23, pt(P(7).x, yC - c0 / 2));
            set(24, pt(G, yC + c0 / 2));
            set(25, pt(P(7).x, yC + c0 / 2));
        } else {
            auto xEnR = [&](double y) { return X0 + m * (y - alero.y); };
            set(22, pt(G, P(6).y - tc));
            set(23, pt(xEnR(yC + c0 / 2), yC + c0 / 2));
            set(24, pt(G, P(8).y + tc));
            set(25, pt(xEnR(yC - c0 / 2), yC - c0 / 2));
        }
    } else {
        set(7, corte(L(P(6), P(0)), placas));
        set(19, corte(L(P(8), P(9)), placas));
        const Recta V = Par(P(1), P(10), -s * tc);
        set(20, corte(V, alaInferior));
        set(21, corte(V, L(P(4), P(5))));
        set(22, pt(G, yC - s * (c0 / 2)));
        set(23, cercano ? corte(V, placas) : pt(corte(V, placas).x, P(22).y));
        set(24, pt(G, yC + s * (c0 / 2)));
        set(25, corte(W, placas));
        set(26, corte(Par(P(10), P(11), th), L(P(16), P(18))));
    }

    // Column top, outer face, base line and the flanges' web sides.
    if (recto) {
        ls[4] = traza(7, 19);
        sec.puntoGrua = pt(P(15).x, P(8).y);
        ls[11] = linea(estado, P(8), sec.puntoGrua, "portico");
    } else {
        ls[11] = traza(8, 19);
    }
    if (lado.extremo) ls[4] = traza(6, 7);
    ls[12] = traza(6, 8);
    if (!recto) {
        ls[15] = traza(24, 25);
        ls[13] = traza(20, 21);
        ls[14] = traza(22, 23);
        ls[15] = traza(26, 3);
    } else {
        if (lado.extremo) ls[14] = traza(22, 23);
        ls[14] = traza(24, 25);
    }

    // Plates between haunch and rafter, on the ridge side of the haunch's end.
    ls[16] = portico(dibujarProlongacion(estado, P(3), P(2), 112, 112));
    set(27, inicio(ls[16]));
    set(28, fin(ls[16]));
    placasUnion(estado, sec, 16, -1, lado.capaUnionCartela);
    set(29, inicio(ls[18]));
    set(30, fin(ls[18]));

    // Rafter, to 20 short of the ridge axis (near) or 20 past it (far).
    const Recta empalme = L(P(29), P(30));
    const double yCabio = yR - s * 20;
    set(31, corte(L(P(1), P(2)), empalme));
    set(32, enY(yCabio, L(P(1), P(2))));
    const double distancias[] = {tr, r0 + tr, r0 + 2 * tr};
    for (int k = 0; k < 3; ++k) {
        const Recta E = Par(P(31), P(32), distancias[k]);
        set(33 + 2 * k, corte(E, empalme));
        set(34 + 2 * k, enY(yCabio, E));
    }
    ls[19] = traza(31, 32);
    ls[20] = traza(33, 34);
    ls[21] = traza(35, 36);
    ls[22] = traza(37, 38);
    if (!cercano) return;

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

}  // namespace

void dibujarSeccionIzquierda(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec) {
    dibujarMediaSeccion(estado, nave, sec,
                        {true, 1, nave.yOrigen, estado.zentariko.seccionIzda, sec.reglas.rectoIzda == 1,
                         nave.esPrimera == 1, sec.reglas.hayNaveIzda == 1, sec.capaUnionCartelaIzda});
}

void dibujarSeccionDerecha(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec) {
    dibujarMediaSeccion(estado, nave, sec,
                        {false, -1, nave.yOrigen + nave.luzNave, estado.zentariko.seccionDcha,
                         sec.reglas.rectoDcha == 1, nave.esUltima == 1, nave.esUltima == 0, "portico"});
}
