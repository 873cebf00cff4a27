#include "quersal/irregular/formularios/Prquersal2b.h"

#include <cmath>

#include "kit/formularios/cajas.h"
#include "kit/numeros.h"
#include "zentariko/irregular/formularios/przentariko2a.h"

namespace {

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top, int width) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, 255);
    l->setStyleSheet("color: rgb(10, 36, 106);");
    return l;
}

}  // namespace

QString comprobarLuzNaveQuersal(double luz, int numero, int naves, double ancho, double suma) {
    if (luz > 0 && std::nearbyint(suma + luz) > std::nearbyint(ancho)) return "error en las luces";
    return comprobarLuzNave(luz, numero, naves, ancho, suma);
}

Prquersal2b::Prquersal2b(EstadoPrograma& estado) : forms::DialogoCadena("Prquersal2b"), estado_(estado) {
    setWindowTitle("BREXO S.A. DIBUJO DE PLANTAS QUERSAL (PLANTA IRREGULAR)");
    SizeTwips(5790, 4320);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    Texto = forms::addLabel(this, "Texto", "NAVE", 1560, 240, 1815, 255);
    forms::bannerStyle(Texto);
    etiqueta(this, "Label4", "Luz", 480, 1080, 1815);
    luz = forms::addTextBox(this, "luz", "", 2520, 1080, 1215, 315);
    etiqueta(this, "Label5", "Puente grua", 480, 1800, 1815);
    pgrua = forms::addListBox(this, "pgrua", 2520, 1800, 1455, 540);
    Pgton = forms::addTextBox(this, "Pgton", "", 4080, 2040, 735, 315);
    etiqueta(this, "Label1", "Tm", 4920, 2040, 615);
    auto* continuarBtn = forms::addButton(this, "CommandButton1", "CONTINUAR", 1440, 2880, 2655, 855);
    continuarBtn->setFont(forms::fuente("MS Sans Serif", 12, true));
    forms::onClick(continuarBtn, this, [this] { continuar(); });
}

void Prquersal2b::onLoad() {
    const auto& c = estado_.contorno;
    pgrua->clear();
    pgrua->addItem("No");
    pgrua->addItem("Si");
    pgrua->setCurrentRow(0);
    Pgton->setText("10");
    luz->setText("30000");
    const bool ultima = estado_.comun.numNaves == c.numeroNave;
    if (ultima)
        luz->setText(QString::fromStdString(
            escribirNumero(restoAnchoContorno(c.anchoContorno, c.sumaLucesIntroducidas))));
    luz->setEnabled(!ultima);
}

void Prquersal2b::ponerNave(int numero) {
    Caption("Nave " + QString::number(numero));
    Texto->setText("NAVE " + QString::number(numero));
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
    if (auto problema = comprobarLuzNaveQuersal(*vLuz, k.numeroNave, static_cast<int>(c.numNaves),
                                                k.anchoContorno, k.sumaLucesIntroducidas);
        !problema.isEmpty()) {
        forms::mostrarMensaje(problema);
        if (luz->isEnabled()) {
            luz->setFocus();
            luz->selectAll();
        }
        return;
    }
    c.luzActual = *vLuz;
    c.puenteGruaActual = pgrua->currentItem() ? pgrua->currentItem()->text().toStdString() : "No";
    estado_.quersal.toneladasGruaActual = *vToneladas;
    k.sumaLucesIntroducidas += c.luzActual;
    Unload();
    forms::form("Prquersalb").Show();
}
