#include "zentariko/regular/formularios/Przentariko4.h"

#include "kit/huecos.h"

namespace {

constexpr int kIzda = 0;
constexpr int kDcha = 1;
// The scrolled page: both columns of boxes and a vertical scroll bar, left
// of the buttons, from below the heading (which ends at 495 twips) to the
// form's foot; the first row stands at 700.
constexpr int kAnchoPagina = 3900;
constexpr int kArribaPagina = 600;

// The facade editor's own heights after its add and remove buttons.
EditorHuecos::ReglasAltura reglasFachada() {
    EditorHuecos::ReglasAltura r;
    r.trasAnadir = [](int filas, int lado) { return alturaTrasAnadir(filas - 1, lado == kDcha); };
    r.trasQuitar = [](int filas, int) { return alturaTrasQuitar(filas - 1); };
    return r;
}

}  // namespace

// A facade keeps between one and kMaxHuecos gaps (0 to 49 columns).
Przentariko4::Przentariko4(EstadoPrograma& estado)
    : forms::DialogoCadena("Przentariko4"),
      estado_(estado),
      editor_(*this, {{"A", 100}, {"B", 1700}}, 1, kMaxHuecos, reglasFachada()) {
    setWindowTitle("BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)");
    SizeTwips(6765, 8220);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    // The boxes lie on a page that scrolls only when the form, as tall as
    // its height rules make it, would not fit the screen; the heading and
    // the buttons stay where they are.
    editor_.ponerPagina(PaginaFilas::crear(this, kAnchoPagina, 8220, kArribaPagina));

    Texto = forms::addLabel(this, "Texto", "", 360, 120, 6015, 375);
    forms::bannerStyle(Texto);
    CommandButton3 = forms::addButton(this, "CommandButton3", "CONTINUAR", 4560, 1200, 2055, 855);
    CommandButton5 = forms::addButton(this, "CommandButton5", "AÑADIR IZDA.", 4560, 2280, 2055, 855);
    CommandButton4 = forms::addButton(this, "CommandButton4", "AÑADIR DCHA.", 4560, 3360, 2055, 855);
    CommandButton7 = forms::addButton(this, "CommandButton7", "QUITAR IZDA.", 4560, 4680, 2055, 855);
    CommandButton6 = forms::addButton(this, "CommandButton6", "QUITAR DCHA.", 4560, 5880, 2055, 855);
    forms::onClick(CommandButton3, this, [this] { continuar(); });
    forms::onClick(CommandButton5, this, [this] { anadir(kIzda); });
    forms::onClick(CommandButton4, this, [this] { anadir(kDcha); });
    forms::onClick(CommandButton7, this, [this] { quitar(kIzda); });
    forms::onClick(CommandButton6, this, [this] { quitar(kDcha); });
}

int16_t& Przentariko4::pilares(int lado) {
    auto& z = estado_.zentariko;
    return lado == kIzda ? z.numPilaresFachadaIzda : z.numPilaresFachadaDcha;
}

void Przentariko4::sincronizarEditor() {
    for (int lado : {kIzda, kDcha}) editor_.ponerFilas(lado, pilares(lado) + 1);
}

void Przentariko4::onLoad() {
    const auto& c = estado_.comun;
    const auto& z = estado_.zentariko;
    const int i = z.naveActual;
    Texto->setText("DISTANCIAS ENTRE PILARES FACHADA NAVE " + QString::number(i + 1));

    // Both facades start with the same number of columns; the last gap of
    // each makes it add up to the span exactly.
    const int n = z.numPilaresFachadaIzda;
    double suma[2] = {0, 0};
    for (int k = 1; k <= n + 1; ++k) {
        for (int lado : {kIzda, kDcha}) {
            const double v = k <= n ? z.huecosFachada[lado][i][k] : c.luzActual - suma[lado];
            editor_.crearCaja(k, lado, v);
            suma[lado] += v;
        }
    }
    editor_.ajustarAltura();
    actualizarBotones();
}

void Przentariko4::actualizarBotones() {
    sincronizarEditor();
    CommandButton5->setEnabled(editor_.puedeAnadir(kIzda));
    CommandButton4->setEnabled(editor_.puedeAnadir(kDcha));
    CommandButton7->setEnabled(editor_.puedeQuitar(kIzda));
    CommandButton6->setEnabled(editor_.puedeQuitar(kDcha));
}

void Przentariko4::anadir(int lado) {
    sincronizarEditor();
    if (!editor_.anadir(lado)) return;
    pilares(lado) = static_cast<int16_t>(editor_.filas(lado) - 1);
    actualizarBotones();
}

void Przentariko4::quitar(int lado) {
    sincronizarEditor();
    if (!editor_.quitar(lado)) return;
    pilares(lado) = static_cast<int16_t>(editor_.filas(lado) - 1);
    actualizarBotones();
}

bool Przentariko4::guardarFachada(int lado, const std::vector<double>& valores) {
    auto& z = estado_.zentariko;
    const int i = z.naveActual;
    const int n = pilares(lado);
    double suma = 0;
    for (int k = 1; k <= n + 1; ++k) {
        z.huecosFachada[lado][i][k] = valores[k - 1];
        suma += valores[k - 1];
    }
    const TextosSumaHuecos textos{lado == kIzda ? "Error en las longitudes(fachada izquierda):"
                                                : "Error en las longitudes(fachada derecha):",
                                  kEntradaSumaHuecos, "El último hueco quedaría en ",
                                  " mm: corrija los huecos, el último debe ser mayor que 0"};
    const auto ultimo =
        editor_.comprobarSuma(lado, suma, estado_.comun.luzActual, z.huecosFachada[lado][i][n + 1], textos);
    if (!ultimo) return false;
    z.huecosFachada[lado][i][n + 1] = *ultimo;
    return true;
}

void Przentariko4::continuar() {
    auto& z = estado_.zentariko;
    // Every box holds a gap greater than 0 before anything is stored.
    sincronizarEditor();
    const char* const noPositivo = "Los huecos entre pilares deben ser mayores que 0";
    const auto izda = editor_.leer(kIzda, noPositivo);
    if (!izda) return;
    const auto dcha = editor_.leer(kDcha, noPositivo);
    if (!dcha) return;
    z.numPilaresFachadaNave[0][z.naveActual] = z.numPilaresFachadaIzda;
    z.numPilaresFachadaNave[1][z.naveActual] = z.numPilaresFachadaDcha;
    if (!guardarFachada(kIzda, *izda)) return;
    if (!guardarFachada(kDcha, *dcha)) return;
    Unload();
    forms::form("Przentariko").Show();
}
