#include "zentariko/regular/formularios/Przentariko3.h"

#include "kit/numeros.h"
#include "zentariko/regular/formularios/cadena.h"
#include "zentariko/regular/formularios/huecos.h"

Przentariko3::Przentariko3(EstadoPrograma& estado) : forms::Form("Przentariko3"), estado_(estado) {
    setWindowTitle("BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)");
    SizeTwips(6615, 7560);
    CloseBox(false);
    MinMaxButtons(false);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    auto* texto =
        forms::addLabel(this, "Texto", "DISTANCIAS ENTRE PORTICOS INTERMEDIOS", 480, 240, 5535, 375);
    forms::bannerStyle(texto);
    auto* continuarBtn = forms::addButton(this, "CommandButton3", "CONTINUAR", 4440, 1080, 2055, 855);
    forms::onClick(continuarBtn, this, [this] { continuar(); });
}

QLineEdit* Przentariko3::caja(int k) { return forms::control<QLineEdit>(this, QString::number(k) + "A"); }

void Przentariko3::onLoad() {
    const auto& z = estado_.zentariko;
    const int n = z.numPorticosIntermedios;
    double suma = 0;
    for (int k = 1; k <= n + 1; ++k) {
        const double v = k <= n ? z.distPorticos[k] : z.longitudMaxima - suma;
        if (k <= n) suma += v;
        auto* c =
            forms::createControl<QLineEdit>(this, QString::number(k) + "A", 100, topFilaHueco(k), 1500, 300);
        c->setText(QString::fromStdString(escribirNumero(v)));
    }
    HeightTwips(alturaEditorHuecos(n));
}

void Przentariko3::continuar() {
    auto& z = estado_.zentariko;
    const int n = z.numPorticosIntermedios;
    // Every box holds a gap greater than 0 before anything is stored.
    for (int k = 1; k <= n + 1; ++k) {
        const auto v = zentariko::leerCaja(caja(k));
        if (!v) return;
        if (!(*v > 0)) {
            forms::mostrarMensaje("Las distancias entre porticos deben ser mayores que 0");
            caja(k)->setFocus();
            return;
        }
    }
    double suma = 0;
    for (int k = 1; k <= n + 1; ++k) {
        z.distPorticos[k] = *leerNumero(caja(k)->text().toStdString());
        suma += z.distPorticos[k];
    }
    const auto check = comprobarSumaHuecos("Error en las longitudes:", kEntradaSumaPorticos, suma,
                                           z.longitudMaxima, z.distPorticos[n + 1]);
    if (!check.cuadra) {
        if (forms::mostrarMensaje(check.mensaje, forms::Buttons::YesNo) != forms::Answer::Yes) return;
        if (!(check.nuevoUltimo > 0)) {
            forms::mostrarMensaje("La ultima distancia quedaria en " + escribirEntero(check.nuevoUltimo) +
                                  " mm: corrija las distancias, la ultima debe ser mayor que 0");
            caja(n + 1)->setFocus();
            return;
        }
        z.distPorticos[n + 1] = check.nuevoUltimo;
    }
    Unload();
    forms::form("Przentariko").Show();
}

void Przentariko3::closeEvent(QCloseEvent* event) { zentariko::cerrarDialogoCadena(event, objectName()); }

void Przentariko3::keyPressEvent(QKeyEvent* event) {
    if (!zentariko::escapeCancelaCadena(event, objectName())) forms::Form::keyPressEvent(event);
}
