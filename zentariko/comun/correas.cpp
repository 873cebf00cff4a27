// Roof slopes of the frame section: the eave or valley gutter, purlins (each
// also drawn in the plan), the roof sheet and, on the far slope, the ridge
// cap.
#include "zentariko/comun/correas.h"

#include <cmath>

#include "kit/correa.h"
#include "zentariko/comun/dibujo_util.h"
#include "zentariko/comun/seccion.h"
#include "zentariko/comun/seccion_util.h"

using namespace zentariko_dibujo;

// Compares metres against bands: 5999 mm gives 200 and 6000 gives 225. 9000 still gives 250
// because the third band is closed, and 9001 gives 300.
double calcularCantoCorrea(double alturaPortico) {
    const double h = alturaPortico / 1000;
    if (h < 6) return 200;
    if (h < 7) return 225;
    if (h <= 9) return 250;
    return 300;
}

// Rounding down keeps the gap distancia/(k+1) below 1500: 4000 gives k = 2 and a gap of 1333.3,
// and exactly 3000 gives k = 2 and a gap of 1000.
int contarCorreasIntermedias(double distancia) { return static_cast<int>(std::floor(distancia / 1500)); }

namespace {

// One roof slope's frame of reference: u along the roof towards the ridge,
// n out of the building, theta the turn of its purlin sections.
struct Faldon {
    Punto u, n;
    double theta;
    double anchoAla;  // column flange width of the side, for the plan lines
};

// A null section from dibujarSeccionCorrea means the depth was not accepted, and the throw leaves
// the whole slope function.
std::shared_ptr<acad::Polyline> seccionGirada(EstadoPrograma& estado, double d, const Punto& P,
                                              const Faldon& f) {
    auto s = dibujarSeccionCorrea(estado, d, P);
    if (!s) throw acad::Error("canto de correa no válido");
    s->Rotate(ap(P), f.theta);
    return s;
}

// Mirror about the purlin's web line; only the mirrored copy stays.
void reflejar(const std::shared_ptr<acad::Polyline>& s, const Punto& P, const Faldon& f, double d) {
    s->Mirror(ap(P), ap(desplazar(P, f.n, d + 2)));
    // The caller's pointer then names the deleted original, so it must not be used after this
    // call.
    s->Delete();
}

void lineaPlanta(EstadoPrograma& estado, const NaveZentariko& nave, const EstadoSeccionNave& sec,
                 const Punto& P, const Faldon& f) {
    // When the section state carries a plan hook, the hook gets the purlin's y and the flange
    // width, and the default line is skipped.
    if (sec.correaEnPlanta) {
        sec.correaEnPlanta(estado, P.y, f.anchoAla);
        return;
    }
    // The default plan line spans the nave's length, inset by half a flange at each end: offset 0,
    // length 30000 and flange 300 give x from 150 to 29850.
    linea(estado, pt(nave.desplazamientoNave + f.anchoAla / 2, P.y),
          pt(nave.desplazamientoNave + nave.longitudNave - f.anchoAla / 2, P.y), "correas");
}

Punto mas(const Punto& p, const Faldon& f, double a, double b) {
    return pt(p.x + a * f.u.x + b * f.n.x, p.y + a * f.u.y + b * f.n.y);
}

// The roof sheet from the lowest field purlin P to the ridge: returns the
// ridge ends of its lower and upper faces.
void chapaCubierta(EstadoPrograma& estado, const Punto& P, const Faldon& f, double d, double yS1,
                   double pendiente, Punto& s1, Punto& s1p) {
    const Punto s0 = mas(P, f, -100, d + 2);
    // Cuts the line through s0 with gradient pendiente (y = pendiente·x + b) at y = yS1, the
    // sheet's end by the ridge axis.
    s1 = pt(calcularXEnRecta(yS1, pendiente, s0.y - pendiente * s0.x), yS1);
    linea(estado, s0, s1, "cubierta");
    auto superior = enCapa(dibujarParalela(estado, s0, s1, -32), "cubierta");
    const Punto s0p = inicio(superior);
    s1p = fin(superior);
    linea(estado, s0, s0p, "cubierta");
}

// Valley gutter between this nave and its neighbour, ending on the column axis.
void canalonLimahoya(EstadoPrograma& estado, const Punto& P, const Faldon& f, double d, double yEje) {
    const Punto v1 = mas(P, f, -30, d + 1), v2 = mas(P, f, 10, d + 1);
    linea(estado, v1, v2, "cubierta");
    const Punto v3 = mas(P, f, -200, d + 1 - 190);
    const Punto v4 = pt(v3.x, yEje);
    linea(estado, v1, v3, "cubierta");
    linea(estado, v3, v4, "cubierta");
}

}  // namespace

// Reads points 1, 2 and 32 of sec, so these must already hold the section half. It also stores
// cantoCorrea and the sheet's ridge ends, which dibujarFaldonDerecho reads, so this slope must be
// drawn before the far one.
void dibujarFaldonIzquierdo(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec) {
    const auto& sI = estado.zentariko.seccionIzda;
    const double c0 = sI[0], tc = sI[4];
    sec.cantoCorrea = calcularCantoCorrea(nave.alturaPortico);
    const double d = sec.cantoCorrea;
    const double m = nave.pendienteCubierta, alfa = std::atan(m);
    const Faldon f{pt(-std::sin(alfa), std::cos(alfa)), pt(-std::cos(alfa), -std::sin(alfa)), alfa,
                   static_cast<double>(sI[3])};
    const Recta techo = L(sec.punto(1), sec.punto(2));
    const double yR = nave.yOrigen + nave.luzNave / 2;

    Punto P;
    if (nave.esPrimera == 1) {
        // First nave: the eave purlin is placed from the outer column face at yOrigen - c0/2 - tc,
        // then the eave gutter is drawn, and the field starts 450 further up the slope.
        P = enY(nave.yOrigen - c0 / 2 - tc + 70 * std::cos(alfa) + d * std::sin(alfa), techo);
        auto alero = seccionGirada(estado, d, P, f);
        lineaPlanta(estado, nave, sec, P, f);
        const Punto B = mas(P, f, 0, d + 2);
        const Punto e1 = mas(B, f, -30, 0), e2 = mas(B, f, 10, 0);
        const Punto e3 = mas(e2, f, 0, -190), e4 = mas(e3, f, 250, 0);
        linea(estado, e1, e2, "cubierta");
        linea(estado, e2, e3, "cubierta");
        linea(estado, e3, e4, "cubierta");
        // Flanges of the eave purlin towards the eave.
        alero->Mirror(ap(P), ap(B));
        alero->Delete();
        P = mas(P, f, 450, 0);
        const Punto e5 = mas(P, f, -10, d + 1), e6 = mas(P, f, 30, d + 1);
        linea(estado, e6, e5, "cubierta");
        linea(estado, e5, e4, "cubierta");
    } else {
        // Inner nave: the lowest purlin stands back from the shared column, and a valley gutter
        // dropping to the column axis takes the place of an eave.
        P = enY(nave.yOrigen + c0 / 2 + 40 + 100 * std::cos(alfa), techo);
        canalonLimahoya(estado, P, f, d, nave.yOrigen);
    }
    seccionGirada(estado, d, P, f);
    // This sheet stops 20 short of the ridge axis and the far one stops 20 past it; the ridge cap
    // bridges the gap between them.
    chapaCubierta(estado, P, f, d, yR - 20, -1 / m, sec.s1Cumbrera, sec.s1pCumbrera);
    lineaPlanta(estado, nave, sec, P, f);

    // Ridge purlin, 300 down the slope from point 32, the rafter's end by the ridge.
    const Punto R = mas(sec.punto(32), f, -300, 0);
    seccionGirada(estado, d, R, f);
    lineaPlanta(estado, nave, sec, R, f);

    const double distancia = calcularDistancia(P, R);
    const int k = contarCorreasIntermedias(distancia);
    // The field purlins split P to R evenly: 5000 gives k = 3, with purlins at 1250, 2500 and 3750
    // from P.
    const double paso = distancia / (k + 1);
    for (int i = 0; i < k; ++i) {
        P = mas(P, f, paso, 0);
        seccionGirada(estado, d, P, f);
        lineaPlanta(estado, nave, sec, P, f);
    }
}

void dibujarFaldonDerecho(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec) {
    const auto& sD = estado.zentariko.seccionDcha;
    const double c0 = sD[0], tc = sD[4];
    const double d = sec.cantoCorrea;
    const double m = nave.pendienteCubierta, alfa = std::atan(m);
    // Mirror of the near frame: u runs towards lower y and the sections turn by -alfa.
    const Faldon f{pt(-std::sin(alfa), -std::cos(alfa)), pt(-std::cos(alfa), std::sin(alfa)), -alfa,
                   static_cast<double>(sD[3])};
    const Recta techo = L(sec.punto(1), sec.punto(2));
    const double yF = nave.yOrigen + nave.luzNave, yR = nave.yOrigen + nave.luzNave / 2;

    Punto P, e4;
    if (nave.esUltima == 1) {
        // Here the eave purlin is left as drawn and every other purlin is mirrored, the reverse of
        // the near slope. On both slopes, then, the eave purlin's flanges face the other way from
        // the field ones.
        P = enY(yF + c0 / 2 + tc - 70 * std::cos(alfa) - d * std::sin(alfa), techo);
        seccionGirada(estado, d, P, f);
        lineaPlanta(estado, nave, sec, P, f);
        const Punto B = mas(P, f, 0, d + 2);
        const Punto e1 = mas(B, f, -30, 0), e2 = mas(B, f, 10, 0);
        const Punto e3 = mas(e2, f, 0, -190);
        e4 = mas(e3, f, 250, 0);
        linea(estado, e1, e2, "cubierta");
        linea(estado, e2, e3, "cubierta");
        linea(estado, e3, e4, "cubierta");
        P = mas(P, f, 450, 0);
    } else {
        P = enY(yF - c0 / 2 - 40 - 100 * std::cos(alfa), techo);
        canalonLimahoya(estado, P, f, d, yF);
    }
    reflejar(seccionGirada(estado, d, P, f), P, f, d);
    // e4 is set only in the last-nave branch, and e5 and e6 need P already moved up the slope.
    if (nave.esUltima == 1) {
        const Punto e5 = mas(P, f, -10, d + 1), e6 = mas(P, f, 30, d + 1);
        linea(estado, e6, e5, "cubierta");
        linea(estado, e5, e4, "cubierta");
    }
    Punto s1, s1p;
    chapaCubierta(estado, P, f, d, yR + 20, 1 / m, s1, s1p);

    // Ridge cap: two arcs bowing away from the building.
    auto& ms = documentoDibujo(estado).ModelSpace();
    // Pairs the near sheet's lower and upper ridge ends with this sheet's. A bulge of -0.05 gives
    // each arc an included angle of about 11.4 degrees.
    for (const auto& [a, b] : {std::pair{sec.s1Cumbrera, s1}, std::pair{sec.s1pCumbrera, s1p}}) {
        auto caballete = ms.AddPolyline({a.x, a.y, 0, b.x, b.y, 0});
        caballete->Layer("cubierta");
        caballete->SetBulge(0, -0.05);
    }
    lineaPlanta(estado, nave, sec, P, f);

    const Punto R = mas(sec.punto(32), f, -300, 0);
    reflejar(seccionGirada(estado, d, R, f), R, f, d);
    lineaPlanta(estado, nave, sec, R, f);

    const double distancia = calcularDistancia(P, R);
    const int k = contarCorreasIntermedias(distancia);
    const double paso = distancia / (k + 1);
    for (int i = 0; i < k; ++i) {
        P = mas(P, f, paso, 0);
        auto s = seccionGirada(estado, d, P, f);
        lineaPlanta(estado, nave, sec, P, f);
        // Mirrored only after the plan line, which uses P and not the section.
        reflejar(s, P, f, d);
    }
}
