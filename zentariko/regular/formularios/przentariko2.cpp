/*
 * Per-nave dialog. It lays out span, crane list, facade column count, length and offset, then on
 * CONTINUAR reads the four boxes in order. It stores them as the current nave's values, seeds both
 * facades with an even gap spread, hides itself and shows Przentariko4. The nave written is the
 * one Przentariko's loop set in naveActual before showing this dialog.
 */
#include "zentariko/regular/formularios/przentariko2.h"

#include "kit/formularios/cajas.h"
#include "kit/huecos.h"

namespace {

// Local caption helper with a fixed left edge, width and height, always dark blue; only the top
// varies.
QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int top) {
    auto* l = forms::addLabel(padre, nombre, texto, 240, top, 2640, 360);
    forms::setColors(l, Qt::white, forms::darkBlue());
    return l;
}

}  // namespace

przentariko2::przentariko2(EstadoPrograma& estado) : DialogoNave("przentariko2"), estado_(estado) {
    setWindowTitle("BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)");
    SizeTwips(5460, 5160);
    setFont(forms::fuente("MS Sans Serif", 8.25, true));

    Texto = forms::addLabel(this, "Texto", "NAVE", 240, 120, 4935, 375);
    forms::bannerStyle(Texto);
    etiqueta(this, "Label1", "Luz", 720);
    luz = forms::addTextBox(this, "luz", "", 3000, 720, 1935, 360);
    etiqueta(this, "Label2", "Puente grua", 1200);
    pgrua = forms::addListBox(this, "pgrua", 3000, 1200, 1935, 480);
    etiqueta(this, "Label3", "Pilares intermedios facahada", 1800);
    pinterf = forms::addTextBox(this, "pinterf", "", 3000, 1800, 1935, 360);
    etiqueta(this, "Label4", "Longitud nave", 2280);
    longitud = forms::addTextBox(this, "longitud", "", 3000, 2280, 1935, 360);
    etiqueta(this, "Label5", "Desplazamiento desde el origen", 2760);
    desplaz = forms::addTextBox(this, "desplaz", "", 3000, 2760, 1935, 360);
    auto* continuarBtn = forms::addButton(this, "CommandButton1", "CONTINUAR", 1680, 3600, 2055, 855);
    forms::onClick(continuarBtn, this, [this] { continuar(); });
}

// Defaults: span 30000, length 50000, offset 0, 5 facade columns; the crane list gets "No" and
// "Si" with the first selected.
void przentariko2::onLoad() {
    luz->setText("30000");
    longitud->setText("50000");
    desplaz->setText("0");
    pinterf->setText("5");
    pgrua->addItem("No");
    pgrua->addItem("Si");
    pgrua->setCurrentRow(0);
}

void przentariko2::continuar() {
    const auto vLuz = leerCajaLongitud(luz);
    if (!vLuz) return;
    const auto vPilares = leerCajaEntera(pinterf, 0, kMaxHuecos - 1);
    if (!vPilares) return;
    const auto vLongitud = leerCajaLongitud(longitud);
    if (!vLongitud) return;
    // The offset may be negative, so a nave can start before the origin; Przentariko refuses the
    // building only when no nave ends past it.
    const auto vDesplaz = leerCajaLongitud(desplaz, Longitud::ConSigno);
    if (!vDesplaz) return;

    auto& c = estado_.comun;
    auto& z = estado_.zentariko;
    c.luzActual = *vLuz;
    c.puenteGruaActual = gruaElegida();
    // Both facades start with the same column count, and Przentariko4's onLoad builds both columns
    // of boxes from the left count.
    z.numPilaresFachadaIzda = *vPilares;
    z.numPilaresFachadaDcha = *vPilares;
    z.longitudNaveActualPortico = *vLongitud;
    z.desplazamientoActualPortico = *vDesplaz;

    // A span of 30000 with 5 columns gives 6 gaps of 5000, written to slots 1 to 6 of both facades
    // of the current nave.
    const double g = repartirHueco(c.luzActual, z.numPilaresFachadaIzda);
    for (int k = 1; k <= z.numPilaresFachadaIzda + 1; ++k) {
        z.huecosFachada[0][z.naveActual][k] = g;
        z.huecosFachada[1][z.naveActual][k] = g;
    }
    Hide();
    forms::form("Przentariko4").Show();
}
