/*
 * Checks the bench-beam dialog's fields, then draws the chosen halves. comprobarVigaBanco reads
 * five numbers, checks their ranges and builds a trial slope set to test whether each chosen half
 * fits. dibujarVigaBanco runs that check again and hides the dialog. It computes the stored slope
 * set, clears the sheet flags and prepares the drawing under an OSMODE guard. It then dispatches
 * to the half routines and adds the dimensions and the bearing-beam text; the dimension reads back
 * the sheet flags that the half routines set.
 */
#include "bench_beam/entrada.h"

#include <cmath>

#include "bench_beam/contexto.h"
#include "bench_beam/perfiles.h"
#include "bench_beam/semimodulos.h"
#include "bench_beam/semimodulos_comun.h"
#include "cad/osmode.h"
#include "cad/preparar.h"
#include "kit/mensajes.h"
#include "kit/numeros.h"

using namespace banco_dibujo;

namespace {

struct Medidas {
    double L, W3, W4, giro, h;
};

// Reads L, W3, W4, giro and h in that order through the parallel arrays. The first unreadable
// field goes into FALLO and ends the read; on success FALLO is left untouched.
std::optional<Medidas> leerMedidas(const std::string& L, const std::string& W3, const std::string& W4,
                                   const std::string& giro, const std::string& h, CampoVigaBanco& fallo) {
    Medidas m{};
    const std::pair<const std::string*, double*> campos[] = {
        {&L, &m.L}, {&W3, &m.W3}, {&W4, &m.W4}, {&giro, &m.giro}, {&h, &m.h}};
    const CampoVigaBanco nombres[] = {CampoVigaBanco::Longitud, CampoVigaBanco::Izquierdo,
                                      CampoVigaBanco::Derecho, CampoVigaBanco::Giro, CampoVigaBanco::Escala};
    for (int i = 0; i < 5; ++i) {
        auto v = leerNumero(*campos[i].first);
        if (!v) {
            fallo = nombres[i];
            return std::nullopt;
        }
        *campos[i].second = *v;
    }
    return m;
}

}  // namespace

CampoVigaBanco comprobarVigaBanco(const std::string& seleccion, const std::string& tipoPerfil,
                                  int tamanoPerfil, const std::string& L, const std::string& W3,
                                  const std::string& W4, const std::string& giro, const std::string& h) {
    CampoVigaBanco fallo = CampoVigaBanco::Ninguno;
    auto m = leerMedidas(L, W3, W4, giro, h, fallo);
    if (!m) return fallo;
    // Lengths beyond 1 km are no bench beam's: refused like any bad entry.
    if (!esLongitudAdmisible(m->L, Longitud::Positiva)) return CampoVigaBanco::Longitud;
    if (!esLongitudAdmisible(m->W3, Longitud::NoNegativa)) return CampoVigaBanco::Izquierdo;
    if (!esLongitudAdmisible(m->W4, Longitud::NoNegativa)) return CampoVigaBanco::Derecho;
    // Written as a negated comparison, so a NaN turn also fails.
    if (!(std::abs(m->giro) < 90)) return CampoVigaBanco::Giro;
    if (!esLongitudAdmisible(m->h, Longitud::Positiva)) return CampoVigaBanco::Escala;
    // The chord ends need the slope set; the corner K lies on the axes, whatever the profile.
    PendientesVigaBanco p;
    // An unknown profile falls back to the module profile so the fit checks still run; the drawing
    // refuses it separately.
    p.perfil = buscarPerfilVigaBanco(tamanoPerfil, tipoPerfil).value_or(perfilModuloVigaBanco());
    double inicial = 0, l = m->L, w3 = m->W3, w4 = m->W4;
    calcularPendientesVigaBanco(p, inicial, l, w3, w4, m->giro);
    // Checked on w3 as it stands after the call, not on m. If the corner lies at 3000, W3 must
    // exceed 3100.
    if ((seleccion == "Ambos" || seleccion == "Izquierdo") && !(w3 > p.xEsquinaLucernario + 100))
        return CampoVigaBanco::Izquierdo;
    if (seleccion == "Ambos" || seleccion == "Derecho") {
        // W3 5000 with a 20 plate puts the ridge at 5025, so the valley end must lie above 5125
        // and below the module's end.
        const double xCumbrera = w3 + p.perfil.espesorPlacaCumbrera + 5, xValle = xValleCiego(p);
        if (!(xValle > xCumbrera + 100 && xValle < p.xFinModulo)) return CampoVigaBanco::Derecho;
    }
    return CampoVigaBanco::Ninguno;
}

void dibujarVigaBanco(EstadoPrograma& estado, const std::string& seleccionSemimodulo,
                      const std::string& tipoPerfil, int16_t& tamanoPerfil,
                      const std::string& longitudNominal, const std::string& semimoduloLucernario,
                      const std::string& semimoduloCiego, const std::string& giroViga,
                      const std::string& alturaTextoBanco, const std::string& tipoCubierta,
                      const std::string& tipoLucernario, const std::string& /*numSemimodulosLucernario*/,
                      const std::string& /*numSemimodulosCiegos*/,
                      const std::string& /*numSemimodulosChapaA*/, const std::string& /*sinUso*/,
                      const std::string& falsoTecho, const std::function<void()>& ocultarDialogo) {
    auto& banco = estado.banco;
    auto& p = banco.pendientes;
    auto& q = banco.puntos;

    // A failed check returns before the dialog is hidden and before anything is drawn.
    if (comprobarVigaBanco(seleccionSemimodulo, tipoPerfil, tamanoPerfil, longitudNominal,
                           semimoduloLucernario, semimoduloCiego, giroViga,
                           alturaTextoBanco) != CampoVigaBanco::Ninguno) {
        mostrarAviso(kMensajeValorIncorrecto);
        return;
    }
    CampoVigaBanco sinFallo;
    // The check has just read these same strings without failure, so the optional holds a value.
    Medidas m = *leerMedidas(longitudNominal, semimoduloLucernario, semimoduloCiego, giroViga,
                             alturaTextoBanco, sinFallo);
    const double h = m.h;

    // 1 and 2. Profile.
    const std::string nombrePerfil = tipoPerfil + " " + std::to_string(tamanoPerfil);
    // Stored before the lookup, so a refused profile still leaves its name here.
    estado.fachada.nombrePerfil = nombrePerfil;
    auto perfil = buscarPerfilVigaBanco(tamanoPerfil, tipoPerfil);
    if (!perfil) {
        mostrarAviso(kMensajeValorIncorrecto);
        // This lookup has no fallback, unlike the check, and the dialog is hidden on this refusal.
        if (ocultarDialogo) ocultarDialogo();
        return;
    }

    // 3 to 6.
    if (ocultarDialogo) ocultarDialogo();
    p.perfil = *perfil;
    // The stored slope set starts from banco.anguloCiegoInicial, where the check started from 0.
    calcularPendientesVigaBanco(p, banco.anguloCiegoInicial, m.L, m.W3, m.W4, m.giro);
    // Cleared so that an earlier run's sheet tops cannot produce a dimension.
    q.yChapasLucernario = q.yChapasCiego = 0;
    q.hayChapasLucernario = q.hayChapasCiego = false;

    // 7. From here on OSMODE goes back whatever happens.
    GuardaOsmode osmode(estado.comun.acadDoc2);
    prepararDibujoVigaBanco(estado, h, banco.osmodeGuardado);

    const auto ctx = contextoVigaBanco(estado);
    const double W3 = m.W3, W4 = m.W4;
    auto lucernario = [&] {
        dibujarSemimoduloLucernario(ctx, W3, m.giro, h, tipoCubierta, tipoLucernario, nombrePerfil,
                                    falsoTecho);
    };
    auto ciego = [&] {
        dibujarSemimoduloCiego(ctx, W3, W4, m.giro, h, tipoCubierta, nombrePerfil, falsoTecho);
    };
    // The vertical dimension from the base to a sheet top, left out when the run drew no such sheets.
    auto cotaChapas = [&](double x, double yTope, bool hay) {
        // A vertical dimension at x from the base up to yTope, its text 400 to the left at
        // mid-height.
        const double yb = q.puntoBase.y;
        if (hay) cota(ctx, pt(x, yb), pt(x, yTope), pt(x - 400, (yb + yTope) / 2));
    };

    // 8. Dispatch.
    double x1 = -500;
    // Selections are compared exactly; any other text draws no half, but the bearing-beam text
    // below is still written.
    if (seleccionSemimodulo == "Izquierdo") {
        lucernario();
        const double yb = q.puntoBase.y;
        // Two vertical dimensions 500 right of W3, from 0 up to the ridge height and from 0 to the
        // base level, with their texts 200 further right.
        cota(ctx, pt(W3 + 500, p.alturaCumbrera), pt(W3 + 500, 0), pt(W3 + 700, p.alturaCumbrera / 2));
        cota(ctx, pt(W3 + 500, yb), pt(W3 + 500, 0), pt(W3 + 700, yb / 2));
        cotaChapas(-500, q.yChapasLucernario, q.hayChapasLucernario);
    } else if (seleccionSemimodulo == "Derecho") {
        dibujarPlacaCumbrera(ctx, W3);
        ciego();
        // Moves the sheet dimension and the bearing-beam text to 500 left of W3.
        x1 = W3 - 500;
        cotaChapas(x1, q.yChapasCiego, q.hayChapasCiego);
    } else if (seleccionSemimodulo == "Ambos") {
        lucernario();
        ciego();
        // A fibre-cement roof measures to the blind half's sheet top; every other roof measures to
        // the skylight half's.
        if (tipoCubierta == "Fibrocemento")
            cotaChapas(-500, q.yChapasCiego, q.hayChapasCiego);
        else
            cotaChapas(-500, q.yChapasLucernario, q.hayChapasLucernario);
    }

    // 9. Depth of the bearing beam: from the ridge plate's lower end down to the base level.
    const double yb = q.puntoBase.y;
    const auto& f = p.perfil;
    // Roof-line height at x = W3 − plate thickness − 5, less the plate's lower part and the base
    // level. With intercept 3000, slope 0.12, W3 5000, plate 20, lower part 300 and base −200:
    // 3000 + 597 − 300 + 200 = 3497.
    const double n = p.ordenadaCubiertaLucernario +
                     p.tanCubiertaLucernario * (W3 - f.espesorPlacaCumbrera - 5) - f.placaCumbreraAbajo - yb;
    // Top-left aligned, 6h below the base, at x1: −500, or W3 − 500 for the right half alone.
    texto(ctx, "Canto de la viga portante: " + enteroTexto(n) + " mm.", pt(x1, yb - 6 * h), h,
          acad::acAlignmentTopLeft, 0);

    // 10. Overall length.
    if (seleccionSemimodulo == "Ambos")
        cota(ctx, pt(0, -500 - 3 * h), pt(p.xFinModulo, -500 - 3 * h), pt(p.xFinModulo / 2, -500 - 6 * h));

    // 11. OSMODE goes back as the guard ends.
    if (estado.comun.acadApp) estado.comun.acadApp->ZoomAll();
}
