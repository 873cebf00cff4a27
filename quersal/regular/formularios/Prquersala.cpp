#include "quersal/regular/formularios/Prquersala.h"

#include "quersal/regular/entrada.h"
#include "quersal/regular/formularios/Prquersal2a.h"
#include "quersal/regular/modulos.h"

Prquersala::Prquersala(EstadoPrograma& estado)
    : PrincipalQuersal(estado, "Prquersala",
                       {.planta = "PLANTA REGULAR",
                        .ancho = 9180,
                        .alto = 5595,
                        .desplazamiento = {0, 0},
                        .botones = {QRect(2760, 1080, 1935, 855), QRect(4740, 1080, 1935, 855),
                                    QRect(6720, 1080, 1935, 855)},
                        .puntosBotones = std::nullopt,
                        .etiquetas = {QRect(120, 120, 2415, 255), QRect(120, 600, 1935, 255),
                                      QRect(120, 2280, 1455, 255), QRect(240, 195, 2415, 255),
                                      QRect(240, 675, 2415, 255), QRect(240, 1155, 2415, 255)}}) {}

void Prquersala::continuar() {
    if (forms::Cadena::enCurso()) return;
    const auto datos = leerDatos();
    if (!datos) return;

    // A chain that does not reach the drawing leaves the building as it was.
    forms::Cadena cadena(*this, {"Prquersal2a", "Prquersal3a"});
    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    cadena.guardar(q, c.numNaves, c.alturaTexto, c.luzActual, c.lucesNave, c.puenteGruaNave,
                   c.puenteGruaActual);
    guardarDatos(*datos);
    for (int k = 1; k <= kMaxModulosQuersal; ++k) q.semimodulosLucernario[k] = q.semimodulosCiegos[k] = 0;
    q.longitudTotal = 0;

    if (!pedirNaves(cadena)) return;
    if (!repartir()) {
        // Back to the main dialog, with what was typed, to change the module length.
        Visible(true);
        return;
    }
    if (!cadena.esperar("Prquersal3a")) return;
    cadena.confirmar();
    dibujarYVolver(dibujarPlantaRegularQuersal);
}

// Each nave's dialog, one after the other; the row is as long as the nave
// that reaches furthest.
bool Prquersala::pedirNaves(forms::Cadena& cadena) {
    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    for (int i = 0; i < static_cast<int>(c.numNaves); ++i) {
        forms::form<Prquersal2a>("Prquersal2a").ponerNave(i + 1);
        if (!cadena.esperar("Prquersal2a")) return false;
        c.lucesNave[i] = c.luzActual;
        c.puenteGruaNave[i] = c.puenteGruaActual;
        q.toneladasGruaNave[i] = q.toneladasGruaActual;
        q.longitudesNave[i] = q.longitudNaveActual;
        q.desplazamientosNave[i] = q.desplazamientoActual;
        if (q.desplazamientoActual + q.longitudNaveActual > q.longitudTotal)
            q.longitudTotal = q.desplazamientoActual + q.longitudNaveActual;
    }
    return true;
}

// The first distribution of the half-modules; a row of more modules than the
// editor holds is refused before it opens.
bool Prquersala::repartir() {
    auto& q = estado_.quersal;
    const auto d = repartirSemimodulos(q.longitudModulo, q.longitudTotal, evp->isChecked(), tvp->isChecked());
    if (d.n > kMaxModulosQuersal) {
        forms::mostrarMensaje("La fila tendría " + QString::number(d.n) +
                              " módulos y el máximo es 100: aumente la longitud del módulo");
        Lmodulo->setFocus();
        Lmodulo->selectAll();
        return false;
    }
    aplicarReparto(q, q.longitudModulo, d);
    return true;
}
