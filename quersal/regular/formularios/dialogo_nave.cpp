/*
 * Shared body of the QUERSAL per-nave dialogs. The constructor places the heading, span box, crane
 * list and tonnes box where the subclass's Disposicion says. onLoad refills their defaults each
 * time the form loads. guardarNave moves what the subclass has read into the state's current-nave
 * fields.
 */
#include "quersal/regular/formularios/dialogo_nave.h"

DialogoNaveQuersal::DialogoNaveQuersal(EstadoPrograma& estado, const QString& nombre, const Disposicion& d)
    : DialogoNave(nombre), estado_(estado) {
    setWindowTitle("BREXO S.A. DIBUJO DE PLANTAS QUERSAL (" + d.planta + ")");
    SizeTwips(d.ancho, d.alto);
    MinMaxButtons(false);  // no control box at all
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    Texto = forms::addLabel(this, "Texto", "NAVE", d.texto.x(), d.texto.y(), 1815, 255);
    forms::bannerStyle(Texto, d.azul);
    const QRect& el = d.etiquetaLuz;
    etiqueta(this, "Label4", "Luz", el.x(), el.y(), el.width());
    const QRect& cl = d.cajaLuz;
    luz = forms::addTextBox(this, "luz", "", cl.x(), cl.y(), cl.width(), cl.height());
    const QRect& eg = d.etiquetaGrua;
    etiqueta(this, "Label5", "Puente grua", eg.x(), eg.y(), eg.width());
    // The list is left empty here; onLoad fills its No and Si rows.
    pgrua = forms::addListBox(this, "pgrua", d.grua.x(), d.grua.y(), 1455, 540);
    Pgton = forms::addTextBox(this, "Pgton", "", d.toneladas.x(), d.toneladas.y(), 735, 315);
    const QRect& et = d.etiquetaToneladas;
    etiqueta(this, "Label1", "Tm", et.x(), et.y(), et.width());
}

QLabel* DialogoNaveQuersal::etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left,
                                     int top, int width) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, 255);
    l->setStyleSheet("color: rgb(10, 36, 106);");
    return l;
}

void DialogoNaveQuersal::ponerContinuar(int left, int top) {
    auto* continuarBtn = forms::addButton(this, "CommandButton1", "CONTINUAR", left, top, 2655, 855);
    continuarBtn->setFont(forms::fuente("MS Sans Serif", 12, true));
    forms::onClick(continuarBtn, this, [this] { continuar(); });
}

void DialogoNaveQuersal::onLoad() {
    // Clearing first keeps a repeated load from adding No and Si a second time; row 0, No, is the
    // default choice.
    pgrua->clear();
    pgrua->addItem("No");
    pgrua->addItem("Si");
    pgrua->setCurrentRow(0);
    Pgton->setText("10");
    luz->setText("30000");
}

// Writes only the current-nave fields (span, crane, tonnes). The main dialog copies them into nave
// i's arrays after each nave, so calling this again overwrites the previous nave's values.
void DialogoNaveQuersal::guardarNave(double luzNave, double toneladas) {
    auto& c = estado_.comun;
    c.luzActual = luzNave;
    c.puenteGruaActual = gruaElegida();
    estado_.quersal.toneladasGruaActual = toneladas;
}
