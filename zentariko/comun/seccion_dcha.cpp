// Far half of the frame section: column at yOrigen + luzNave, knee, haunch
// and rafter up to 20 past the ridge axis. Rewrites the near half's points.
#include <cmath>

#include "zentariko/comun/dibujo_util.h"
#include "zentariko/comun/seccion.h"
#include "zentariko/comun/seccion_util.h"

using namespace zentariko_dibujo;

// Draws the far half on "portico" and leaves its points in sec.puntosSeccion and its lines in
// sec.lineasSeccion. X runs along the height, from the eave level X0 to the base line G, and Y
// runs across the span. Column sizes come from seccionDcha; haunch and rafter sizes come from
// seccionNave.
void dibujarSeccionDerecha(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec) {
    const auto& sD = estado.zentariko.seccionDcha;
    const auto& sN = estado.zentariko.seccionNave;
    // rectoDcha is 1 when elegirSeccionesNave finds a crane, a nave to the right or straight outer
    // columns.
    const bool recto = sec.reglas.rectoDcha == 1;
    auto& ls = sec.lineasSeccion;
    auto P = [&](int n) { return sec.punto(n); };
    auto set = [&](int n, Punto p) { sec.punto(n, p); };
    auto traza = [&](int a, int b) { return linea(estado, P(a), P(b), "portico"); };
    auto portico = [](std::shared_ptr<acad::Line> l) { return enCapa(std::move(l), "portico"); };

    const double Lc = sec.longitudCartela;
    const double X0 = sec.xOrigenPlanta + estado.zentariko.longitudMaxima + 50 * nave.alturaTexto;
    // The base line lies 200 beyond the frame height: with alturaPortico 6000, G = X0 + 6200.
    const double G = X0 + nave.alturaPortico + 200;
    // yF is the far column axis and yR the ridge at mid-span; yOrigen 0 and luzNave 20000 give
    // 20000 and 10000.
    const double yF = nave.yOrigen + nave.luzNave, yR = nave.yOrigen + nave.luzNave / 2;
    const double m = nave.pendienteCubierta, alfa = std::atan(m);
    const double c0 = sD[0], c1 = sD[1], tc = sD[4];
    const double h0 = sN[5], h1 = sN[6], th = sN[9];
    const double r0 = sN[10], tr = sN[14];

    // 1-2. Eave point and the haunch's lower corner at the column. R is the
    // roof line of a straight column, rising towards smaller y.
    double yAlero = yF + c0 / 2 + tc;
    auto xEnR = [&](double y) { return X0 + m * (y - yAlero); };
    // Point 19 is R at the column's inner face yF - c0/2, and point 1 is R 40 further towards the
    // ridge.
    if (recto) {
        set(7, pt(X0, yAlero));
        set(1, pt(X0 - m * (c0 + tc + 40), yF - c0 / 2 - 40));
        set(19, pt(X0 - m * (c0 + tc), yF - c0 / 2));
        // With a nave to the right, the eave point takes point 19's x, so the column top 7-19 runs
        // at one x.
        if (nave.esUltima == 0) set(7, pt(P(19).x, P(7).y));
        set(0, pt(P(1).x + h0 + 2 * th, yF - c0 / 2 - 40));
    } else {
        set(1, pt(X0, yAlero));
        set(0, pt(X0 + h0 + 2 * th, yAlero));
    }
    // 3-5. Haunch.
    set(2, pt(P(1).x - (Lc - 20) * std::sin(alfa), P(1).y - (Lc - 20) * std::cos(alfa)));
    ls[1] = traza(1, 2);
    {
        // Point 3 lies on the perpendicular to 1-2 through 2. A step of (h1 + 2·th)·cos α in x and
        // -m times that in y has length exactly h1 + 2·th, since cos α·√(1+m²) = 1.
        const double x3 = P(2).x + (h1 + 2 * th) * std::cos(alfa);
        set(3, pt(x3, P(2).y - m * (x3 - P(2).x)));
    }
    ls[2] = traza(2, 3);
    if (recto) traza(0, 3);
    const Recta F = Par(P(1), P(2), th);
    set(4, enY(P(0).y, F));
    set(5, corte(L(P(2), P(3)), F));
    ls[3] = traza(4, 5);
    // 6-8. Base points and the haunch's lower flange.
    set(6, pt(G, yF + c0 / 2 + tc));
    set(8, pt(G, yF - c0 / 2 - tc));
    if (!recto) set(9, enY(yF + c0 / 2 - c1 - tc, L(P(4), P(5))));
    const Recta B = Par(P(0), P(3), -th);
    set(10, enY(P(0).y, B));
    set(11, corte(L(P(2), P(3)), B));
    ls[5] = traza(10, 11);

    // 9-10. Knee and its plates.
    Recta W{};
    if (!recto) {
        ls[0] = traza(10, 1);
        set(12, corte(L(P(8), P(9)), L(P(10), P(11))));
        ls[6] = traza(12, 9);
        // W keeps the 12-9 slope with the intercept of 8-9 moved by -tc; 12 lies on 8-9, so both
        // lines have the same slope.
        W = Recta{L(P(12), P(9)).m, Par(P(8), P(9), -tc).b};
        set(13, corte(W, L(P(10), P(11))));
        set(14, corte(W, L(P(4), P(5))));
        ls[7] = traza(13, 14);
        ls[8] = portico(dibujarProlongacion(estado, P(10), P(12), 112, 112));
        set(15, inicio(ls[8]));
        set(16, fin(ls[8]));
    } else {
        set(16, pt(P(1).x - 112, P(1).y + 40));
        set(15, pt(P(1).x + 112 + h0 + 2 * th, P(16).y));
        ls[8] = traza(15, 16);
    }
    // Plates at 20 and 40 from the knee line, which is extended 112 at each end, fill slots 9 and
    // 10. Their far face 17-18 is where the column top and outer face stop.
    placasUnion(estado, sec, 8, 1);
    set(17, inicio(ls[10]));
    set(18, fin(ls[10]));
    const Recta placas = L(P(17), P(18));

    // 11-13. Column top, outer face, base line.
    if (!recto) {
        set(7, corte(L(P(6), P(0)), placas));
        set(19, corte(L(P(8), P(9)), placas));
        ls[11] = traza(8, 19);
    } else {
        ls[4] = traza(7, 19);
        // puntoGrua lies on the column's outer face line through 8, at the x of plate end 15, and
        // is kept in sec as the crane reference.
        sec.puntoGrua = pt(P(15).x, P(8).y);
        ls[11] = linea(estado, P(8), sec.puntoGrua, "portico");
    }
    if (nave.esUltima == 1) ls[4] = traza(6, 7);
    ls[12] = traza(6, 8);

    // 14. Web sides of the flanges.
    if (!recto) {
        set(24, pt(G, yF - c0 / 2));
        set(25, corte(W, placas));
        ls[15] = traza(24, 25);
        const Recta V = Par(P(1), P(10), tc);
        set(20, corte(V, L(P(10), P(11))));
        set(21, corte(V, L(P(4), P(5))));
        ls[13] = traza(20, 21);
        set(22, pt(G, yF + c0 / 2));
        set(23, pt(corte(V, placas).x, P(22).y));
        ls[14] = traza(22, 23);
        set(26, corte(Par(P(10), P(11), th), L(P(16), P(18))));
        ls[15] = traza(26, 3);
    } else {
        set(22, pt(G, P(6).y - tc));
        set(23, pt(xEnR(yF + c0 / 2), yF + c0 / 2));
        set(24, pt(G, P(8).y + tc));
        set(25, pt(xEnR(yF - c0 / 2), yF - c0 / 2));
        if (nave.esUltima == 1) ls[14] = traza(22, 23);
        ls[14] = traza(24, 25);
    }

    // 15. Plates between haunch and rafter.
    ls[16] = portico(dibujarProlongacion(estado, P(3), P(2), 112, 112));
    set(27, inicio(ls[16]));
    set(28, fin(ls[16]));
    // A lado of -1 puts these plates on the negative side of 3-2 under the kit's side rule, in
    // slots 17 and 18.
    placasUnion(estado, sec, 16, -1);
    set(29, inicio(ls[18]));
    set(30, fin(ls[18]));

    // 16. Rafter, 20 past the ridge axis.
    const Recta empalme = L(P(29), P(30));
    set(31, corte(L(P(1), P(2)), empalme));
    set(32, enY(yR + 20, L(P(1), P(2))));
    ls[19] = traza(31, 32);
    const double pendienteCabio = L(P(31), P(32)).m;
    const double distancias[] = {tr, r0 + tr, r0 + 2 * tr};
    for (int k = 0; k < 3; ++k) {
        const Recta E{pendienteCabio, Par(P(31), P(32), distancias[k]).b};
        set(33 + 2 * k, corte(E, empalme));
        set(34 + 2 * k, enY(yR + 20, E));
        ls[20 + k] = traza(33 + 2 * k, 34 + 2 * k);
    }
}
