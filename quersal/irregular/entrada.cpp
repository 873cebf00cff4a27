/*
 * Checks and then draws the irregular QUERSAL plan. comprobarPlantaIrregularQuersal runs every
 * check of the regular plan and then adds the outline test. dibujarPlantaIrregularQuersal runs
 * those checks first and throws before anything is drawn. It then draws the elevation and column
 * lines at the outline's least corner, the whole-outline stages of contorno.h, and each nave in
 * turn. estado.quersal.irregular (r) carries the column lines and the saved OSMODE from one stage
 * to the next.
 */
#include "quersal/irregular/entrada.h"

#include "cad/osmode.h"
#include "cad/preparar.h"
#include "cad/tiposlinea.h"
#include "kit/errores.h"
#include "quersal/irregular/contorno.h"
#include "quersal/irregular/nave.h"

std::string comprobarPlantaIrregularQuersal(const EstadoPrograma& estado, double numNaves,
                                            double longitudModulo, double alturaNave, double alturaTexto) {
    if (auto problema =
            comprobarPlantaRegularQuersal(estado, numNaves, longitudModulo, alturaNave, alturaTexto);
        !problema.empty())
        return problema;
    const auto& c = estado.contorno;
    // The outline counts as picked only when the polyline is set and not erased, and
    // verticesContorno holds at least numVerticesContorno points, of which there must be at least
    // one.
    if (!c.polilineaContorno || c.polilineaContorno->Erased() || c.numVerticesContorno < 1 ||
        static_cast<int>(c.verticesContorno.size()) < c.numVerticesContorno)
        return "No se ha seleccionado el contorno de la planta";
    return {};
}

void dibujarPlantaIrregularQuersal(EstadoPrograma& estado, double& numNaves, double& longitudModulo,
                                   double& alturaNave, double& alturaTexto, double& cargaNieve,
                                   double& origenY, double& longitudTotal,
                                   const DibujoNaveQuersal& dibujarNave) {
    if (auto problema =
            comprobarPlantaIrregularQuersal(estado, numNaves, longitudModulo, alturaNave, alturaTexto);
        !problema.empty())
        throw ErrorGenerador(problema);
    auto& c = estado.comun;
    auto& r = estado.quersal.irregular;
    const auto& k = estado.contorno;

    asegurarTipoLinea(estado, "Trazo_y_punto");
    // From here on OSMODE is put back however the run ends.
    GuardaOsmode osmode(c.acadDoc2);
    prepararDibujoQuersal(estado, alturaTexto, r.osmodeGuardado);

    dibujarAlzadoQuersal(estado, r, k.xMinContorno, k.yMinContorno, longitudModulo, alturaNave, alturaTexto,
                         origenY, longitudTotal);
    const int m = static_cast<int>(numNaves);
    // final holds the class and size of the column line past the last nave; only the last nave's
    // arguments read it.
    const auto final = calcularLineasPilaresQuersal(estado, r, m, alturaNave);

    dibujarJuntasYCorreasContorno(estado);
    acotarContornoQuersal(estado, alturaTexto);
    dibujarPilaresContornoQuersal(estado);

    for (int i = 0; i < m; ++i) {
        NaveQuersal a = prepararArgumentosNaveQuersal(estado, r, m, i, longitudModulo, alturaNave,
                                                      alturaTexto, cargaNieve, longitudTotal, final);
        // A drawer given by the caller replaces the irregular nave. longitudTotal is read back
        // after each nave, so the next nave's arguments and the caller see the value that nave
        // left.
        if (dibujarNave)
            dibujarNave(estado, a);
        else
            dibujarNaveIrregularQuersal(estado, a);
        longitudTotal = a.longitudTotal;
    }

    c.acadApp->ZoomAll();
    c.acadDoc->Regen(1);
    c.acadDoc2->SetVariable("OSMODE", acad::Variant(r.osmodeGuardado));
}
