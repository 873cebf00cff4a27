#include "zentariko/irregular/formularios/Przentariko3a.h"

#include "kit/huecos.h"

Przentariko3a::Przentariko3a(EstadoPrograma& estado)
    : forms::DialogoCadena("Przentariko3a"), estado_(estado), editor_(*this, {{"A", 100}}, 1, kMaxHuecos) {
    setWindowTitle("BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA IRREGULAR)");
    SizeTwips(6615, 8750);
    MinMaxButtons(false);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    auto* texto =
        forms::addLabel(this, "Texto", "DISTANCIAS ENTRE PORTICOS INTERMEDIOS", 240, 240, 5535, 375);
    forms::bannerStyle(texto);
    auto* continuarBtn = forms::addButton(this, "CommandButton3", "CONTINUAR", 4200, 1080, 2055, 855);
    continuarBtn->setStyleSheet("color: rgb(10, 36, 106);");
    forms::onClick(continuarBtn, this, [this] { continuar(); });
}

// One box per gap; the last one completes the outline's length.
void Przentariko3a::onLoad() {
    const auto& z = estado_.zentariko;
    const int n = z.numPorticosIntermedios;
    std::vector<double> valores;
    double suma = 0;
    for (int k = 1; k <= n; ++k) {
        valores.push_back(z.distPorticos[k]);
        suma += z.distPorticos[k];
    }
    valores.push_back(z.longitudMaxima - suma);
    editor_.llenar(0, valores);
}

void Przentariko3a::continuar() {
    auto& z = estado_.zentariko;
    const int n = z.numPorticosIntermedios;
    // Every box holds a gap greater than 0 before anything is stored.
    const auto valores = editor_.leer(0, "Las distancias entre porticos deben ser mayores que 0");
    if (!valores) return;
    double suma = 0;
    for (int k = 1; k <= n + 1; ++k) {
        z.distPorticos[k] = (*valores)[k - 1];
        suma += z.distPorticos[k];
    }
    const TextosSumaHuecos textos{"Error en las longitudes:", kEntradaSumaPorticos,
                                  "La ultima distancia quedaria en ",
                                  " mm: corrija las distancias, la ultima debe ser mayor que 0"};
    const auto ultimo = editor_.comprobarSuma(0, suma, z.longitudMaxima, z.distPorticos[n + 1], textos);
    if (!ultimo) return;
    z.distPorticos[n + 1] = *ultimo;
    Unload();
    forms::form("Przentarikoa").Show();
}
