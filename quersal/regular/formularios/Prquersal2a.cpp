#include "quersal/regular/formularios/Prquersal2a.h"

#include "kit/formularios/cajas.h"

namespace {

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top, int width) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, 255);
    l->setStyleSheet("color: rgb(10, 36, 106);");
    return l;
}

}  // namespace

Prquersal2a::Prquersal2a(EstadoPrograma& estado) : forms::DialogoCadena("Prquersal2a"), estado_(estado) {
    setWindowTitle("BREXO S.A. DIBUJO DE PLANTAS QUERSAL (PLANTA REGULAR)");
    SizeTwips(5505, 4980);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    Texto = forms::addLabel(this, "Texto", "NAVE", 1680, 240, 1815, 255);
    forms::bannerStyle(Texto);
    etiqueta(this, "Label4", "Luz", 240, 960, 615);
    luz = forms::addTextBox(this, "luz", "", 900, 960, 1215, 360);
    etiqueta(this, "Label5", "Puente grua", 240, 1560, 1335);
    pgrua = forms::addListBox(this, "pgrua", 1680, 1560, 1455, 540);
    Pgton = forms::addTextBox(this, "Pgton", "", 3240, 1800, 735, 315);
    etiqueta(this, "Label1", "Tm", 4080, 1800, 495);
    etiqueta(this, "Label2", "Longitud nave", 240, 2400, 1575);
    longitud = forms::addTextBox(this, "longitud", "", 1920, 2400, 1215, 360);
    etiqueta(this, "Label3", "Desplazamiento desde el origen", 240, 3000, 3375);
    desplaz = forms::addTextBox(this, "desplaz", "", 3720, 3000, 1215, 315);
    auto* continuarBtn = forms::addButton(this, "CommandButton1", "CONTINUAR", 1680, 3720, 2655, 855);
    continuarBtn->setFont(forms::fuente("MS Sans Serif", 12, true));
    forms::onClick(continuarBtn, this, [this] { continuar(); });
}

void Prquersal2a::onLoad() {
    pgrua->clear();
    pgrua->addItem("No");
    pgrua->addItem("Si");
    pgrua->setCurrentRow(0);
    Pgton->setText("10");
    luz->setText("30000");
    longitud->setText("50000");
    desplaz->setText("0");
}

void Prquersal2a::ponerNave(int numero) {
    Caption("Nave " + QString::number(numero));
    Texto->setText("NAVE " + QString::number(numero));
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
    const auto vDesplaz = leerCajaLongitud(desplaz, Longitud::ConSigno);
    if (!vDesplaz) return;

    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    c.luzActual = *vLuz;
    c.puenteGruaActual = pgrua->currentItem() ? pgrua->currentItem()->text().toStdString() : "No";
    q.toneladasGruaActual = *vToneladas;
    Hide();
    q.longitudNaveActual = *vLongitud;
    q.desplazamientoActual = *vDesplaz;
    forms::form("Prquersala").Show();
}
