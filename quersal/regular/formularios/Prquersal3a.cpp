#include "quersal/regular/formularios/Prquersal3a.h"

#include <algorithm>
#include <vector>

#include "bench_beam/modulo.h"
#include "kit/huecos.h"
#include "quersal/regular/modulos.h"

namespace {

constexpr int kLucernario = 0;
constexpr int kCiego = 1;
// The scrolled page: both columns of boxes and a vertical scroll bar.
constexpr int kAnchoPagina = 3900;
constexpr int kAltoTexto = 255;     // twips, of the heading
constexpr int kAltoEtiqueta = 255;  // twips, of the column captions

}  // namespace

Prquersal3a::Prquersal3a(EstadoPrograma& estado, const PlanEditorModulos& plan)
    : forms::DialogoCadena(plan.nombre),
      estado_(estado),
      principal_(plan.principal),
      editor_(*this, {{"A", 100}, {"b", 1700, 1500, plan.anchoCiegoAlCargar}}, 0, kMaxModulosQuersal) {
    setWindowTitle(plan.titulo);
    SizeTwips(plan.ancho, 7500);
    MinMaxButtons(false);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    // The rows on a page that scrolls when the form would not fit the
    // screen; the heading and the column captions stay above it. The page
    // starts below the captions, or at the first row where a caption
    // reaches down to it.
    const QPoint& e1 = plan.etiquetaLucernario;
    const QPoint& e2 = plan.etiquetaCiego;
    const int arriba = std::min(std::max(e1.y(), e2.y()) + kAltoEtiqueta, topFilaHueco(1));
    editor_.ponerPagina(PaginaFilas::crear(this, kAnchoPagina, 7500, arriba));

    auto* texto = forms::addLabel(this, "Texto", "MODIFICACION MODULOS QUERSAL", plan.texto.x(),
                                  plan.texto.y(), 5655, kAltoTexto);
    forms::bannerStyle(texto, plan.azul);
    auto* l1 = forms::addLabel(this, "Label1", "sem. lucernario", e1.x(), e1.y(), 1575, kAltoEtiqueta);
    auto* l2 = forms::addLabel(this, "Label2", "sem. ciego", e2.x(), e2.y(), 1575, kAltoEtiqueta);
    for (auto* l : {l1, l2}) {
        l->setAlignment(Qt::AlignCenter);
        if (plan.etiquetasEnAzul) {
            forms::bannerStyle(l, plan.azul);
            l->setFont(forms::fuente("MS Sans Serif", 8.25, true));
        }
    }
    anadirBtn_ = forms::addButton(this, "CommandButton1", "AÑADIR MÓDULO", 4080, 1560, 2055, 855);
    borrarBtn_ = forms::addButton(this, "CommandButton2", "BORRAR MÓDULO", 4080, 2640, 2055, 855);
    auto* continuarBtn = forms::addButton(this, "CommandButton3", "CONTINUAR", 4080, 3840, 2055, 855);
    forms::onClick(anadirBtn_, this, [this] { anadir(); });
    forms::onClick(borrarBtn_, this, [this] { borrar(); });
    forms::onClick(continuarBtn, this, [this] { continuar(); });
}

int Prquersal3a::alturaMaximaPantalla() { return ::alturaMaximaPantalla(); }

// One row per module, from the row the main dialog distributed.
void Prquersal3a::onLoad() {
    const auto& q = estado_.quersal;
    std::vector<double> lucernario, ciego;
    for (int k = 1; k <= q.numModulos; ++k) {
        lucernario.push_back(q.semimodulosLucernario[k]);
        ciego.push_back(q.semimodulosCiegos[k]);
    }
    editor_.llenar(kLucernario, lucernario);
    editor_.llenar(kCiego, ciego);
    actualizarBotones();
}

// The row holds 0 to 100 modules: each button is off at its limit.
void Prquersal3a::actualizarBotones() {
    anadirBtn_->setEnabled(editor_.puedeAnadir(kLucernario));
    borrarBtn_->setEnabled(editor_.puedeQuitar(kLucernario));
}

void Prquersal3a::anadir() {
    if (editor_.anadir(kLucernario)) {
        editor_.anadir(kCiego);
        estado_.quersal.numModulos = static_cast<int16_t>(editor_.filas(kLucernario));
    }
    actualizarBotones();
}

void Prquersal3a::borrar() {
    if (editor_.quitar(kLucernario)) {
        editor_.quitar(kCiego);
        estado_.quersal.numModulos = static_cast<int16_t>(editor_.filas(kLucernario));
    }
    actualizarBotones();
}

void Prquersal3a::continuar() {
    auto& q = estado_.quersal;
    const int n = q.numModulos;
    if (n == 0) {
        forms::mostrarMensaje("No hay ningún módulo: añada al menos uno");
        return;
    }
    const auto lucernario = editor_.leer(kLucernario);
    if (!lucernario) return;
    const auto ciego = editor_.leer(kCiego);
    if (!ciego) return;
    for (int k = 1; k <= n; ++k) {
        const int columna = (*lucernario)[k - 1] < 0 ? kLucernario : ((*ciego)[k - 1] < 0 ? kCiego : -1);
        if (columna >= 0) {
            forms::mostrarMensaje("Las longitudes de los semimódulos no pueden ser negativas");
            editor_.enfocar(editor_.caja(k, columna), true);
            return;
        }
    }
    // The plan draws every module with the nominal length 10000. A skylight
    // half shorter than the module drawer can draw is refused here, in both
    // plans' editors, though the row would add up: its chords would cross.
    // Kept so on purpose.
    for (int k = 1; k <= n; ++k) {
        if (!semimoduloLucernarioDibujable(10000, (*lucernario)[k - 1])) {
            forms::mostrarMensaje(
                QString("El semimódulo lucernario del módulo %1 es demasiado corto para dibujar "
                        "la viga banco")
                    .arg(k));
            editor_.enfocar(editor_.caja(k, kLucernario), true);
            return;
        }
    }
    double suma = 0;
    for (int k = 1; k <= n; ++k) {
        q.semimodulosLucernario[k] = (*lucernario)[k - 1];
        suma += q.semimodulosLucernario[k];
        q.semimodulosCiegos[k] = (*ciego)[k - 1];
        suma += q.semimodulosCiegos[k];
    }
    const auto comprobacion = comprobarLongitudModulos(suma, q.longitudTotal);
    if (!comprobacion.cuadra) {
        forms::mostrarMensaje(comprobacion.mensaje);
        return;
    }
    Unload();
    forms::form(principal_).Show();
}
