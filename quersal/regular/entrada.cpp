/*
 * Checks and draws the regular QUERSAL plan and builds the per-nave argument records, which the
 * irregular plan reuses. The overloads without an EstadoPlantaQuersal pass estado.quersal.regular,
 * so the regular plan keeps its column lines and saved OSMODE there. dibujarPlantaRegularQuersal
 * runs its checks first and throws before drawing anything. It then prepares the drawing, draws
 * the elevation at the origin and computes the column lines. Finally it draws each nave from
 * prepararArgumentosNaveQuersal's record, with the caller's drawer or with dibujarNaveQuersal.
 */
#include "quersal/regular/entrada.h"

#include <cmath>

#include "cad/osmode.h"
#include "cad/preparar.h"
#include "cad/tiposlinea.h"
#include "kit/errores.h"

LineaFinalQuersal calcularLineasPilaresQuersal(EstadoPrograma& estado, int numNaves, double alturaNave) {
    return calcularLineasPilaresQuersal(estado, estado.quersal.regular, numNaves, alturaNave);
}

NaveQuersal prepararArgumentosNaveQuersal(const EstadoPrograma& estado, int numNaves, int i,
                                          double longitudModulo, double alturaNave, double alturaTexto,
                                          double cargaNieve, double longitudTotal,
                                          const LineaFinalQuersal& final) {
    return prepararArgumentosNaveQuersal(estado, estado.quersal.regular, numNaves, i, longitudModulo,
                                         alturaNave, alturaTexto, cargaNieve, longitudTotal, final);
}

NaveQuersal prepararArgumentosNaveQuersal(const EstadoPrograma& estado, const EstadoPlantaQuersal& r,
                                          int numNaves, int i, double longitudModulo, double alturaNave,
                                          double alturaTexto, double cargaNieve, double longitudTotal,
                                          const LineaFinalQuersal& final) {
    const auto& q = estado.quersal;
    const bool ultima = i == numNaves - 1;
    NaveQuersal a;
    a.numModulos = q.numModulos;
    a.longitudModulo = longitudModulo;
    a.luzNave = estado.comun.lucesNave[i];
    a.alturaNave = alturaNave;
    a.alturaTexto = alturaTexto;
    a.cargaNieve = cargaNieve;
    // Each nave is placed in Y past the spans of the naves before it. With spans 20000, 15000 and
    // 25000, the third nave starts 35000 further in Y than the first.
    for (int k = 0; k < i; ++k) a.origenYNave += estado.comun.lucesNave[k];
    a.esUltimaNave = ultima ? 1 : 0;
    a.esPrimeraNave = i == 0 ? 1 : 0;
    a.claseGruaInicio = r.claseGruaLinea[i];
    a.claseGruaFin = ultima ? final.clase : r.claseGruaLinea[i + 1];
    a.tamanoPilarInicio = r.tamanoPilarLinea[i];
    a.tamanoPilarFin = ultima ? final.tamano : r.tamanoPilarLinea[i + 1];
    a.orientacion = q.orientacion;
    a.desplazamientoNave = q.desplazamientosNave[i];
    // The first nave has no nave before it, so its previous offset and previous length are 0.
    a.desplazamientoNaveAnterior = i == 0 ? 0 : q.desplazamientosNave[i - 1];
    a.longitudTotal = longitudTotal;
    a.longitudNave = q.longitudesNave[i];
    a.longitudNaveAnterior = i == 0 ? 0 : q.longitudesNave[i - 1];
    return a;
}

std::string comprobarPlantaRegularQuersal(const EstadoPrograma& estado, double numNaves,
                                          double longitudModulo, double alturaNave, double alturaTexto) {
    if (!estado.comun.acadDoc || !estado.comun.acadApp)
        return "No hay ningún dibujo abierto en el que dibujar";
    // The negated range test also refuses NaN, and the floor test refuses a fractional count such
    // as 2.5.
    if (!(numNaves >= 1 && numNaves <= kMaxNavesQuersal) || numNaves != std::floor(numNaves))
        return "El número de naves debe ser un número entero de 1 a 10";
    if (!(longitudModulo > 0)) return "La longitud del módulo debe ser mayor que 0";
    // The bounds come from kAlturaNaveMinimaQuersal and kAlturaNaveMaximaQuersal, and the message
    // quotes them as 2500 and 32767 mm.
    if (!(alturaNave >= kAlturaNaveMinimaQuersal && alturaNave <= kAlturaNaveMaximaQuersal))
        return "La altura de la nave debe estar entre 2500 y 32767 mm";
    if (!(alturaTexto > 0)) return "La altura del texto debe ser mayor que 0";
    const int n = estado.quersal.numModulos;
    if (n < 0 || n > kMaxModulosQuersal) return "El número de módulos debe estar entre 0 y 100";
    // numNaves is known to be whole here, so only the spans of the naves that will be drawn are
    // checked.
    for (int i = 0; i < static_cast<int>(numNaves); ++i)
        if (!(estado.comun.lucesNave[i] > 0)) return "La luz de cada nave debe ser mayor que 0";
    return {};
}

void dibujarPlantaRegularQuersal(EstadoPrograma& estado, double& numNaves, double& longitudModulo,
                                 double& alturaNave, double& alturaTexto, double& cargaNieve, double& origenY,
                                 double& longitudTotal, const DibujoNaveQuersal& dibujarNave) {
    if (auto problema =
            comprobarPlantaRegularQuersal(estado, numNaves, longitudModulo, alturaNave, alturaTexto);
        !problema.empty())
        throw ErrorGenerador(problema);
    // An empty drawer falls back to dibujarNaveQuersal.
    const auto dibujar =
        dibujarNave
            ? dibujarNave
            : DibujoNaveQuersal([](EstadoPrograma& e, const NaveQuersal& a) { dibujarNaveQuersal(e, a); });
    auto& c = estado.comun;
    auto& r = estado.quersal.regular;

    asegurarTipoLinea(estado, "Trazo_y_punto");
    // From here on OSMODE is put back however the run ends.
    GuardaOsmode osmode(c.acadDoc2);
    prepararDibujoQuersal(estado, alturaTexto, r.osmodeGuardado);

    // The regular plan places its elevation at the origin; the irregular plan passes the outline's
    // least corner here instead.
    dibujarAlzadoQuersal(estado, r, 0, 0, longitudModulo, alturaNave, alturaTexto, origenY, longitudTotal);

    const int m = static_cast<int>(numNaves);
    const auto final = calcularLineasPilaresQuersal(estado, m, alturaNave);
    // Each nave is drawn from a const record, so every nave receives the same longitudTotal that
    // the caller passed in.
    for (int i = 0; i < m; ++i)
        dibujar(estado, prepararArgumentosNaveQuersal(estado, m, i, longitudModulo, alturaNave, alturaTexto,
                                                      cargaNieve, longitudTotal, final));

    c.acadApp->ZoomAll();
    c.acadDoc->Regen(1);
    // OSMODE is set from r.osmodeGuardado, the variable that was handed to prepararDibujoQuersal.
    c.acadDoc2->SetVariable("OSMODE", acad::Variant(r.osmodeGuardado));
}
