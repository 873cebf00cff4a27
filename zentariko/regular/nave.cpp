#include "zentariko/regular/nave.h"

#include <cmath>

#include "zentariko/comun/grua.h"
#include "zentariko/comun/pies.h"
#include "zentariko/comun/seccion_estado.h"
#include "zentariko/regular/pasos.h"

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

// Crane items of the side first, then the slope, the side's column foot last.
void dibujarCorreasIzquierda(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec) {
    if (nave.puenteGrua == "Si")
        sec.vigaPuente = dibujarGruaLadoIzquierdo(estado, sec.puntoGrua, sec.punto(22).y);
    dibujarFaldonIzquierdo(estado, nave, sec);
    dibujarDetallePilarIzquierdo(estado, sec, nave.yOrigen, nave.luzNave);
}

void dibujarCorreasDerecha(EstadoPrograma& estado, const NaveZentariko& nave, EstadoSeccionNave& sec) {
    if (nave.puenteGrua == "Si")
        dibujarGruaLadoDerecho(estado, sec.puntoGrua, sec.punto(22).y, sec.vigaPuente, nave.yOrigen,
                               nave.luzNave);
    dibujarFaldonDerecho(estado, nave, sec);
    acotarLuzYDetallePilarDerecho(estado, sec, nave.yOrigen, nave.luzNave, nave.esUltima, nave.alturaTexto);
}
