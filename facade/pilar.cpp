/*
 * Draws the column: its outer face up to 10 under the top and its label. It then gets the depth C
 * from the profile tables and stores it for the later stages, draws the inner face at x0 + C, and
 * draws the cap plate as two lines joined at their ends.
 */
#include "facade/pilar.h"

#include <array>

#include "kit/tablas.h"

using namespace fachada_dibujo;

namespace {

// Depths of the rolled sections, in the order of the dialog's size lists.
constexpr std::array<double, 18> kCantoIPE = {80,  100, 120, 140, 160, 180, 200, 220, 240,
                                              270, 300, 330, 360, 400, 450, 500, 550, 600};
constexpr std::array<double, 19> kCantoHEA = {96,  114, 133, 152, 171, 190, 210, 230, 250, 270,
                                              290, 310, 330, 350, 390, 440, 490, 540, 590};
constexpr std::array<double, 19> kCantoHEB = {100, 120, 140, 160, 180, 200, 220, 240, 260, 280,
                                              300, 320, 340, 360, 400, 450, 500, 550, 600};

template <std::size_t N>
double entrada(const std::array<double, N>& tabla, int16_t indice) {
    // An index outside the table gives 0, which puts the inner face on the outer one.
    return indice >= 0 && static_cast<std::size_t>(indice) < N ? tabla[static_cast<std::size_t>(indice)] : 0;
}

}  // namespace

double calcularCantoPilarFachada(const std::string& nombrePerfil, int16_t indicePerfil, int16_t alturaPilar) {
    if (nombrePerfil == "IPE") return entrada(kCantoIPE, indicePerfil);
    if (nombrePerfil == "HEA") return entrada(kCantoHEA, indicePerfil);
    if (nombrePerfil == "HEB") return entrada(kCantoHEB, indicePerfil);
    // A "2 UPN" depth ignores the size index and depends only on the column height.
    if (nombrePerfil == "2 UPN") return calcularTamanoPilar(alturaPilar, 0, "No");
    return 0;
}

void unirExtremosLineasEstructura(ContextoFachada& ctx, const std::shared_ptr<acad::Line>& primera,
                                  const std::shared_ptr<acad::Line>& segunda) {
    // Joins start to start and end to end, so both lines must run the same way, as the cap's two
    // lines do, from left to right.
    linea(ctx, pt(primera->StartPoint()), pt(segunda->StartPoint()), "ESTRUCTURA_Q2B");
    linea(ctx, pt(primera->EndPoint()), pt(segunda->EndPoint()), "ESTRUCTURA_Q2B");
}

void dibujarPilarFachada(ContextoFachada& ctx) {
    const auto& f = ctx.f();
    const double x0 = ctx.x0, y0 = ctx.y0, a = f.alturaPilar;

    linea(ctx, pt(x0, y0), pt(x0, y0 + a - 10), "ESTRUCTURA_Q2B");
    const double yRotulo = y0 + (a - 10) / 2;
    // Case 1 labels the column as structure, and the other cases as cladding.
    rotulo(ctx, {{pt(x0 + 30, yRotulo), pt(x0 - 870, yRotulo)}},
           f.casoPinon == 1 ? "Pilar 'estructura'" : "Pilar 'cierre'", pt(x0 - 870, yRotulo),
           kAlineacionIzquierdaAbajo);

    // C must be set before the inner face and the cap are placed. For example, IPE at index 4
    // gives 160, the inner face at x0 + 160, and a cap from x0 - 15 to x0 + 175.
    ctx.C = calcularCantoPilarFachada(f.nombrePerfil, f.indicePerfil, f.alturaPilar);
    const double C = ctx.C;
    linea(ctx, pt(x0 + C, y0), pt(x0 + C, y0 + a - 10), "ESTRUCTURA_Q2B");

    // Cap plate: 10 thick, 15 beyond each face.
    auto inferior = linea(ctx, pt(x0 - 15, y0 + a - 10), pt(x0 + C + 15, y0 + a - 10), "ESTRUCTURA_Q2B");
    auto superior = linea(ctx, pt(x0 - 15, y0 + a), pt(x0 + C + 15, y0 + a), "ESTRUCTURA_Q2B");
    unirExtremosLineasEstructura(ctx, inferior, superior);
}
