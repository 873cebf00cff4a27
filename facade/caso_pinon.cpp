#include "facade/caso_pinon.h"

#include <algorithm>
#include <cmath>

#include "facade/caso_lateral.h"
#include "kit/mensajes.h"

using namespace fachada_dibujo;

namespace {

bool conTerrazaBloque(const EstadoFachada& f) { return f.falsaTerraza != "No"; }

// The front cases 1 and 2 differ only in these constants for the gable block
// and the terrace flashing with its tube, written once below.
struct ConstantesFrente {
    BloquesFrente bloques;
    double k;                 // least distance of the block inside the post line, less 160
    double d;                 // how far the false-terrace block sits below the column top
    double yRemate;           // flashing's lower end, above the column top
    double pieTuboSinRemate;  // tube foot when the block was pushed in
};
constexpr ConstantesFrente kFrenteSur{kBloquesFrenteSur, 236.24, 42.5, 415.3, 344.3};
constexpr ConstantesFrente kFrenteNorte{kBloquesFrenteNorte, 235.54, 29.27, 502.57, 471.47};

double yA(const ContextoFachada& ctx) { return ctx.y0 + ctx.f().alturaPilar; }

void arco(ContextoFachada& ctx, const Punto& centro, double grados0, double grados1) {
    const double pi = ctx.estado.comun.pi;
    auto a = ctx.doc().ModelSpace().AddArc(ap(centro), 25, pi * grados0 / 180, pi * grados1 / 180);
    a->Layer("FALSO_TECHO");
}

// Gable block of a front case; returns the shift s into the building.
double bloqueFrente(ContextoFachada& ctx, const ConstantesFrente& K) {
    const auto& f = ctx.f();
    const double x0 = ctx.x0, C = ctx.C;
    if (!conTerrazaBloque(f)) {
        bloqueExplotado(ctx, K.bloques.bloque, pt(x0 + C / 2, yA(ctx)));
        return 0;
    }
    if (f.vueloPinon == 0) {
        bloqueExplotado(ctx, K.bloques.bloqueTerraza, pt(x0, yA(ctx) - K.d));
        return 0;
    }
    const double s = std::max(0.0, ctx.desplazamientoVuelo + K.k + 160 - C / 2);
    bloqueExplotado(ctx, K.bloques.bloque, pt(x0 + C / 2 + s, yA(ctx)));
    return s;
}

// Flashing from the block to the post's inner face and the third tube.
void remateYTuboFrente(ContextoFachada& ctx, const ConstantesFrente& K) {
    const auto& f = ctx.f();
    if (f.falsaTerraza != "Si" || f.vueloPinon == 0) return;
    const double x0 = ctx.x0, X = ctx.desplazamientoVuelo, m = ctx.C / 2;
    const double yR = yA(ctx) + K.yRemate;
    double b;
    if (m > X + K.k + 190) {
        linea(ctx, pt(x0 + m - K.k, yR), pt(x0 + X + 190, yR + 20), "REMATES");
        linea(ctx, pt(x0 + X + 190, yR + 20), pt(x0 + X + 160, yR + 20), "REMATES");
        b = yR + 21;
    } else if (m > X + K.k + 160) {
        linea(ctx, pt(x0 + m - K.k, yR), pt(x0 + X + 160, yR), "REMATES");
        b = yR + 1;
    } else {
        b = yA(ctx) + K.pieTuboSinRemate;
    }
    const double xt = x0 + X + 161;
    auto p = polilinea(ctx, {pt(xt, b), pt(xt, b + 30), pt(xt + 28, b + 30), pt(xt + 28, b), pt(xt, b)},
                       "ESTRUCTURA_CIERRE");
    for (int i = 0; i < 4; ++i) p->SetWidth(i, 2, 2);
}

bool conFalsoTecho(const EstadoFachada& f) { return f.falsaTerraza == "No" || f.vueloPinon != 0; }

}  // namespace

void dibujarCasoPinon(ContextoFachada& ctx) {
    switch (ctx.f().casoPinon) {
        case 1:
            dibujarFrenteSur(ctx);
            break;
        case 2:
            dibujarFrenteNorte(ctx);
            break;
        case 3:
            dibujarCasoCanalon(ctx);
            break;
        case 4:
            dibujarCasoVigaPortante(ctx);
            break;
        default:
            mostrarAviso("error en caso de piñon");
            break;
    }
}

void dibujarFrenteSur(ContextoFachada& ctx) {
    const double s = bloqueFrente(ctx, kFrenteSur);
    if (conFalsoTecho(ctx.f())) {
        // Waves of pitch 86 from the column's outer face inwards.
        const double x0 = ctx.x0, y = yA(ctx), yF = y - 42.5;
        const double W = ctx.C / 2 + 748 + s;
        const long long N = std::llround(std::nearbyint(W / 86));  // a half to the even neighbour
        for (long long j = 0; j <= N; ++j) {
            const double cj = x0 + 21.75 + 86.0 * j;
            arco(ctx, pt(cj, yF - 12.5), 30, 150);
            if (j == N - 2)
                rotulo(ctx, {{pt(cj, y - 130), pt(cj, y - 30)}, {pt(cj, y - 130), pt(x0 + 1275, y - 130)}},
                       "Falso Techo", pt(x0 + 1275, y - 120), kAlineacionDerecha);
            arco(ctx, pt(cj + 43.5, yF + 12.5), 210, 330);
        }
    }
    remateYTuboFrente(ctx, kFrenteSur);
}

void dibujarFrenteNorte(ContextoFachada& ctx) {
    const double s = bloqueFrente(ctx, kFrenteNorte);
    if (conFalsoTecho(ctx.f())) {
        // Waves of pitch 86.6025 laid from x0 + W back to the column's outer
        // face, closed by one bulged piece whose height follows the rest.
        const double x0 = ctx.x0, yF = yA(ctx) - 39.35;
        const double W = ctx.C / 2 + 37.46 + s;
        const double n = W / 86.6025;
        const long long r = std::llround(std::nearbyint(W)) % 87;
        // With no wave the closing piece starts at x0 + W itself.
        double cL = x0 + W + 21.65;
        for (long long j = 0; j <= n - 1; ++j) {
            const double cj = x0 + W - 21.75 - 86.6025 * j;
            arco(ctx, pt(cj, yF - 12.5), 30, 150);
            arco(ctx, pt(cj - 43.5, yF + 12.5), 210, 330);
            cL = cj - 43.5;
        }
        if (r > 43.5) {
            arco(ctx, pt(cL - 43.5, yF - 12.5), 30, 150);
            auto p = polilinea(ctx, {pt(cL - 43.5 - 21.65, yF), pt(x0, yF)}, "FALSO_TECHO");
            p->SetBulge(0, -25 / (r - 43.5));
        } else {
            auto p = polilinea(ctx, {pt(cL - 21.65, yF), pt(x0, yF)}, "FALSO_TECHO");
            p->SetBulge(0, r == 0 ? 0.0 : 25.0 / r);  // no rest: a straight piece
        }
    }
    remateYTuboFrente(ctx, kFrenteNorte);
}
