#include "quersal/irregular/formularios/Prquersal2b.h"

#include <cmath>

#include "kit/formularios/cajas.h"
#include "kit/formularios/contorno_naves.h"
#include "kit/luces.h"
#include "kit/numeros.h"
#include "quersal/irregular/formularios/registro.h"

// Spans beyond the outline's width give "error en las luces" and keep this
// dialog open on the span, where the program it stands for ended there and
// then: the drawing open in the host may hold unsaved work, which ending the
// program would lose. Kept so on purpose.
QString comprobarLuzNaveQuersal(double luz, int numero, int naves, double ancho, double suma) {
    if (luz > 0 && std::nearbyint(suma + luz) > std::nearbyint(ancho)) return "error en las luces";
    return QString::fromStdString(comprobarLuzNave(luz, numero, naves, ancho, suma));
}

Prquersal2b::Prquersal2b(EstadoPrograma& estado)
    : DialogoNaveQuersal(estado, "Prquersal2b",
                         {.planta = "PLANTA IRREGULAR",
                          .ancho = 5790,
                          .alto = 4320,
                          .texto = {1560, 240},
                          .etiquetaLuz = QRect(480, 1080, 1815, 255),
                          .cajaLuz = QRect(2520, 1080, 1215, 315),
                          .etiquetaGrua = QRect(480, 1800, 1815, 255),
                          .grua = {2520, 1800},
                          .toneladas = {4080, 2040},
                          .etiquetaToneladas = QRect(4920, 2040, 615, 255),
                          .azul = forms::deepBlue()}) {
    ponerContinuar(1440, 2880);
    setWindowIcon(iconoQuersalIrregular());
}

void Prquersal2b::onLoad() {
    DialogoNaveQuersal::onLoad();
    const auto& c = estado_.contorno;
    const bool ultima = estado_.comun.numNaves == c.numeroNave;
    if (ultima)
        luz->setText(QString::fromStdString(
            escribirNumero(restoAnchoContorno(c.anchoContorno, c.sumaLucesIntroducidas))));
    luz->setEnabled(!ultima);
}

// Every box is checked before anything is stored; a refused span keeps the
// dialog open on it, and nothing is added to the running sum.
void Prquersal2b::continuar() {
    const auto vLuz = leerCajaLongitud(luz);
    if (!vLuz) return;
    const auto vToneladas = leerCajaLongitud(Pgton, Longitud::NoNegativa);
    if (!vToneladas) return;
    auto& k = estado_.contorno;
    auto& c = estado_.comun;
    auto problema = comprobarLuzNaveQuersal(*vLuz, k.numeroNave, static_cast<int>(c.numNaves),
                                            k.anchoContorno, k.sumaLucesIntroducidas);
    if (problema.isEmpty())
        problema = comprobarRestoParaNaves(*vLuz, k.numeroNave, static_cast<int>(c.numNaves), k.anchoContorno,
                                           k.sumaLucesIntroducidas);
    if (!problema.isEmpty()) {
        forms::mostrarMensaje(problema);
        if (luz->isEnabled()) {
            luz->setFocus();
            luz->selectAll();
        }
        return;
    }
    guardarNave(*vLuz, *vToneladas);
    k.sumaLucesIntroducidas += c.luzActual;
    Unload();
    forms::form("Prquersalb").Show();
}
