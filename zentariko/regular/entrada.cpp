/*
 * Checks and draws the regular plan. comprobarDibujoPlantaRegular returns the first failing
 * message, or an empty string; dibujarPlantaRegularZentariko throws that message as ErrorGenerador
 * before touching the drawing, prepares linetype and drawing, may work out the frame height from
 * the free interior height, then draws each nave and shows the result. Empty service functions
 * fall back to the real height and nave routines.
 */
#include "zentariko/regular/entrada.h"

#include <cmath>

#include "cad/preparar.h"
#include "cad/tiposlinea.h"
#include "kit/errores.h"
#include "zentariko/comun/grua.h"

namespace {

constexpr int kMaxPorticosIntermedios = 49;

}  // namespace

std::string comprobarDibujoPlantaRegular(const EstadoPrograma& estado, double numNaves,
                                         int16_t numPorticosIntermedios) {
    // Checks run in order (plan, intermediate frame count 0 to 49, crane blocks) and the first
    // non-empty text wins.
    if (auto problema = comprobarPlantaRegularZentariko(estado, numNaves); !problema.empty()) return problema;
    if (numPorticosIntermedios < 0 || numPorticosIntermedios > kMaxPorticosIntermedios)
        return "El número de pórticos intermedios debe estar entre 0 y 49";
    return comprobarBloquesGrua(estado);
}

void dibujarPlantaRegularZentariko(EstadoPrograma& estado, double& numNaves, double& alturaPortico,
                                   int16_t& numPorticosIntermedios, double& alturaTexto,
                                   bool& alturaLibreInterior, const ServiciosPlantaRegular& servicios) {
    if (auto problema = comprobarDibujoPlantaRegular(estado, numNaves, numPorticosIntermedios);
        !problema.empty())
        throw ErrorGenerador(problema);

    auto calcularAlturaLibre =
        servicios.calcularAlturaLibre ? servicios.calcularAlturaLibre : calcularAlturaLibreNave;
    auto dibujarNave = servicios.dibujarNave ? servicios.dibujarNave : dibujarNaveZentariko;

    // The cast truncates, so a count of 2.9 would draw 2 naves.
    const int n = static_cast<int>(numNaves);
    auto& doc = *estado.comun.acadDoc;

    asegurarTipoLinea(estado, "Trazo_y_punto");
    prepararDibujoZentariko(estado, alturaTexto);

    // Every nave's height is computed before any nave is drawn, and the largest is stored, so all
    // naves share one value; for results 7000, 7500 and 7200 it is 7500.
    if (alturaLibreInterior) {
        int32_t mayor = calcularAlturaLibre(
            estado, prepararArgumentosAlturaLibre(estado, n, 0, alturaPortico, alturaTexto));
        for (int i = 1; i < n; ++i) {
            int32_t r = calcularAlturaLibre(
                estado, prepararArgumentosAlturaLibre(estado, n, i, alturaPortico, alturaTexto));
            if (r > mayor) mayor = r;
        }
        estado.zentariko.alturaPorticoCalculada = mayor;
    }

    for (int i = 0; i < n; ++i) {
        dibujarNave(estado, prepararArgumentosNave(estado, n, i, alturaPortico, numPorticosIntermedios,
                                                   alturaTexto, alturaLibreInterior));
    }

    // Showing, zooming and regenerating come only after the last nave is drawn.
    estado.comun.acadApp->Visible(true);
    estado.comun.acadApp->ZoomAll();
    doc.Regen(1);
}
