/*
 * Runs the irregular plan's main dialog. It reads and stores the values the whole building shares
 * and has the outline picked. It then drives a chain of dialogs, one Prquersal2b per nave and then
 * the module editor prquersal3b, and draws with dibujarPlantaIrregularQuersal. The chain saves the
 * building's values before the naves are asked, and only cadena.confirmar keeps what the chain
 * changed. seleccionarContornoPlanta and pedirNaves return false to end continuar with nothing
 * drawn.
 */
#include "quersal/irregular/formularios/Prquersalb.h"

#include <cmath>

#include "kit/contorno.h"
#include "kit/formularios/contorno_naves.h"
#include "kit/formularios/error_dibujo.h"
#include "quersal/irregular/entrada.h"
#include "quersal/irregular/formularios/Prquersal2b.h"
#include "quersal/irregular/formularios/registro.h"
#include "quersal/regular/modulos.h"

Prquersalb::Prquersalb(EstadoPrograma& estado)
    : PrincipalQuersal(
          estado, "Prquersalb",
          {.planta = "PLANTA IRREGULAR",
           .ancho = 9345,
           .alto = 6135,
           .desplazamiento = {240, 240},
           .botones = {QRect(2880, 1320, 2055, 855), QRect(5040, 1320, 2055, 855),
                       QRect(7200, 1320, 1935, 855)},
           .puntosBotones = 12,
           .etiquetas = {QRect(120, 165, 2415, 255), QRect(120, 693, 2175, 255), QRect(120, 2280, 1575, 255),
                         QRect(360, 240, 1815, 360), QRect(360, 720, 1935, 360), QRect(360, 1200, 2535, 360)},
           .azul = forms::deepBlue(),
           .volverCierra = true}) {
    setWindowIcon(iconoQuersalIrregular());
}

void Prquersalb::continuar() {
    // While a chain is already in progress a second press does nothing.
    if (forms::Cadena::enCurso()) return;
    const auto datos = leerDatos();
    if (!datos) return;
    // Values are stored before the pick, so the dialog can come back holding them when the pick is
    // refused.
    guardarDatos(*datos);
    if (!seleccionarContornoPlanta(*datos)) return;
    auto& c = estado_.comun;
    auto& q = estado_.quersal;

    // A chain that does not reach the drawing leaves the building as it was.
    forms::Cadena cadena(*this, {"Prquersal2b", "prquersal3b"});
    cadena.guardar(q, c.luzActual, c.lucesNave, c.puenteGruaNave, c.puenteGruaActual,
                   estado_.contorno.numeroNave, estado_.contorno.sumaLucesIntroducidas);
    const auto& k = estado_.contorno;
    // The module row spans the outline's X extent: xMin 1000 and xMax 31000 give longitudTotal
    // 30000. The running span sum restarts at 0, so the per-nave dialogs measure against the full
    // width.
    q.longitudTotal = std::fabs(k.xMaxContorno - k.xMinContorno);
    estado_.contorno.sumaLucesIntroducidas = 0;
    if (!pedirNaves(cadena)) return;
    // The half-modules are laid out again over that extent with the stored module length, and the
    // check boxes evp and tvp are passed as they stand.
    aplicarReparto(
        q, q.longitudModulo,
        repartirSemimodulos(q.longitudModulo, q.longitudTotal, evp->isChecked(), tvp->isChecked()));
    // The module editor must be confirmed as well before the saved values are dropped and the plan
    // is drawn.
    if (!cadena.esperar("prquersal3b")) return;
    cadena.confirmar();
    dibujarYVolver(dibujarPlantaIrregularQuersal);
}

// The dialog comes back, with what was typed, when the pick does not give an
// outline the building fits in.
bool Prquersalb::seleccionarContornoPlanta(const Datos& datos) {
    if (!elegirContornoParaNaves(*this, estado_, datos.naves)) return false;
    const auto& k = estado_.contorno;
    const double largo = std::fabs(k.xMaxContorno - k.xMinContorno);
    const auto reparto = repartirSemimodulos(datos.longitudModulo, largo, evp->isChecked(), tvp->isChecked());
    // The same reparto that continuar makes later is tried here. A row of more than
    // kMaxModulosQuersal modules is therefore refused before any nave dialog opens.
    if (reparto.n > kMaxModulosQuersal) {
        forms::mostrarMensaje("La fila tendría " + QString::number(reparto.n) +
                              " módulos y el máximo es 100: aumente la longitud del módulo");
        // The dialog comes back with the focus on the module length, the value that sets the
        // count.
        Show();
        Lmodulo->setFocus();
        Lmodulo->selectAll();
        return false;
    }
    return true;
}

// Each nave's dialog, one nave after the other; an irregular plan gives its
// naves no length or offset of their own.
bool Prquersalb::pedirNaves(forms::Cadena& cadena) {
    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    for (int i = 0; i < static_cast<int>(c.numNaves); ++i) {
        // The per-nave dialog loads now and sees which nave it is.
        estado_.contorno.numeroNave = static_cast<int16_t>(i + 1);
        forms::form<Prquersal2b>("Prquersal2b").ponerNave(i + 1);
        if (!cadena.esperar("Prquersal2b")) return false;
        // Each answer is copied out of the current fields into nave i's slot before the next
        // dialog overwrites them.
        c.lucesNave[i] = c.luzActual;
        c.puenteGruaNave[i] = c.puenteGruaActual;
        q.toneladasGruaNave[i] = q.toneladasGruaActual;
        q.longitudesNave[i] = 0;
        q.desplazamientosNave[i] = 0;
    }
    return true;
}
