#include "zentariko/comun/nave.h"

#include <cmath>

#include "zentariko/regular/pasos.h"
#include "zentariko/comun/seccion_estado.h"

void dibujarNaveZentariko(EstadoPrograma& estado, const NaveZentariko& argumentos) {
    // The frame section's roof lines need a slope above 0; refuse before any
    // entity is drawn rather than stop halfway through the section.
    if (!(argumentos.pendienteCubierta > 0) || !std::isfinite(argumentos.pendienteCubierta))
        throw acad::Error("La pendiente de la cubierta debe ser mayor que 0");

    EstadoSeccionNave sec;
    sec.pi = 4 * std::atan(1.0);
    estado.comun.pi = sec.pi;

    // Section rows are chosen with the typed height, as the free interior
    // height calculation does; only the drawing uses the computed height.
    sec.reglas = elegirSeccionesNave(estado, argumentos);
    NaveZentariko nave = argumentos;
    if (nave.alturaLibreInterior) nave.alturaPortico = nave.alturaPorticoCalculada;

    dibujarPlantaNave(estado, nave, sec);
    acotarPlantaNave(estado, nave);
    dibujarSeccionIzquierda(estado, nave, sec);
    dibujarCorreasIzquierda(estado, nave, sec);
    dibujarSeccionDerecha(estado, nave, sec);
    dibujarCorreasDerecha(estado, nave, sec);
}
