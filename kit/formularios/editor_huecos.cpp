/*
 * Builds and reads a form's rows of number boxes, one column per ColumnaHuecos. Each box is named
 * by its row number plus the column suffix and found again by that name. filas_ holds each
 * column's row count. Adding or removing a row changes that count, then sets the form height
 * through the ReglasAltura callbacks from the largest count. With a PaginaFilas page, the boxes
 * sit in its scroll area and the form height is capped by the screen.
 */
#include "kit/formularios/editor_huecos.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "kit/formularios/cajas.h"
#include "kit/numeros.h"
#include "platform/forms/controls.h"
#include "platform/forms/messages.h"

namespace {
// Title bar and frame of the window, twips.
constexpr int kMarcoVentana = 600;
}  // namespace

int alturaMaximaPantalla() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    // With no primary screen the cap is 32767, so the min in ajustar leaves any rule up to that
    // unchanged.
    if (!pantalla) return 32767;
    // The screen height is in pixels; it is turned into twips, the rules' unit, less the window
    // frame.
    return pantalla->availableGeometry().height() * forms::kTwipsPerPixel - kMarcoVentana;
}

PaginaFilas PaginaFilas::crear(QWidget* form, int ancho, int alto, int arriba) {
    PaginaFilas p;
    p.arriba = arriba;
    p.area = new QScrollArea(form);
    p.area->setObjectName("Filas");
    p.area->setFrameShape(QFrame::NoFrame);
    p.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p.area->setGeometry(0, forms::twips(arriba), forms::twips(ancho),
                        forms::twips(alto) - forms::twips(arriba));
    p.pagina = new QWidget;
    p.pagina->setObjectName("PaginaFilas");
    // The page is narrowed by the vertical scroll bar's width so that no box is hidden under the
    // bar.
    p.pagina->resize(forms::twips(ancho) - p.area->verticalScrollBar()->sizeHint().width(),
                     forms::twips(alto) - forms::twips(arriba));
    p.area->setWidget(p.pagina);
    return p;
}

int PaginaFilas::ajustar(int regla) const {
    const int altura = std::min(regla, alturaMaximaPantalla());
    // Measured on the form: the page ends where the rule's form would.
    pagina->resize(pagina->width(), forms::twips(regla) - forms::twips(arriba));
    area->resize(area->width(), forms::twips(altura) - forms::twips(arriba));
    return altura;
}

EditorHuecos::EditorHuecos(forms::Form& form, std::vector<ColumnaHuecos> columnas, int minFilas, int maxFilas,
                           ReglasAltura reglas)
    : form_(form),
      columnas_(std::move(columnas)),
      filas_(columnas_.size(), 0),
      minFilas_(minFilas),
      maxFilas_(maxFilas),
      reglas_(std::move(reglas)) {
    // A missing rule falls back to alturaEditorFilas of the largest row count and ignores the
    // column.
    if (!reglas_.alCargar) reglas_.alCargar = alturaEditorFilas;
    if (!reglas_.trasAnadir) reglas_.trasAnadir = [](int filas, int) { return alturaEditorFilas(filas); };
    if (!reglas_.trasQuitar) reglas_.trasQuitar = [](int filas, int) { return alturaEditorFilas(filas); };
}

QString EditorHuecos::nombreCaja(int k, int columna) const {
    return QString::number(k) + columnas_[columna].sufijo;
}

QLineEdit* EditorHuecos::caja(int k, int columna) const {
    return forms::control<QLineEdit>(&form_, nombreCaja(k, columna));
}

int EditorHuecos::filasMayor() const {
    return filas_.empty() ? 0 : *std::max_element(filas_.begin(), filas_.end());
}

QLineEdit* EditorHuecos::nuevaCaja(int k, int columna, int ancho, const QString& texto) {
    auto* caja = forms::createControl<QLineEdit>(padreCajas(), nombreCaja(k, columna),
                                                 columnas_[columna].left, topFilaHueco(k), ancho, 300);
    // topFilaHueco gives form coordinates, and the page starts ARRIBA lower, so the box is moved
    // up by that much.
    if (pagina_.pagina) caja->move(caja->x(), caja->y() - forms::twips(pagina_.arriba));
    caja->setText(texto);
    return caja;
}

QLineEdit* EditorHuecos::crearCaja(int k, int columna, double valor) {
    const auto& c = columnas_[columna];
    auto* caja = nuevaCaja(k, columna, c.anchoAlCargar ? c.anchoAlCargar : c.ancho,
                           QString::fromStdString(escribirNumero(valor)));
    // The count here only grows, so loading fewer values into a longer column keeps the larger
    // count.
    filas_[columna] = std::max(filas_[columna], k);
    return caja;
}

void EditorHuecos::llenar(int columna, const std::vector<double>& valores) {
    for (size_t k = 1; k <= valores.size(); ++k) crearCaja(static_cast<int>(k), columna, valores[k - 1]);
    ajustarAltura();
}

QWidget* EditorHuecos::padreCajas() const {
    return pagina_.pagina ? pagina_.pagina : static_cast<QWidget*>(&form_);
}

void EditorHuecos::ponerAltura(int regla) {
    form_.HeightTwips(pagina_.pagina ? pagina_.ajustar(regla) : regla);
}

void EditorHuecos::ajustarAltura() { ponerAltura(reglas_.alCargar(filasMayor())); }

void EditorHuecos::enfocar(QLineEdit* caja, bool seleccionar) const {
    forms::focusControl(caja);
    if (seleccionar) caja->selectAll();
}

bool EditorHuecos::anadir(int columna) {
    if (!puedeAnadir(columna)) return false;
    const int k = ++filas_[columna];
    ponerAltura(reglas_.trasAnadir(filasMayor(), columna));
    // The count is raised before the height is set and before the box is made, so row k fits. A
    // new box starts at "0" with the column's normal width.
    forms::scrollIntoView(nuevaCaja(k, columna, columnas_[columna].ancho, "0"));
    return true;
}

bool EditorHuecos::quitar(int columna) {
    if (!puedeQuitar(columna)) return false;
    // The box name comes from the count, so the last row's box is removed before the count drops.
    forms::removeControl(&form_, nombreCaja(filas_[columna], columna));
    --filas_[columna];
    ponerAltura(reglas_.trasQuitar(filasMayor(), columna));
    return true;
}

std::optional<std::vector<double>> EditorHuecos::leer(int columna, const QString& noPositivo) const {
    std::vector<double> valores;
    for (int k = 1; k <= filas_[columna]; ++k) {
        QLineEdit* c = caja(k, columna);
        // Negative lengths are allowed here. The first refused box stops the reading with that box
        // focused, and nothing is returned.
        const auto v = leerCajaLongitud(c, Longitud::ConSigno);
        if (!v) return std::nullopt;
        // A non-empty NOPOSITIVO also refuses 0 and negative values, with that message.
        if (!noPositivo.isEmpty() && !(*v > 0)) {
            forms::mostrarMensaje(noPositivo);
            enfocar(c);
            return std::nullopt;
        }
        valores.push_back(*v);
    }
    return valores;
}

std::optional<double> EditorHuecos::comprobarSuma(int columna, double suma, double total, double ultimo,
                                                  const TextosSumaHuecos& textos) const {
    const auto check = comprobarSumaHuecos(textos.primeraLinea, textos.entradaSuma, suma, total, ultimo);
    // When the sum matches, ULTIMO comes back unchanged; otherwise nuevoUltimo is used only if the
    // user answers Yes.
    if (check.cuadra) return ultimo;
    if (forms::mostrarMensaje(check.mensaje, forms::Buttons::YesNo) != forms::Answer::Yes)
        return std::nullopt;
    // A nuevoUltimo of 0 or less is shown in the refusal message, and the last row's box is
    // focused.
    if (!(check.nuevoUltimo > 0)) {
        forms::mostrarMensaje(textos.ultimoAntes + escribirEntero(check.nuevoUltimo) + textos.ultimoDespues);
        enfocar(caja(filas_[columna], columna));
        return std::nullopt;
    }
    return check.nuevoUltimo;
}
