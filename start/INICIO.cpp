/*
 * Builds the start menu: banners, links, an exit button and six generator buttons. Each generator
 * button shows its dialog and hides the menu. kGeneradores maps button names to registry names,
 * both for wiring clicks and for enabling buttons. A button is enabled only while its dialog is
 * registered, and this is rechecked on load and each time the menu becomes visible. Both SALIR and
 * a user close go through forms::terminarPrograma.
 */
#include "start/INICIO.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>

#include "cad/enlace.h"
#include "kit/direcciones.h"
#include "platform/forms/controls.h"
#include "platform/forms/events.h"
#include "platform/forms/messages.h"
#include "platform/forms/program.h"
#include "platform/shell/shell.h"

namespace {

const char* const kFuente = "MS Sans Serif";

// Lookups go by the button's object name, not its caption.
struct BotonGenerador {
    const char* boton;
    const char* formulario;
};
// QUERSAL on the left, ZENTARIKO on the right, bench beam and facade below.
constexpr BotonGenerador kGeneradores[] = {
    {"Command1", "Przentariko"},  {"Command2", "Prquersalb"}, {"Command3", "Prquersala"},
    {"Command4", "Przentarikoa"}, {"Command5", "Dbanco"},     {"Command6", "Fa"},
};

// The menu's font at PUNTOS, made smaller where the desktop's stand-in for
// it is too wide for the control's caption, so that no caption is cut.
void ponerFuente(QWidget* w, const QString& texto, double puntos, bool subrayada = false) {
    // The font shrinks in 0.25-point steps while the caption is wider than the control less 4
    // pixels. It stops at 6 points even if the caption still overflows. For example, a 12-point
    // caption needing two steps ends at 11.5.
    QFont f = forms::fuente(kFuente, puntos, true);
    f.setUnderline(subrayada);
    const int ancho = w->width() - 4;
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(texto) > ancho)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    w->setFont(f);
}

void rotulo(QWidget* padre, const char* nombre, const char* texto, int left, int top, int width, int height,
            double puntos) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, height);
    forms::bannerStyle(l);
    ponerFuente(l, texto, puntos);
}

void etiquetaNegra(QWidget* padre, const char* nombre, const char* texto, int left, int top, int width,
                   int height) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, height);
    ponerFuente(l, texto, 9.75);
    forms::setColors(l, Qt::black, padre->palette().color(QPalette::Window));
}

// The link is underlined and opens DIRECCION through the shell on click. The address is captured
// by value, because the caller may pass a temporary, as the mailto string is.
void enlace(QWidget* padre, const char* nombre, const char* texto, int left, int top, int width, int height,
            double puntos, const QString& direccion) {
    auto* l = forms::addLinkLabel(padre, nombre, texto, left, top, width, height);
    ponerFuente(l, texto, puntos, true);
    // What the shell makes of the address is not the menu's concern.
    forms::onClick(l, padre, [direccion] { shell::abrir(direccion); });
}

}  // namespace

QString INICIO::formularioDeBoton(const QString& boton) {
    for (const auto& g : kGeneradores)
        if (boton == g.boton) return g.formulario;
    // An unknown button name gives an empty QString.
    return {};
}

INICIO::INICIO(EstadoPrograma& estado) : forms::Form("INICIO"), estado_(estado) {
    setWindowTitle("BREXO S.A. PROGRAMAS DE DIBUJO");
    SizeTwips(12135, 9480);
    setFont(forms::fuente(kFuente, 8.25, true));

    forms::addPicture(this, "Image1", shell::programFolder() + "/inicio.png", 240, 240, 4260, 2250);
    rotulo(this, "Label3", "BREXO S.A.  ", 4800, 600, 7005, 735, 24);
    rotulo(this, "Label4", "PROGRAMAS DE DIBUJO", 4800, 1320, 7005, 735, 24);
    enlace(this, "Label11", direcciones::kTextoWeb, 360, 2520, 2655, 375, 12, direcciones::kWeb);

    rotulo(this, "Label1", "DIBUJO PLANTAS QUERSAL", 960, 3000, 4995, 495, 12);
    rotulo(this, "Label2", "DIBUJO PLANTAS ZENTARIKO", 6240, 3000, 4995, 495, 12);
    // The button's name, not its caption, decides what opens: Command3 opens Prquersala.
    botonGenerador("Command3", "PLANTA REGULAR", 960, 3720);
    botonGenerador("Command1", "PLANTA REGULAR", 6240, 3720);
    botonGenerador("Command2", "PLANTA IRREGULAR", 960, 4680);
    botonGenerador("Command4", "PLANTA IRREGULAR", 6240, 4680);

    rotulo(this, "Label5", "DIBUJO VIGA BANCO", 960, 6120, 4995, 495, 12);
    rotulo(this, "Label6", "DIBUJO SECCION FACHADA QUERSAL", 6240, 6120, 4995, 495, 12);
    botonGenerador("Command5", "DIBUJAR", 960, 6840);
    botonGenerador("Command6", "DIBUJAR", 6240, 6840);

    auto* salir = forms::addButton(this, "Command7", "SALIR", 1200, 8280, 3555, 850);
    ponerFuente(salir, "SALIR", 12);
    // The drawing lives in this program: ending it asks about unsaved work,
    // and a cancel keeps everything running.
    forms::onClick(salir, this, [] { forms::terminarPrograma(); });

    etiquetaNegra(this, "Label10", "Descarga y soporte web", 5520, 8280, 2655, 255);
    enlace(this, "Label7", direcciones::kTextoSoporte, 8160, 8280, 3015, 255, 9.75, direcciones::kSoporte);
    etiquetaNegra(this, "Label9", "Soporte e-mail", 5520, 8760, 2655, 255);
    enlace(this, "Label8", direcciones::kCorreoSoporte, 8160, 8760, 2535, 255, 9.75,
           QString("mailto:") + direcciones::kCorreoSoporte);

    // The menu is hidden while a generator dialog is open, so the enabled states are refreshed
    // again whenever it reappears.
    connect(this, &forms::Form::visibilityChanged, this, [this](bool visible) {
        if (visible) actualizarBotones();
    });
}

void INICIO::botonGenerador(const QString& nombre, const QString& texto, int left, int top) {
    auto* b = forms::addButton(this, nombre, texto, left, top, 5000, 850);
    ponerFuente(b, texto, 12);
    const QString formulario = formularioDeBoton(nombre);
    // The dialog is looked up by name at click time and shown before the menu hides.
    forms::onClick(b, this, [this, formulario] {
        forms::form(formulario).Show();
        Hide();
    });
}

// Buttons not found on the form are skipped.
void INICIO::actualizarBotones() {
    for (const auto& g : kGeneradores)
        if (auto* b = forms::control<QPushButton>(this, g.boton))
            b->setEnabled(forms::registry().registrado(g.formulario));
}

void INICIO::onLoad() {
    // The menu connects to the drawing application before the buttons are first updated.
    conectarConAplicacion(estado_.comun);
    actualizarBotones();
}

bool INICIO::onQueryUnload(forms::CloseReason reason) {
    // Any other close reason defers to terminarPrograma, whose answer decides whether the menu
    // closes.
    if (reason == forms::CloseReason::Program) return true;  // the program is already ending
    return forms::terminarPrograma();
}

void INICIO::keyPressEvent(QKeyEvent* event) {
    // Esc is consumed so the base form never handles it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    forms::Form::keyPressEvent(event);
}

void registrarFormulariosInicio(EstadoPrograma& estado) {
    // The factory keeps estado by reference, so estado must outlive every INICIO built from it.
    forms::registry().registrar("INICIO", [&estado] { return std::make_unique<INICIO>(estado); });
}
