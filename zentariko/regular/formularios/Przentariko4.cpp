#include "zentariko/regular/formularios/Przentariko4.h"

#include <algorithm>

#include "kit/numeros.h"
#include "zentariko/regular/formularios/cadena.h"
#include "zentariko/regular/formularios/huecos.h"

namespace {

constexpr int kIzda = 0;
constexpr int kDcha = 1;

QString nombreCaja(int k, int lado) { return QString::number(k) + (lado == kIzda ? "A" : "B"); }
int leftCaja(int lado) { return lado == kIzda ? 100 : 1700; }

QLineEdit* crearCaja(QWidget* padre, int k, int lado, int top, const QString& texto) {
    auto* c = forms::createControl<QLineEdit>(padre, nombreCaja(k, lado), leftCaja(lado), top, 1500, 300);
    c->setText(texto);
    return c;
}

}  // namespace

Przentariko4::Przentariko4(EstadoPrograma& estado) : forms::Form("Przentariko4"), estado_(estado) {
    setWindowTitle("BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)");
    SizeTwips(6765, 8220);
    CloseBox(false);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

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

QLineEdit* Przentariko4::caja(int k, int lado) {
    return forms::control<QLineEdit>(this, nombreCaja(k, lado));
}

void Przentariko4::onLoad() {
    const auto& c = estado_.comun;
    const auto& z = estado_.zentariko;
    const int i = z.naveActual;
    Texto->setText("DISTANCIAS ENTRE PILARES FACHADA NAVE " + QString::number(i + 1));

    const int n = z.numPilaresFachadaIzda;
    double sumaA = 0, sumaB = 0;
    for (int k = 1; k <= n + 1; ++k) {
        const int top = topFilaHueco(k);
        if (k <= n) {
            crearCaja(this, k, kIzda, top, QString::fromStdString(escribirNumero(z.huecosFachada[0][i][k])));
            crearCaja(this, k, kDcha, top, QString::fromStdString(escribirNumero(z.huecosFachada[1][i][k])));
            sumaA += z.huecosFachada[0][i][k];
            sumaB += z.huecosFachada[1][i][k];
        } else {
            // The last gap makes each column add up to the span exactly.
            crearCaja(this, k, kIzda, top, QString::fromStdString(escribirNumero(c.luzActual - sumaA)));
            crearCaja(this, k, kDcha, top, QString::fromStdString(escribirNumero(c.luzActual - sumaB)));
        }
    }
    HeightTwips(alturaEditorHuecos(n));
    actualizarBotones();
}

// A facade keeps between one and kMaxHuecos gaps.
void Przentariko4::actualizarBotones() {
    const auto& z = estado_.zentariko;
    CommandButton5->setEnabled(z.numPilaresFachadaIzda < kMaxHuecos - 1);
    CommandButton4->setEnabled(z.numPilaresFachadaDcha < kMaxHuecos - 1);
    CommandButton7->setEnabled(z.numPilaresFachadaIzda > 0);
    CommandButton6->setEnabled(z.numPilaresFachadaDcha > 0);
}

void Przentariko4::anadir(int lado) {
    auto& z = estado_.zentariko;
    int16_t& cuenta = lado == kIzda ? z.numPilaresFachadaIzda : z.numPilaresFachadaDcha;
    if (cuenta >= kMaxHuecos - 1) return;
    ++cuenta;
    const int m = std::max(z.numPilaresFachadaIzda, z.numPilaresFachadaDcha);
    HeightTwips(alturaTrasAnadir(m, lado == kDcha));
    crearCaja(this, cuenta + 1, lado, 300 * cuenta + 700, "0");
    actualizarBotones();
}

void Przentariko4::quitar(int lado) {
    auto& z = estado_.zentariko;
    int16_t& cuenta = lado == kIzda ? z.numPilaresFachadaIzda : z.numPilaresFachadaDcha;
    if (cuenta <= 0) return;
    forms::removeControl(this, nombreCaja(cuenta + 1, lado));
    --cuenta;
    const int m = std::max(z.numPilaresFachadaIzda, z.numPilaresFachadaDcha);
    HeightTwips(alturaTrasQuitar(m));
    actualizarBotones();
}

bool Przentariko4::guardarFachada(int lado) {
    auto& z = estado_.zentariko;
    const int i = z.naveActual;
    const int n = lado == kIzda ? z.numPilaresFachadaIzda : z.numPilaresFachadaDcha;
    double suma = 0;
    for (int k = 1; k <= n + 1; ++k) {
        const double v = *leerNumero(caja(k, lado)->text().toStdString());
        z.huecosFachada[lado][i][k] = v;
        suma += v;
    }
    const auto check = comprobarSumaHuecos(lado == kIzda ? "Error en las longitudes(fachada izquierda):"
                                                         : "Error en las longitudes(fachada derecha):",
                                           kEntradaSumaHuecos, suma, estado_.comun.luzActual,
                                           z.huecosFachada[lado][i][n + 1]);
    if (check.cuadra) return true;
    if (forms::mostrarMensaje(check.mensaje, forms::Buttons::YesNo) != forms::Answer::Yes) return false;
    if (!(check.nuevoUltimo > 0)) {
        forms::mostrarMensaje("El ultimo hueco quedaria en " + escribirEntero(check.nuevoUltimo) +
                              " mm: corrija los huecos, el ultimo debe ser mayor que 0");
        caja(n + 1, lado)->setFocus();
        return false;
    }
    z.huecosFachada[lado][i][n + 1] = check.nuevoUltimo;
    return true;
}

void Przentariko4::continuar() {
    auto& z = estado_.zentariko;
    // Every box holds a gap greater than 0 before anything is stored.
    for (int lado : {kIzda, kDcha}) {
        const int n = lado == kIzda ? z.numPilaresFachadaIzda : z.numPilaresFachadaDcha;
        for (int k = 1; k <= n + 1; ++k) {
            QLineEdit* c = caja(k, lado);
            if (!zentariko::leerCaja(c)) return;
            if (!(*leerNumero(c->text().toStdString()) > 0)) {
                forms::mostrarMensaje("Los huecos entre pilares deben ser mayores que 0");
                c->setFocus();
                return;
            }
        }
    }
    z.numPilaresFachadaNave[0][z.naveActual] = z.numPilaresFachadaIzda;
    z.numPilaresFachadaNave[1][z.naveActual] = z.numPilaresFachadaDcha;
    if (!guardarFachada(kIzda)) return;
    if (!guardarFachada(kDcha)) return;
    Unload();
    forms::form("Przentariko").Show();
}

void Przentariko4::closeEvent(QCloseEvent* event) { zentariko::cerrarDialogoCadena(event, objectName()); }

void Przentariko4::keyPressEvent(QKeyEvent* event) {
    if (!zentariko::escapeCancelaCadena(event, objectName())) forms::Form::keyPressEvent(event);
}
