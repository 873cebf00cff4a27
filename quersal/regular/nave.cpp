/*
 * Checks a nave's arguments, then draws its plan, its transverse section and its dimensions, in
 * that order. The order matters because the plan's bench-beam lines feed the section, and the
 * section's ridge-plate height feeds the dimensioning. The second overload only packs its
 * arguments into NaveQuersal and calls the first.
 */
#include "quersal/regular/nave.h"

#include <cmath>
#include <string>

#include "kit/errores.h"
#include "kit/geometria.h"
#include "quersal/comun/seccion.h"
#include "quersal/comun/tablas.h"
#include "quersal/regular/pasos.h"

// The checks run height, module count, then text height, and the first one that fails throws.
void comprobarNaveQuersal(const NaveQuersal& nave) {
    comprobarAlturaNaveQuersal(nave.alturaNave);
    if (nave.numModulos > kMaxModulosQuersal)
        throw ErrorGenerador("El número de módulos no puede ser mayor que " +
                             std::to_string(kMaxModulosQuersal));
    // The negated comparison refuses NaN and values of 0 or less. isfinite refuses infinity.
    if (!(nave.alturaTexto > 0) || !std::isfinite(nave.alturaTexto))
        throw ErrorGenerador("La altura del texto debe ser mayor que 0");
}

NaveSeccionQuersal seccionDeNaveQuersal(const NaveQuersal& nave, const RepartoVano& lineasBanco) {
    NaveSeccionQuersal seccion;
    seccion.luzNave = nave.luzNave;
    seccion.alturaNave = nave.alturaNave;
    seccion.origenYNave = nave.origenYNave;
    seccion.esUltimaNave = nave.esUltimaNave;
    seccion.esPrimeraNave = nave.esPrimeraNave;
    seccion.claseGruaInicio = nave.claseGruaInicio;
    seccion.claseGruaFin = nave.claseGruaFin;
    seccion.tamanoPilarInicio = nave.tamanoPilarInicio;
    seccion.tamanoPilarFin = nave.tamanoPilarFin;
    // Only these two fields come from the plan; all the others copy the nave's arguments
    // unchanged.
    seccion.numLineasBanco = lineasBanco.numero;
    seccion.separacionLineasBanco = lineasBanco.separacion;
    return seccion;
}

void dibujarNaveQuersal(EstadoPrograma& estado, const NaveQuersal& nave) {
    // The dialogs refuse a span of 0; a nave without span has no bays to
    // divide, so it is left out rather than divided by.
    if (!(nave.luzNave > 0)) return;
    // Validation comes after the span test, so a nave with span 0 is skipped even when its other
    // arguments would be refused.
    comprobarNaveQuersal(nave);
    acad::ModelSpace& ms = documentoDibujo(estado).ModelSpace();

    // pi is set before the plan because the plan's purlin positions read estado.comun.pi.
    estado.comun.pi = 4 * std::atan(1.0);

    const PlantaNaveQuersal planta = dibujarPlantaNaveQuersal(estado, nave);

    // The section's frame begins one module length past the row. A 60000 row with 6000 modules
    // puts its first coordinate at 66000.
    const MarcoSeccionQuersal marco{nave.longitudTotal + nave.longitudModulo, 0};
    const NaveSeccionQuersal seccion = seccionDeNaveQuersal(nave, planta.lineasBanco);
    const ValoresSeccionQuersal valores =
        dibujarSeccionNaveQuersal(ms, marco, seccion, estado.quersal.regular.vigaRedActual);

    acotarNaveQuersal(estado, nave, planta, valores.alturaPlacaCumbrera);
}

void dibujarNaveQuersal(EstadoPrograma& estado, int16_t numModulos, double longitudModulo, double luzNave,
                        double alturaNave, double alturaTexto, double cargaNieve, double origenYNave,
                        int esUltimaNave, int esPrimeraNave, double claseGruaInicio, double claseGruaFin,
                        int16_t tamanoPilarInicio, int16_t tamanoPilarFin, int16_t orientacion,
                        double desplazamientoNave, double desplazamientoNaveAnterior, double longitudTotal,
                        double longitudNave, double longitudNaveAnterior) {
    dibujarNaveQuersal(
        estado, NaveQuersal{numModulos, longitudModulo, luzNave, alturaNave, alturaTexto, cargaNieve,
                            origenYNave, esUltimaNave, esPrimeraNave, claseGruaInicio, claseGruaFin,
                            tamanoPilarInicio, tamanoPilarFin, orientacion, desplazamientoNave,
                            desplazamientoNaveAnterior, longitudTotal, longitudNave, longitudNaveAnterior});
}
