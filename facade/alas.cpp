/*
 * Draws the flange lines of a facade column, chosen by the profile name in EstadoFachada. A "2
 * UPN" column gets batten plates and the UPN flange lines between them, sized by kPresillas. An
 * IPE, HEA or HEB column gets two vertical lines, each inset by the flange thickness taken from
 * the tables. Either path stores the inset in ctx.I. The table getters give 0 for a size or index
 * off their tables.
 */
#include "facade/alas.h"

#include <array>
#include <cmath>

#include "kit/mensajes.h"

using namespace fachada_dibujo;

namespace {

// Flange thickness tf of the European hot-rolled sections, in the order of
// the dialog's size lists.
constexpr std::array<double, 18> kAlaIPE = {5.2,  5.7,  6.3,  6.9,  7.4,  8.0,  8.5,  9.2,  9.8,
                                            10.2, 10.7, 11.5, 12.7, 13.5, 14.6, 16.0, 17.2, 19.0};
constexpr std::array<double, 19> kAlaHEA = {8,  8,    8.5,  9,    9.5, 10, 11, 12, 12.5, 13,
                                            14, 15.5, 16.5, 17.5, 19,  21, 23, 24, 25};
constexpr std::array<double, 19> kAlaHEB = {10, 11,   12,   13,   14, 15, 16, 17, 17.5, 18,
                                            19, 20.5, 21.5, 22.5, 24, 26, 28, 29, 30};

struct FilaPresillas {
    int tamano, separacion, altura, anchoAla;
};
constexpr std::array<FilaPresillas, 12> kPresillas = {{{80, 665, 120, 45},
                                                       {100, 735, 120, 50},
                                                       {120, 795, 140, 55},
                                                       {140, 875, 140, 60},
                                                       {160, 945, 160, 65},
                                                       {180, 1010, 160, 70},
                                                       {200, 1070, 160, 75},
                                                       {220, 1150, 180, 80},
                                                       {240, 1210, 180, 85},
                                                       {260, 1280, 200, 90},
                                                       {280, 1370, 200, 95},
                                                       {300, 1450, 200, 100}}};

// A size off the table shows the message on every call, so each getter below shows it too and
// returns 0.
const FilaPresillas* filaPresillas(int tamano) {
    for (const auto& f : kPresillas)
        if (f.tamano == tamano) return &f;
    mostrarAviso("error en funcion spresilla");
    return nullptr;
}

template <std::size_t N>
double entrada(const std::array<double, N>& tabla, int16_t indice) {
    // A negative or too-large index gives 0 instead of reading outside the table.
    return indice >= 0 && static_cast<std::size_t>(indice) < N ? tabla[static_cast<std::size_t>(indice)] : 0;
}

void alasLaminado(ContextoFachada& ctx, double I) {
    const double x0 = ctx.x0, y0 = ctx.y0, C = ctx.C, yTope = y0 + ctx.f().alturaPilar - 10;
    ctx.I = I;
    linea(ctx, pt(x0 + I, y0), pt(x0 + I, yTope), "ESTRUCTURA_Q2B");
    linea(ctx, pt(x0 + C - I, y0), pt(x0 + C - I, yTope), "ESTRUCTURA_Q2B");
}

void presillas(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    const double x0 = ctx.x0, y0 = ctx.y0, C = ctx.C;
    // One look-up, so a size off the table shows its message once and the
    // stage draws nothing (the dialog offers only the table's sizes).
    const FilaPresillas* fila = filaPresillas(f.tamanoPerfil);
    if (!fila) return;
    const double h = fila->altura, s = fila->separacion, b = fila->anchoAla;
    // Plates spread from 100 below the floor up to the top plate's centre,
    // h/2 under the cap plate.
    const double G = (f.alturaPilar - 10) - h / 2 + 100;
    // For example, size 160 (h 160, s 945, b 65) on a 5000 column gives G 5010, n 6 and L 835. The
    // first plate spans y0+655 to y0+815, and the last tops out at y0+4990, 10 below the column
    // top.
    const int n = static_cast<int>(std::floor(G / s)) + 1;
    if (n <= 0) return;  // a column lower than half a plate has no room for one
    const double L = G / n;
    for (int k = 0; k < n; ++k) {
        const double yb = y0 - 100 + (k + 1) * L - h / 2;
        polilinea(ctx,
                  {pt(x0 + 15, yb), pt(x0 + 15, yb + h), pt(x0 + C - 15, yb + h), pt(x0 + C - 15, yb),
                   pt(x0 + 15, yb)},
                  "ESTRUCTURA_Q2B");
        // The first flange line starts at the floor and each later one at the top of the plate
        // below, so the lines fill the gaps between plates.
        const double ys = k == 0 ? y0 : y0 - 100 + k * L + h / 2;
        linea(ctx, pt(x0 + b, ys), pt(x0 + b, yb), "ESTRUCTURA_Q2B");
        linea(ctx, pt(x0 + C - b, ys), pt(x0 + C - b, yb), "ESTRUCTURA_Q2B");
    }
    // Records the UPN flange width as the inset.
    ctx.I = b;
}

}  // namespace

double espesorAlaPerfilFachada(const std::string& serie, int16_t indice) {
    if (serie == "IPE") return entrada(kAlaIPE, indice);
    if (serie == "HEA") return entrada(kAlaHEA, indice);
    if (serie == "HEB") return entrada(kAlaHEB, indice);
    return 0;
}

int obtenerSeparacionPresillas(int tamano) {
    const auto* f = filaPresillas(tamano);
    return f ? f->separacion : 0;
}
int obtenerAlturaPresilla(int tamano) {
    const auto* f = filaPresillas(tamano);
    return f ? f->altura : 0;
}
int obtenerAnchoAlaUpn(int tamano) {
    const auto* f = filaPresillas(tamano);
    return f ? f->anchoAla : 0;
}

void dibujarAlasPilarFachada(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    if (f.nombrePerfil == "2 UPN") {
        presillas(ctx);
    } else if (f.nombrePerfil == "IPE" || f.nombrePerfil == "HEA" || f.nombrePerfil == "HEB") {
        alasLaminado(ctx, espesorAlaPerfilFachada(f.nombrePerfil, f.indicePerfil));
    } else {
        // An unknown name draws nothing and leaves ctx.I as it was.
        mostrarAviso("error en nombre de perfil");
    }
}
