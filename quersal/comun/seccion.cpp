/*
 * Draws one nave's transverse section. First calcularValoresSeccionQuersal derives the roof depth,
 * the plate spacing and the shaft half widths. Then the columns are drawn, then the bearing beam
 * between the roof reference x0 and the column tops xt. Niveles gathers the X levels that both
 * passes share, and Pilar carries one column line's Y and half sizes. Each column type is
 * assembled from faces, batten plates, feet and, for crane lines, the head outlines from
 * cabezaGrua.
 */
#include "quersal/comun/seccion.h"

#include <cmath>

#include "quersal/comun/dibujo.h"
#include "quersal/comun/tablas.h"

using quersal_dibujo::contorno;
using quersal_dibujo::linea;

namespace {

// One column line of the section.
struct Pilar {
    double yc;  // Y of the column line
    double h;   // half size
    double w;   // half width of the upper shaft
};

// The section's fixed X levels.
struct Niveles {
    // x0 is the roof reference, xt the column top, altura the nave height, n the last plate's
    // index and s the plate spacing.
    double x0, xt, altura, n, s;
    double xPie() const { return xt + (n + 1) * s + 280; }  // 200 below the floor
    // calcularPresillas makes (n + 1)·s equal alturaNave − 80. So xSuelo is xt + alturaNave, the
    // floor, and xPie is 200 further.
    double xSuelo() const { return xt + (n + 1) * s + 80; }
};

// Outer faces at yc ± h, running from xA down to the floor. Crane columns start them
// kAltoCabezaGrua below the top, where the head ends.
void dibujarCaras(acad::ModelSpace& ms, const Niveles& nv, const Pilar& p, double xA) {
    linea(ms, xA, p.yc + p.h, nv.xt + nv.altura, p.yc + p.h);
    linea(ms, xA, p.yc - p.h, nv.xt + nv.altura, p.yc - p.h);
}

void dibujarPresillas(acad::ModelSpace& ms, const Niveles& nv, const Pilar& p, bool conGrua) {
    const double c = p.h - 25;
    for (double i = 0; i <= nv.n; ++i) {
        const double xi = nv.xt + i * nv.s;
        // The last interval ends at xPie, so the inner lines run into the footing.
        const double xFin = i < nv.n ? nv.xt + (i + 1) * nv.s : nv.xPie();
        double x1;
        bool presilla;
        if (!conGrua || i * nv.s > kAltoCabezaGrua) {
            presilla = true;
            x1 = xi + 160;
        } else if ((i + 1) * nv.s > kAltoCabezaGrua) {
            presilla = false;  // inside the crane head: only the inner lines below it
            x1 = nv.xt + kAltoCabezaGrua;
        } else {
            continue;
        }
        if (presilla)
            contorno(
                ms,
                {{{xi, p.yc + c, 0}, {xi, p.yc - c, 0}, {xi + 160, p.yc - c, 0}, {xi + 160, p.yc + c, 0}}});
        linea(ms, x1, p.yc + p.h - 100, xFin, p.yc + p.h - 100);
        linea(ms, x1, p.yc - p.h + 100, xFin, p.yc - p.h + 100);
    }
}

// The foot flares 100 beyond each face between the floor and xPie.
void dibujarPies(acad::ModelSpace& ms, const Niveles& nv, const Pilar& p) {
    linea(ms, nv.xPie(), p.yc + p.h + 100, nv.xSuelo(), p.yc + p.h);
    linea(ms, nv.xPie(), p.yc - p.h - 100, nv.xSuelo(), p.yc - p.h);
}

// Evaluates a table row: X = xt + dx, Y = yc + kh·h + kw·w + c.
acad::Point verticeCabeza(const Niveles& nv, const Pilar& p, const VerticeCabeza& v) {
    return {nv.xt + v.dx, p.yc + v.y.kh * p.h + v.y.kw * p.w + v.y.c, 0};
}

// The four shaft lines span xt + kInicioFuste to xt + kFinFuste. The same vertex array v is reused
// for the corbel and then the cap plate.
void dibujarCabezaGrua(acad::ModelSpace& ms, const Niveles& nv, const Pilar& p, LadoGrua lado) {
    const CabezaGrua& cabeza = cabezaGrua(lado);
    for (const auto& o : cabeza.lineasFuste) {
        const double y = p.yc + o.kh * p.h + o.kw * p.w + o.c;
        linea(ms, nv.xt + kInicioFuste, y, nv.xt + kFinFuste, y);
    }
    std::array<acad::Point, 4> v;
    for (int i = 0; i < 4; ++i) v[i] = verticeCabeza(nv, p, cabeza.mensula[i]);
    contorno(ms, v);
    for (int i = 0; i < 4; ++i) v[i] = verticeCabeza(nv, p, cabeza.placa[i]);
    contorno(ms, v);
}

void dibujarPilarPresillado(acad::ModelSpace& ms, const Niveles& nv, const Pilar& p) {
    dibujarCaras(ms, nv, p, nv.xt);
    dibujarPresillas(ms, nv, p, false);
    dibujarPies(ms, nv, p);
}

void dibujarPilarGrua(acad::ModelSpace& ms, const Niveles& nv, const Pilar& p, LadoGrua lado) {
    dibujarCaras(ms, nv, p, nv.xt + kAltoCabezaGrua);
    dibujarCabezaGrua(ms, nv, p, lado);
    dibujarPresillas(ms, nv, p, true);
    dibujarPies(ms, nv, p);
}

// A plain column is a fixed 200 wide whatever its size, with no plates or foot.
void dibujarPilarSimple(acad::ModelSpace& ms, const Niveles& nv, const Pilar& p) {
    linea(ms, nv.xt, p.yc + 100, nv.xt + nv.altura, p.yc + 100);
    linea(ms, nv.xt, p.yc - 100, nv.xt + nv.altura, p.yc - 100);
}

Niveles niveles(const MarcoSeccionQuersal& marco, const NaveSeccionQuersal& nave,
                const ValoresSeccionQuersal& v) {
    // xt = x0 + alturaPlacaCumbrera puts the column tops below the roof reference.
    return {marco.x0, marco.x0 + v.alturaPlacaCumbrera, nave.alturaNave, v.ultimaPresilla, v.pasoPresillas};
}

}  // namespace

ValoresSeccionQuersal calcularValoresSeccionQuersal(const ModuloVigaBanco& vigaRedActual, double alturaNave,
                                                    int16_t tamanoPilarInicio, int16_t tamanoPilarFin) {
    ValoresSeccionQuersal v;
    // The difference of two Y values of the module record is used as a depth along X.
    v.alturaPlacaCumbrera = vigaRedActual.yPlacaCumbrera() - vigaRedActual.yBase();
    const Presillas presillas = calcularPresillas(alturaNave);
    v.ultimaPresilla = presillas.ultimaPresilla;
    v.pasoPresillas = presillas.pasoPresillas;
    v.semiAnchoFusteInicio = semiAnchoFuste(tamanoPilarInicio);
    v.semiAnchoFusteFin = semiAnchoFuste(tamanoPilarFin);
    return v;
}

void dibujarPilaresSeccionQuersal(acad::ModelSpace& ms, const MarcoSeccionQuersal& marco,
                                  const NaveSeccionQuersal& nave, const ValoresSeccionQuersal& valores) {
    const Niveles nv = niveles(marco, nave, valores);
    const double yn = marco.yOrigen + nave.origenYNave;

    // Far column: class 0 draws battened, class 1 draws a crane column opening toward −Y, and any
    // other class draws nothing.
    if (nave.esUltimaNave == 1) {
        const Pilar fin{yn + nave.luzNave, nave.tamanoPilarFin / 2.0, double(valores.semiAnchoFusteFin)};
        if (nave.claseGruaFin == 0)
            dibujarPilarPresillado(ms, nv, fin);
        else if (nave.claseGruaFin == 1)
            dibujarPilarGrua(ms, nv, fin, LadoGrua::MenosY);
    }

    const Pilar inicio{yn, nave.tamanoPilarInicio / 2.0, double(valores.semiAnchoFusteInicio)};
    // Near column: class 1 means a crane in this nave (+Y side), class 2 in the nave before (−Y
    // side), class 3 both. A crane-free line is battened only at the first nave. Other values draw
    // nothing.
    if (nave.claseGruaInicio == 0) {
        if (nave.esPrimeraNave == 1)
            dibujarPilarPresillado(ms, nv, inicio);
        else
            dibujarPilarSimple(ms, nv, inicio);
    } else if (nave.claseGruaInicio == 1) {
        dibujarPilarGrua(ms, nv, inicio, LadoGrua::MasY);
    } else if (nave.claseGruaInicio == 2) {
        dibujarPilarGrua(ms, nv, inicio, LadoGrua::MenosY);
    } else if (nave.claseGruaInicio == 3) {
        dibujarPilarGrua(ms, nv, inicio, LadoGrua::Ambos);
    }
}

// Centres the vertical on the crane column's upper shaft. The +Y head's shaft spans yc − h to yc −
// h + 2w, so class 1 shifts by w − h, and class 2 mirrors it. For example, size 600 with w = 150
// gives −150 and +150. The two-sided head is centred, so class 3 gives 0.
double desplazamientoMontanteInicio(double claseGrua, double semiTamano, double semiAnchoFuste) {
    if (claseGrua == 1) return semiAnchoFuste - semiTamano;
    if (claseGrua == 2) return semiTamano - semiAnchoFuste;
    return 0;
}

double desplazamientoMontanteFin(int esUltimaNave, double claseGrua, double semiTamano,
                                 double semiAnchoFuste) {
    // The last nave's far column is always drawn with the −Y head, so any crane class there takes
    // the −Y shift.
    if (esUltimaNave == 1) return claseGrua != 0 ? semiTamano - semiAnchoFuste : 0;
    if (claseGrua == 1) return semiAnchoFuste - semiTamano;
    if (claseGrua == 2) return semiTamano - semiAnchoFuste;
    return 0;
}

void dibujarVigaPortanteSeccionQuersal(acad::ModelSpace& ms, const MarcoSeccionQuersal& marco,
                                       const NaveSeccionQuersal& nave, const ValoresSeccionQuersal& valores) {
    const Niveles nv = niveles(marco, nave, valores);
    const double x0 = nv.x0, xt = nv.xt;
    const double yn = marco.yOrigen + nave.origenYNave;
    const double yf = yn + nave.luzNave;
    const double hn = nave.tamanoPilarInicio / 2.0;
    const double hf = nave.tamanoPilarFin / 2.0;
    const double m = nave.numLineasBanco;
    const double e = nave.separacionLineasBanco;
    auto y = [&](double i) { return yn + i * e; };

    // Ground and chords, all to hn beyond both column lines.
    linea(ms, nv.xPie(), yn - hn - 100, nv.xPie(), yf + hn + 100)->Color(2);
    // The floor line spans exactly both column faces, while the ground line above it reaches 100
    // further.
    linea(ms, nv.xSuelo(), yn - hn, nv.xSuelo(), yf + hn)->Color(3);
    contorno(ms, {{{xt, yf + hn, 0}, {xt - 80, yf + hn, 0}, {xt - 80, yn - hn, 0}, {xt, yn - hn, 0}}});
    // The top chord reaches a further 75 beyond each column's half size.
    contorno(ms, {{{x0, yf + hn + 75, 0},
                   {x0 + 120, yf + hn + 75, 0},
                   {x0 + 120, yn - hn - 75, 0},
                   {x0, yn - hn - 75, 0}}});

    // A diagonal's slope crosses a bay less one vertical's 120 width over altoDiagonal. For
    // example, e = 3000 with altoDiagonal 1500 gives atan(2880 / 1500) ≈ 62.5°.
    const double altoDiagonal = valores.alturaPlacaCumbrera - 200;
    const double anguloDiagonal = std::atan((e - 120) / altoDiagonal);
    const double oInicio =
        desplazamientoMontanteInicio(nave.claseGruaInicio, hn, valores.semiAnchoFusteInicio);
    const double oFin =
        desplazamientoMontanteFin(nave.esUltimaNave, nave.claseGruaFin, hf, valores.semiAnchoFusteFin);

    // A vertical is 120 wide (ym ± 60) and runs from x0 + 140 down to xt − 100.
    auto montante = [&](double ym) {
        contorno(ms, {{{x0 + 140, ym + 60, 0},
                       {xt - 100, ym + 60, 0},
                       {xt - 100, ym - 60, 0},
                       {x0 + 140, ym - 60, 0}}});
    };
    // The seat is a trapezoid above the top chord, 420 wide at x0 and narrowing to 200 at x0 −
    // 175.
    auto apoyo = [&](double ym) {
        contorno(ms,
                 {{{x0, ym - 210, 0}, {x0, ym + 210, 0}, {x0 - 175, ym + 100, 0}, {x0 - 175, ym - 100, 0}}});
    };

    // This makes m + 1 verticals at yn + i·e, with only the first shifted. When (m + 1)·e equals
    // luzNave, y(m + 1) is yf.
    for (double i = 0; i <= m; ++i) {
        const double ym = y(i) + (i == 0 ? oInicio : 0);
        montante(ym);
        apoyo(ym);
    }
    // The far vertical is drawn only for the last nave, but its seat always is.
    if (nave.esUltimaNave == 1) montante(yf + oFin);
    apoyo(yf + oFin);

    const double p = m + 1;
    const double mitad = std::floor(p / 2);
    // p counts the bays. For example, p = 5 gives mitad 2 and c 3: bays 3 and 4 slope toward +Y,
    // bays 0 and 1 toward −Y, and bay 2 is the middle. With p = 4, c = 2 and there is no middle
    // bay.
    const double c = mitad == p / 2 ? p / 2 : mitad + 1;

    // A diagonal from the foot of one vertical to the head of the next:
    // yPie, yCabeza the faces it leaves and reaches, sentido +1 when it runs
    // towards +Y, −1 towards −Y.
    auto diagonal = [&](double yPie, double yCabeza, double sentido, double angulo) {
        // cs and sn offset the ends of a 120-wide bar set at the given angle.
        const double cs = 120 * std::cos(angulo), sn = 120 * std::sin(angulo);
        contorno(ms, {{{xt - 100, yPie + sentido * cs, 0},
                       {xt - 100 - sn, yPie, 0},
                       {x0 + 140, yCabeza - sentido * cs, 0},
                       {x0 + 140 + sn, yCabeza, 0}}});
    };

    // Bay i runs from y(i) to y(i + 1), and the last bay's head takes the far shift.
    for (double i = c; i <= m; ++i) {
        const double o = i == m ? oFin : 0;
        diagonal(y(i) + 60, y(i + 1) - 60 + o, 1, anguloDiagonal);
    }
    // These mirror the loop above: each diagonal leaves y(i + 1) and rises toward y(i), and bay
    // 0's head takes the near shift.
    for (double i = 0; i <= mitad - 1; ++i) {
        const double o = i == 0 ? oInicio : 0;
        diagonal(y(i + 1) - 60, y(i) + 60 + o, -1, anguloDiagonal);
    }
    // With an odd bay count, middle bay c − 1 gets two half-bay diagonals that meet at its centre
    // ymedio, using the steeper half-bay angle.
    if (mitad - p / 2 != 0) {
        const double anguloMedio = std::atan((e / 2 - 120) / altoDiagonal);
        const double ymedio = yn + (c - 0.5) * e;
        diagonal(y(c) - 60, ymedio + 60, -1, anguloMedio);
        diagonal(y(c - 1) + 60, ymedio - 60, 1, anguloMedio);
    }

    // A 32-deep band sits 250 above x0, as long as the top chord.
    contorno(ms, {{{x0 - 250, yf + hn + 75, 0},
                   {x0 - 282, yf + hn + 75, 0},
                   {x0 - 282, yn - hn - 75, 0},
                   {x0 - 250, yn - hn - 75, 0}}});
}

// The values are computed once and shared by both passes, so the columns and beam agree on xt, the
// plates and the shifts.
ValoresSeccionQuersal dibujarSeccionNaveQuersal(acad::ModelSpace& ms, const MarcoSeccionQuersal& marco,
                                                const NaveSeccionQuersal& nave,
                                                const ModuloVigaBanco& vigaRedActual) {
    const ValoresSeccionQuersal valores = calcularValoresSeccionQuersal(
        vigaRedActual, nave.alturaNave, nave.tamanoPilarInicio, nave.tamanoPilarFin);
    dibujarPilaresSeccionQuersal(ms, marco, nave, valores);
    dibujarVigaPortanteSeccionQuersal(ms, marco, nave, valores);
    return valores;
}
