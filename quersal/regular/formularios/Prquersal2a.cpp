/*
 * Per-nave dialog of the regular plan. The base class lays out the span, crane and tonnes boxes,
 * and this class adds the nave's length and offset. CONTINUAR reads all four boxes, stores them
 * and shows the main dialog Prquersala, whose loop copies them into its per-nave arrays.
 */
#include "quersal/regular/formularios/Prquersal2a.h"

#include "kit/formularios/cajas.h"

Prquersal2a::Prquersal2a(EstadoPrograma& estado)
    : DialogoNaveQuersal(estado, "Prquersal2a",
                         {.planta = "PLANTA REGULAR",
                          .ancho = 5505,
                          .alto = 4980,
                          .texto = {1680, 240},
                          .etiquetaLuz = QRect(240, 960, 615, 255),
                          .cajaLuz = QRect(900, 960, 1215, 360),
                          .etiquetaGrua = QRect(240, 1560, 1335, 255),
                          .grua = {1680, 1560},
                          .toneladas = {3240, 1800},
                          .etiquetaToneladas = QRect(4080, 1800, 495, 255)}) {
    etiqueta(this, "Label2", "Longitud nave", 240, 2400, 1575);
    longitud = forms::addTextBox(this, "longitud", "", 1920, 2400, 1215, 360);
    etiqueta(this, "Label3", "Desplazamiento desde el origen", 240, 3000, 3375);
    desplaz = forms::addTextBox(this, "desplaz", "", 3720, 3000, 1215, 315);
    ponerContinuar(1680, 3720);
}

void Prquersal2a::onLoad() {
    DialogoNaveQuersal::onLoad();
    // These run after the base class's span, crane and tonnes defaults, so each load gives a 50000
    // nave placed at the origin.
    longitud->setText("50000");
    desplaz->setText("0");
}

// Every box is checked before anything is stored; a refused box keeps the
// dialog open on it.
void Prquersal2a::continuar() {
    const auto vLuz = leerCajaLongitud(luz);
    if (!vLuz) return;
    const auto vToneladas = leerCaja(Pgton);
    if (!vToneladas) return;
    const auto vLongitud = leerCajaLongitud(longitud);
    if (!vLongitud) return;
    // Only the offset is read as a signed length; span and length go through the plain reader.
    const auto vDesplaz = leerCajaLongitud(desplaz, Longitud::ConSigno);
    if (!vDesplaz) return;

    // Nothing is stored until all four reads succeed. The values land only in the ...Actual
    // fields, and Prquersala::pedirNaves moves them into nave i's slots once this dialog's wait
    // returns.
    guardarNave(*vLuz, *vToneladas);
    Hide();
    auto& q = estado_.quersal;
    q.longitudNaveActual = *vLongitud;
    q.desplazamientoActual = *vDesplaz;
    forms::form("Prquersala").Show();
}
