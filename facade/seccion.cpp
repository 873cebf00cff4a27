/*
 * Runs the facade section from the dialog's values. It checks that each block the run inserts has
 * its DXF beside it, attaches to the host and asks for a point. It then prepares the document and
 * layers and draws the ten stages from a context built once at that point. Nothing is drawn until
 * the block check passes and a point is picked.
 */
#include "facade/seccion.h"

#include <cmath>
#include <exception>
#include <filesystem>

#include "cad/enlace.h"
#include "cad/preparar.h"
#include "cad/recursos.h"
#include "facade/alas.h"
#include "facade/caso_pinon.h"
#include "facade/cierre.h"
#include "facade/correas.h"
#include "facade/falsa_terraza.h"
#include "facade/muro.h"
#include "facade/pilar.h"
#include "facade/remate_coronacion.h"
#include "facade/remate_muro.h"
#include "facade/vuelo.h"
#include "kit/errores.h"
#include "kit/mensajes.h"

// Tries every registered host name; a name that does not answer is not an
// error here. A missing document is reported by the caller ("No hay ningún
// dibujo abierto").
void conectarFachada(EstadoComun& comun) {
    conectarCon(kProgIdsFachada, comun.acadDocFachada, comun.acadDocFachada2, comun.acadApp);
}

std::vector<std::string> bloquesSeccionFachada(const EstadoFachada& f) {
    std::vector<std::string> bloques = {kBloqueSuelo, kBloqueCorrea};
    for (auto& b : bloquesCasoPinon(f)) bloques.push_back(b);
    return bloques;
}

std::string comprobarBloquesFachada(const EstadoFachada& f) {
    for (const auto& literal : bloquesSeccionFachada(f)) {
        // The host reads the DXF of the same name beside the ".dwg" path.
        auto ruta = std::filesystem::path(rutaRecurso(literal)).replace_extension(".dxf");
        // With the error_code overload, a path that cannot be examined counts as missing instead
        // of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(ruta, ec))
            return "No se encuentra el bloque " + literal.substr(literal.find_first_not_of('\\')) + " (" +
                   ruta.string() + "); no se dibuja nada";
    }
    return {};
}

void dibujarEtapasFachada(ContextoFachada& ctx) {
    dibujarPilarFachada(ctx);
    dibujarAlasPilarFachada(ctx);
    dibujarMuroFachada(ctx);
    dibujarCorreasFachada(ctx);
    dibujarCierreFachada(ctx);
    dibujarVueloPinon(ctx);
    dibujarFalsaTerraza(ctx);
    dibujarCasoPinon(ctx);
    dibujarRemateCoronacion(ctx);
    dibujarRemateMuro(ctx);
}

ResultadoFachada dibujarSeccionFachada(EstadoPrograma& estado, const std::function<void()>& ocultar) {
    auto& comun = estado.comun;
    if (auto falta = comprobarBloquesFachada(estado.fachada); !falta.empty()) {
        mostrarAviso(falta);
        return ResultadoFachada::FaltaBloque;
    }
    conectarFachada(comun);
    // The dialog is hidden before the document check, so it is hidden even when the run then
    // throws.
    if (ocultar) ocultar();
    if (!comun.acadDocFachada) throw ErrorGenerador("No hay ningún dibujo abierto");

    acad::Point p;
    try {
        // Any acad::Error from the pick is read as Esc.
        p = comun.acadDocFachada->Utility().GetPoint("Enter a point: ");
    } catch (const acad::Error&) {
        return ResultadoFachada::Cancelada;  // Esc: nothing drawn
    }

    // Set-up happens only after a point is picked, so a cancelled pick leaves the drawing
    // untouched.
    prepararDibujoFachada(estado, 40);
    auto& doc = *comun.acadDocFachada;
    crearCapasSeccionFachada(doc);
    // pi is set before the context and the stages read it.
    comun.pi = 4 * std::atan(1.0);

    auto ctx = contextoFachada(estado, doc, p.x, p.y);
    dibujarEtapasFachada(ctx);

    // ZoomAll is skipped when no application was attached, but Regen still runs.
    if (comun.acadApp) comun.acadApp->ZoomAll();
    doc.Regen(1);
    return ResultadoFachada::Dibujada;
}
