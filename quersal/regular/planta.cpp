// The plan of one regular QUERSAL nave.
#include <cmath>

#include "kit/geometria.h"
#include "quersal/comun/correas.h"
#include "quersal/comun/dibujo.h"
#include "quersal/comun/pilares_planta.h"
#include "quersal/regular/pasos.h"

using quersal_dibujo::contorno;
using quersal_dibujo::linea;
using quersal_dibujo::rectangulo;

namespace {

bool entre(double a, double x, double b) { return a <= x && x <= b; }

// The values every step of the plan reads.
struct Plano {
    double sn;      // near column size, used for every outline of the plan
    double y, yF;   // near and far column lines
    double xa, xb;  // the nave's own extent
    double pa, pb;  // the nave before's extent
    bool primera, ultima, gruaInicio;
};

void pilarPlanta(acad::ModelSpace& ms, double x1, double x2, double y1, double y2) {
    rectangulo(ms, x1, x2, y1, y2)->Layer("pilares");
}

// A 120-wide post across a column line at X.
void poste(acad::ModelSpace& ms, const Plano& p, double x, double yLinea) {
    posteQuersal(ms, x, yLinea, p.sn);
}

// A 200-wide column across a column line at X.
void pilarJunta(acad::ModelSpace& ms, const Plano& p, double x, double yLinea) {
    pilarJuntaQuersal(ms, x, yLinea, p.sn);
}

// The same post turned: sn along X, 120 along Y.
void posteGirado(acad::ModelSpace& ms, const Plano& p, double x) {
    pilarPlanta(ms, x - p.sn / 2, x + p.sn / 2, p.y - 60, p.y + 60);
}

// The purlins of one module, placed from its record and mirrored about its
// centre for orientacion other than 0.
void dibujarCorreasModulo(acad::ModelSpace& ms, const Plano& p, const ModuloVigaBanco& r,
                          double xInicioModulo, double S, double C, int16_t orientacion, double pi) {
    for (const double u : posicionesCorreasModulo(r, S, C, pi)) {
        const double x = orientacion == 0 ? xInicioModulo + u : xInicioModulo + S + C - u;
        if (entre(p.xa, x, p.xb)) linea(ms, x, p.y - p.sn / 2, x, p.yF + p.sn / 2)->Layer("Correas");
    }
}

void dibujarModulos(EstadoPrograma& estado, acad::ModelSpace& ms, const NaveQuersal& nave, const Plano& p) {
    const auto& q = estado.quersal;
    double xInicioTramo, xFinTramo;
    if (p.primera) {
        xInicioTramo = p.xa;
        xFinTramo = p.xb;
    } else {
        xInicioTramo = calcularMinimo(p.xa, p.pa);
        xFinTramo = calcularMaximo(p.xb, p.pb);
    }
    const double xInicioSolape = calcularMaximo(p.xa, p.pa);
    const double xFinSolape = calcularMinimo(p.xb, p.pb);
    const bool columnaEntera = p.gruaInicio || p.primera;

    double xInicioModulo = 0;
    for (int k = 1; k <= nave.numModulos; ++k) {
        const double S = q.semimodulosLucernario[k], C = q.semimodulosCiegos[k];
        const double F = nave.orientacion == 0 ? S : C;
        const double xJ = xInicioModulo + F;
        const double xE = xInicioModulo;

        if (entre(xInicioTramo, xJ, xFinTramo)) {
            if (entre(p.xa, xJ, p.xb)) {
                auto l = linea(ms, xJ, p.y - p.sn / 2, xJ, p.yF + p.sn / 2);
                l->Color(3);
                l->Layer("Ejes");
                l->Linetype("Continuous");
            }
            if (!columnaEntera && entre(xInicioSolape, xJ, xFinSolape)) {
                // Both naves meet here on a line without crane: the overlap
                // outline, 150 to 350 beyond the line's near edge.
                contornoSolapeQuersal(ms, xJ, p.y, p.sn);
            } else {
                pilarJunta(ms, p, xJ, p.y);
            }
            if (columnaEntera && entre(xInicioTramo, xE, xFinTramo)) poste(ms, p, xE, p.y);
            if (p.ultima && entre(p.xa, xJ, p.xb)) {
                if (entre(p.xa, xE, p.xb)) poste(ms, p, xE, p.yF);
                pilarJunta(ms, p, xJ, p.yF);
            }
        }

        dibujarCorreasModulo(ms, p, q.modulosVigaBanco[k], xInicioModulo, S, C, nave.orientacion,
                             estado.comun.pi);
        xInicioModulo = xInicioModulo + S + C;
    }
}

void dibujarEsquinas(acad::ModelSpace& ms, const Plano& p) {
    if (p.ultima) {
        poste(ms, p, p.xa, p.yF);
        poste(ms, p, p.xb, p.yF);
    }
    if (p.primera || p.gruaInicio) {
        poste(ms, p, p.xb, p.y);
        poste(ms, p, p.xa, p.y);
        if (!p.primera) {
            if (p.xa != p.pa) poste(ms, p, p.pa, p.y);
            if (p.xb != p.pb) poste(ms, p, p.pb, p.y);
        }
        return;
    }
    // An inner line without crane: where both naves end together one turned
    // post stands for both.
    if (p.xa != p.pa) {
        poste(ms, p, p.xa, p.y);
        poste(ms, p, p.pa, p.y);
    } else {
        posteGirado(ms, p, p.xa);
    }
    if (p.xb == p.pb) {
        posteGirado(ms, p, p.xb);
    } else {
        poste(ms, p, p.xb, p.y);
        poste(ms, p, p.pb, p.y);
    }
}

RepartoVano dibujarLineasBanco(acad::ModelSpace& ms, const NaveQuersal& nave, const Plano& p) {
    const RepartoVano r = repartirVano(nave.luzNave, calcularSeparacionNieve(nave.cargaNieve));
    for (double k = 1; k <= r.numero; ++k) {
        const double y = p.y + k * r.separacion;
        linea(ms, p.xa - p.sn / 2, y, p.xb + p.sn / 2, y)->Color(2);
    }
    return r;
}

RepartoVano dibujarPilaresPinon(acad::ModelSpace& ms, const NaveQuersal& nave, const Plano& p) {
    const RepartoVano r = repartirVano(nave.luzNave, kSeparacionMaximaPilaresPinon);
    for (double x : {p.xa, p.xb}) {
        for (double k = 1; k <= r.numero; ++k) {
            const double yk = p.y + k * r.separacion;
            contorno(ms, {{{x - p.sn / 2, yk + 70, 0},
                           {x + p.sn / 2, yk + 70, 0},
                           {x + p.sn / 2, yk - 70, 0},
                           {x - p.sn / 2, yk - 70, 0}}})
                ->Layer("pilares");
        }
    }
    return r;
}

}  // namespace

PlantaNaveQuersal dibujarPlantaNaveQuersal(EstadoPrograma& estado, const NaveQuersal& nave) {
    acad::ModelSpace& ms = documentoDibujo(estado).ModelSpace();
    Plano p;
    p.sn = nave.tamanoPilarInicio;
    p.y = nave.origenYNave;
    p.yF = nave.origenYNave + nave.luzNave;
    p.xa = nave.desplazamientoNave;
    p.xb = nave.desplazamientoNave + nave.longitudNave;
    p.pa = nave.desplazamientoNaveAnterior;
    p.pb = nave.desplazamientoNaveAnterior + nave.longitudNaveAnterior;
    p.primera = nave.esPrimeraNave == 1;
    p.ultima = nave.esUltimaNave == 1;
    p.gruaInicio = nave.claseGruaInicio != 0;

    dibujarModulos(estado, ms, nave, p);
    dibujarEsquinas(ms, p);
    PlantaNaveQuersal planta;
    planta.lineasBanco = dibujarLineasBanco(ms, nave, p);
    planta.pilaresPinon = dibujarPilaresPinon(ms, nave, p);
    return planta;
}
