/*
 * Draws one irregular nave's frame section by reusing the regular plan's section routines, with
 * the nave's Y origin turned from outline-relative into an absolute ordinate. The entry checks the
 * slope, makes a fresh section record, then draws the near half before the far half; the near half
 * leaves points, purlin depth and the crane girder in sec, and the far half reads them. Plan
 * purlins reach the outline-cutting routine through the record's correaEnPlanta hook.
 */
#include "zentariko/irregular/seccion.h"

#include <cmath>

#include "kit/contorno.h"
#include "zentariko/comun/dibujo_util.h"
#include "zentariko/comun/grua.h"
#include "zentariko/comun/pies.h"
#include "zentariko/comun/seccion.h"

using namespace zentariko_dibujo;

namespace {

// The near column axis of the nave, as an ordinate of the drawing.
double yAbsoluto(const EstadoPrograma& estado, double yOrigen) {
    // Example: yMinContorno 1000 and yOrigen 20000 give 21000.
    return estado.contorno.yMinContorno + yOrigen;
}

// The nave's arguments as the regular section routines read them: with the
// absolute Y origin.
NaveZentariko enSeccion(const EstadoPrograma& estado, const NaveZentariko& nave) {
    // Only yOrigen changes and the caller's nave is left as it was; steps that take yOrigen as a
    // separate value get the raw one and convert it through yAbsoluto themselves, so it is never
    // shifted twice.
    NaveZentariko n = nave;
    n.yOrigen = yAbsoluto(estado, nave.yOrigen);
    return n;
}

}  // namespace

std::string comprobarPendienteSeccion(double pendienteCubierta) {
    // The negated comparison also rejects NaN, because NaN > 0 is false; isfinite rejects
    // infinities, and zero or negative slopes give the message too.
    if (!(pendienteCubierta > 0) || !std::isfinite(pendienteCubierta))
        return "La pendiente de la cubierta debe ser mayor que 0";
    return {};
}

EstadoSeccionIrregular iniciarSeccionIrregular(EstadoPrograma& estado, const ReglasColumnas& reglas) {
    EstadoSeccionIrregular sec;
    // The same pi is copied into estado.comun.pi by the entry, so routines that read the shared
    // value agree with the record.
    sec.pi = 4 * std::atan(1.0);
    sec.reglas = reglas;
    sec.xOrigenPlanta = estado.contorno.xMinContorno;
    sec.capaUnionCartelaIzda = "0";
    // The regular section routines call this hook for purlins in plan; here they get the version
    // cut by the outline.
    sec.correaEnPlanta = dibujarCorreaEnPlantaIrregular;
    return sec;
}

void dibujarSeccionPorticoIrregular(EstadoPrograma& estado, const NaveZentariko& nave,
                                    const ReglasColumnas& reglas) {
    // The check comes before the record is made or anything drawn, so a bad slope throws with the
    // drawing unchanged.
    if (auto problema = comprobarPendienteSeccion(nave.pendienteCubierta); !problema.empty())
        throw acad::Error(problema);
    EstadoSeccionIrregular sec = iniciarSeccionIrregular(estado, reglas);
    estado.comun.pi = sec.pi;
    dibujarSeccionIzquierdaIrregular(estado, nave, sec);
    dibujarSeccionDerechaIrregular(estado, nave, sec);
}

void dibujarSeccionIzquierdaIrregular(EstadoPrograma& estado, const NaveZentariko& nave,
                                      EstadoSeccionIrregular& sec) {
    dibujarSeccionIzquierda(estado, enSeccion(estado, nave), sec);
    // Only the exact text "Si" means a crane. The girder stored in vigaPuente here is what the far
    // half's crane step draws from, so the near half must run first.
    if (nave.puenteGrua == "Si")
        sec.vigaPuente = dibujarGruaLadoIzquierdo(estado, sec.puntoGrua, sec.punto(22).y);
    dibujarCorreasFaldonIzquierdo(estado, nave, sec);
    dibujarDetallePilarIzquierdoIrregular(estado, sec, nave.yOrigen, nave.luzNave);
}

void dibujarSeccionDerechaIrregular(EstadoPrograma& estado, const NaveZentariko& nave,
                                    EstadoSeccionIrregular& sec) {
    dibujarSeccionDerecha(estado, enSeccion(estado, nave), sec);
    if (nave.puenteGrua == "Si") dibujarGruaLadoDerechoIrregular(estado, sec, nave.yOrigen, nave.luzNave);
    dibujarCorreasFaldonDerecho(estado, nave, sec);
    acotarLuzYDetallePilarDerechoIrregular(estado, sec, nave.yOrigen, nave.luzNave, nave.esUltima,
                                           nave.alturaTexto);
}

void dibujarCorreasFaldonIzquierdo(EstadoPrograma& estado, const NaveZentariko& nave,
                                   EstadoSeccionIrregular& sec) {
    dibujarFaldonIzquierdo(estado, enSeccion(estado, nave), sec);
}

void dibujarCorreasFaldonDerecho(EstadoPrograma& estado, const NaveZentariko& nave,
                                 EstadoSeccionIrregular& sec) {
    dibujarFaldonDerecho(estado, enSeccion(estado, nave), sec);
}

void dibujarCorreaEnPlantaIrregular(EstadoPrograma& estado, double y, double anchoAla) {
    const auto& c = estado.contorno;
    // Example: xMinContorno 0, longitudMaxima 60000 and anchoAla 200 give a line from 100 to 59900
    // before it is cut; each stretch the cut returns becomes its own line.
    const Punto desde = pt(c.xMinContorno + anchoAla / 2, y);
    const Punto hasta = pt(c.xMinContorno + estado.zentariko.longitudMaxima - anchoAla / 2, y);
    // The plan line keeps the purlin's own ordinate; only the cuts' X count.
    for (const auto& tramo : cortarYEmparejar(c.polilineaContorno, desde, hasta))
        linea(estado, pt(tramo.inicio.x, y), pt(tramo.fin.x, y), "correas");
}

void dibujarGruaLadoDerechoIrregular(EstadoPrograma& estado, EstadoSeccionIrregular& sec, double yOrigen,
                                     double luzNave) {
    dibujarGruaLadoDerecho(estado, sec.puntoGrua, sec.punto(22).y, sec.vigaPuente, yAbsoluto(estado, yOrigen),
                           luzNave);
}

void dibujarDetallePilarIzquierdoIrregular(EstadoPrograma& estado, EstadoSeccionIrregular& sec,
                                           double yOrigen, double luzNave) {
    dibujarDetallePilarIzquierdo(estado, sec, yAbsoluto(estado, yOrigen), luzNave);
}

void acotarLuzYDetallePilarDerechoIrregular(EstadoPrograma& estado, EstadoSeccionIrregular& sec,
                                            double yOrigen, double luzNave, int16_t esUltima,
                                            double alturaTexto) {
    acotarLuzYDetallePilarDerecho(estado, sec, yAbsoluto(estado, yOrigen), luzNave, esUltima, alturaTexto);
}
