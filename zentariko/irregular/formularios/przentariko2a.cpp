/*
 * Builds the dialog that asks for one nave's span and whether it carries a crane, checks the span
 * against the outline's width, and stores it in the shared program state. onLoad fills in the
 * defaults and, for the last nave, puts the width still left into the box and locks it. continuar
 * runs two checks in order and, only if both pass, writes the span and crane, adds the span to the
 * running sum, unloads and shows "Przentarikoa".
 */
#include "zentariko/irregular/formularios/przentariko2a.h"

#include <cmath>

#include "kit/formularios/cajas.h"
#include "kit/formularios/contorno_naves.h"
#include "kit/luces.h"
#include "kit/numeros.h"

namespace {

// Every caption label in this dialog uses this dark blue text and a fixed height of 255 twips.
QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top, int width) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, 255);
    l->setStyleSheet("color: rgb(10, 36, 106);");
    return l;
}

}  // namespace

przentariko2a::przentariko2a(EstadoPrograma& estado) : DialogoNave("przentariko2a"), estado_(estado) {
    setWindowTitle("BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA IRREGULAR)");
    SizeTwips(5265, 4230);
    MinMaxButtons(false);  // no control box at all
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    Texto = forms::addLabel(this, "Texto", "NAVE", 1920, 120, 1815, 255);
    forms::bannerStyle(Texto, forms::deepBlue());
    etiqueta(this, "Label4", "Luz", 480, 720, 495);
    luz = forms::addTextBox(this, "luz", "", 1080, 720, 1215, 315);
    etiqueta(this, "Label5", "Puente grua", 480, 1440, 1455);
    pgrua = forms::addListBox(this, "pgrua", 1920, 1440, 1455, 540);
    auto* continuarBtn = forms::addButton(this, "CommandButton1", "CONTINUAR", 1440, 2640, 2655, 855);
    continuarBtn->setFont(forms::fuente("MS Sans Serif", 12, true));
    continuarBtn->setStyleSheet("color: rgb(10, 36, 106);");
    forms::onClick(continuarBtn, this, [this] { continuar(); });
}

void przentariko2a::onLoad() {
    const auto& c = estado_.contorno;
    luz->setText("30000");
    pgrua->addItem("No");
    pgrua->addItem("Si");
    pgrua->setCurrentRow(0);
    // The last nave cannot choose its span: the box shows the width the earlier naves left over
    // and is disabled, while any other nave starts from 30000.
    const bool ultima = estado_.comun.numNaves == c.numeroNave;
    if (ultima)
        luz->setText(QString::fromStdString(
            escribirNumero(restoAnchoContorno(c.anchoContorno, c.sumaLucesIntroducidas))));
    luz->setEnabled(!ultima);
}

void przentariko2a::continuar() {
    // An empty result from the box reader returns at once, leaving the dialog open and the state
    // untouched.
    const auto v = leerCajaLongitud(luz);
    if (!v) return;
    auto& k = estado_.contorno;
    auto& c = estado_.comun;
    auto problema = QString::fromStdString(comprobarLuzNave(*v, k.numeroNave, static_cast<int>(c.numNaves),
                                                            k.anchoContorno, k.sumaLucesIntroducidas));
    // The remaining-width check runs only when the first check has passed, so at most one message
    // is shown; after a message the box is focused with its text selected, and nothing is stored.
    if (problema.isEmpty())
        problema = comprobarRestoParaNaves(*v, k.numeroNave, static_cast<int>(c.numNaves), k.anchoContorno,
                                           k.sumaLucesIntroducidas);
    if (!problema.isEmpty()) {
        forms::mostrarMensaje(problema);
        luz->setFocus();
        luz->selectAll();
        return;
    }
    c.luzActual = *v;
    c.puenteGruaActual = gruaElegida();
    // The sum grows only after both checks pass, so a rejected value never shrinks the width that
    // the next nave is checked against.
    k.sumaLucesIntroducidas += c.luzActual;
    Unload();
    forms::form("Przentarikoa").Show();
}
