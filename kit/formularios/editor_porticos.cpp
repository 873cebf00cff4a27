#include "kit/formularios/editor_porticos.h"

#include "kit/huecos.h"

namespace {
// The scrolled page: the column of boxes and a vertical scroll bar, from
// below the heading (which ends at 615 twips) to the form's foot; the first
// row stands at 700.
constexpr int kAnchoPagina = 1900;
constexpr int kArribaPagina = 660;
}  // namespace

EditorPorticos::EditorPorticos(EstadoPrograma& estado, const DisenoEditorPorticos& d)
    : forms::DialogoCadena(d.nombre),
      estado_(estado),
      principal_(d.principal),
      editor_(*this, {{"A", 100}}, 1, kMaxHuecos) {
    setWindowTitle(d.titulo);
    SizeTwips(6615, d.alto);
    MinMaxButtons(false);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    // The boxes lie on a page that scrolls only when the form, as tall as
    // the height rule makes it, would not fit the screen.
    editor_.ponerPagina(PaginaFilas::crear(this, kAnchoPagina, d.alto, kArribaPagina));

    auto* texto =
        forms::addLabel(this, "Texto", "DISTANCIAS ENTRE PORTICOS INTERMEDIOS", d.leftTexto, 240, 5535, 375);
    forms::bannerStyle(texto, d.azul);
    continuar_ = forms::addButton(this, "CommandButton3", "CONTINUAR", d.leftContinuar, 1080, 2055, 855);
    forms::onClick(continuar_, this, [this] { continuar(); });
}

// One box per gap; the last one completes the building's length.
void EditorPorticos::onLoad() {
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

void EditorPorticos::continuar() {
    auto& z = estado_.zentariko;
    const int n = z.numPorticosIntermedios;
    // Every box holds a gap greater than 0 before anything is stored.
    const auto valores = editor_.leer(0, "Las distancias entre pórticos deben ser mayores que 0");
    if (!valores) return;
    double suma = 0;
    for (int k = 1; k <= n + 1; ++k) {
        z.distPorticos[k] = (*valores)[k - 1];
        suma += z.distPorticos[k];
    }
    const TextosSumaHuecos textos{"Error en las longitudes:", kEntradaSumaPorticos,
                                  "La última distancia quedaría en ",
                                  " mm: corrija las distancias, la última debe ser mayor que 0"};
    const auto ultimo = editor_.comprobarSuma(0, suma, z.longitudMaxima, z.distPorticos[n + 1], textos);
    if (!ultimo) return;
    z.distPorticos[n + 1] = *ultimo;
    Unload();
    forms::form(principal_).Show();
}
