/*
 * The bench beam's dialog. The constructor lays out the controls at fixed twip positions and wires
 * the three buttons, the web link and the module-length box, and onLoad fills in the defaults.
 * Editing the module length splits it into two equal halves. Drawing copies the checked option
 * button into the hidden Semimodulo combo and checks every numeric box with comprobarVigaBanco. It
 * then stores the profile size and nominal length in the shared program state and runs
 * dibujarVigaBanco inside ejecutarDibujo, passing a callback that hides the dialog. VOLVER and
 * closing the window both lead back to the start form.
 */
#include "bench_beam/formularios/Dbanco.h"

#include <QIcon>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string>

#include "bench_beam/entrada.h"
#include "kit/direcciones.h"
#include "kit/formularios/error_dibujo.h"
#include "kit/numeros.h"
#include "platform/forms/ayuda.h"
#include "platform/shell/shell.h"

namespace {

const char* const kTitulo = "BREXO S.A. DIBUJO DE VIGAS BANCO (QUERSAL 2 BANCO)";
const QColor kFondo(0x0A, 0x24, 0x6A);  // &H006A240A&

// Adds a list box at the given twip position and fills it with ELEMENTOS in order; onLoad then
// picks each list's starting item with elegir.
QListWidget* lista(QWidget* padre, const QString& nombre, const QStringList& elementos, int left, int top,
                   int width, int height) {
    auto* l = forms::addListBox(padre, nombre, left, top, width, height);
    l->addItems(elementos);
    return l;
}

// Selects the item whose text matches exactly, case included; a text that is not in the list
// leaves the current item as it was.
void elegir(QListWidget* l, const QString& texto) {
    auto items = l->findItems(texto, Qt::MatchExactly);
    if (!items.isEmpty()) l->setCurrentItem(items.first());
}

// Gives an empty text when no item is current, and the toInt calls in dibujar read that as 0.
QString textoLista(QListWidget* l) { return l->currentItem() ? l->currentItem()->text() : QString(); }

// A label with a default height of 360 twips, white text on kFondo, centred vertically at the
// left.
forms::Label* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top,
                       int width, int height = 360) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, height);
    forms::setColors(l, Qt::white, kFondo);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

}  // namespace

// Every control is built here at a fixed position. Only the controls that onLoad or dibujar read
// are kept in members; labels, frames, pictures and buttons stay local once wired.
Dbanco::Dbanco(EstadoPrograma& estado) : forms::Form("Dbanco"), estado_(estado) {
    setWindowTitle(kTitulo);
    setWindowIcon(QIcon(shell::programFolder() + "/icono_banco.png"));
    SizeTwips(11880, 8490);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    auto* titulo = forms::addLabel(this, "Label15", "DIBUJO DE VIGA BANCO", 2760, 360, 7335, 495);
    forms::bannerStyle(titulo, kFondo);
    titulo->setFont(forms::fuente("MS Sans Serif", 13.5, true));
    forms::addPicture(this, "Picture1", shell::programFolder() + "/inicio.png", 480, 120, 1935, 1665);
    auto* web = forms::addLinkLabel(this, "Label13", direcciones::kTextoWeb, 360, 1800, 2175, 255);
    auto* dibujarBtn = forms::addButton(this, "CommandButton1", "DIBUJAR VIGA BANCO", 2640, 960, 2775, 855);
    forms::setColors(dibujarBtn, Qt::white, kFondo);
    auto* volverBtn = forms::addButton(this, "CommandButton2", "VOLVER", 5640, 960, 3015, 855);
    auto* ayudaBtn = forms::addButton(this, "Command1", "AYUDA", 8760, 960, 3015, 855);
    for (auto* b : {dibujarBtn, volverBtn, ayudaBtn}) b->setFont(forms::fuente("MS Sans Serif", 12, true));

    // Hidden carrier of the part to draw: dibujar sets it from the option buttons and passes its
    // text, "Ambos", "Izquierdo" or "Derecho", as the selection.
    Semimodulo = forms::addComboBox(this, "Semimodulo", 1440, 960, 3615, 315);
    Semimodulo->setVisible(false);

    auto* f2 = forms::addFrame(this, "Frame2", "", 120, 2160, 6120, 4440, false);
    forms::setColors(f2, Qt::white, kFondo);
    // At left 240 of the form, inside the frame at 120.
    Tipo1 = forms::addOptionButton(f2, "Tipo1", "Viga completa", 120, 120, 1935, 375);
    tipo2 = forms::addOptionButton(f2, "tipo2", "Semimódulo lucernario", 120, 1560, 3015, 375);
    tipo3 = forms::addOptionButton(f2, "tipo3", "Semimódulo ciego", 120, 3000, 2655, 375);
    for (auto* o : {Tipo1, tipo2, tipo3}) {
        forms::setColors(o, Qt::white, kFondo);
        forms::normalBox(o);  // the round box stays visible on the blue
    }
    forms::addPicture(f2, "Picture2", shell::programFolder() + "/banco_completa.png", 3360, 0, 2640, 1320);
    forms::addPicture(f2, "Picture3", shell::programFolder() + "/banco_lucernario.png", 3360, 1440, 2640,
                      1320);
    forms::addPicture(f2, "Picture4", shell::programFolder() + "/banco_ciego.png", 3360, 2880, 2640, 1320);

    auto* f1 = forms::addFrame(this, "Frame1", "", 120, 6720, 6120, 1680, false);
    forms::setColors(f1, Qt::white, kFondo);
    etiqueta(f1, "Label1", "Módulo viga banco (mm.)", 240, 120, 2700);
    etiqueta(f1, "Label8", "Semimodulo izquierdo", 240, 600, 2700);
    etiqueta(f1, "Label7", "Semimodulo derecho", 240, 1080, 2700);
    // The boxes lie over the frame at the form's own positions.
    ltotal = forms::addTextBox(this, "ltotal", "", 3100, 6840, 1695, 360);
    iz = forms::addTextBox(this, "iz", "", 3120, 7320, 1695, 360);
    dch = forms::addTextBox(this, "dch", "", 3120, 7800, 1695, 360);

    auto* f3 = forms::addFrame(this, "Frame3", "", 6360, 2160, 5520, 6195, false);
    forms::setColors(f3, Qt::white, kFondo);
    etiqueta(f3, "Label14", "Tipo perfil", 480, 600, 1215);
    Tperfil = lista(f3, "Tperfil", {"IPE", "IPN"}, 1800, 600, 1575, 780);
    // Despite its name, this list holds the profile sizes; its text becomes tamanoPerfil in
    // dibujar.
    Longitud = lista(f3, "Longitud", {"140", "160", "180", "200"}, 3480, 600, 1575, 1020);
    etiqueta(f3, "Label2", "Cubierta", 480, 1920, 1215);
    Cubierta = lista(f3, "Cubierta", {"Chapa", "Panel", "Fibrocemento"}, 1860, 1875, 2655, 780);
    etiqueta(f3, "Label3", "Lucernario", 480, 2925, 1215);
    Lucernario = lista(f3, "Lucernario", {"Normal", "Policarbonato Simple"}, 1860, 2895, 2655, 540);
    etiqueta(f3, "Label4", "Falso techo", 480, 3720, 1215);
    Falsotecho = lista(f3, "Falsotecho", {"Sí", "No"}, 1860, 3690, 2655, 540);
    etiqueta(f3, "Label5", "Giro viga banco (º)", 480, 4575, 2100);
    Inclinacion = forms::addTextBox(f3, "Inclinacion", "", 2655, 4470, 1695, 360);
    etiqueta(f3, "Label6", "Altura del texto", 600, 5160, 1980);
    Escala = forms::addTextBox(f3, "Escala", "", 2655, 5040, 1695, 360);
    // Boxes and lists keep a white ground inside the coloured frame.
    for (QWidget* w : std::initializer_list<QWidget*>{Tperfil, Longitud, Cubierta, Lucernario, Falsotecho,
                                                      Inclinacion, Escala})
        forms::setColors(w, Qt::black, Qt::white);

    forms::onClick(dibujarBtn, this, [this] { dibujar(); });
    forms::onClick(volverBtn, this, [this] { volver(); });
    forms::onClick(ayudaBtn, this, [this] { ayuda(); });
    forms::onClick(web, this, [] { shell::abrir(direcciones::kWeb); });
    // Each change to the module-length text, including the one onLoad makes, rewrites both halves.
    // Halves typed by hand are therefore lost whenever the module length is edited afterwards.
    forms::on(ltotal, &QLineEdit::textChanged, this, [this] { partirLongitud(); });
}

void Dbanco::onLoad() {
    // Semimodulo is cleared before it is refilled, so loading the form again does not duplicate
    // its three entries.
    Semimodulo->clear();
    Semimodulo->addItems({"Ambos", "Izquierdo", "Derecho"});
    Semimodulo->setCurrentText("Ambos");
    elegir(Tperfil, "IPE");
    elegir(Longitud, "160");
    elegir(Cubierta, "Chapa");
    elegir(Lucernario, "Normal");
    elegir(Falsotecho, "Sí");
    ltotal->setText("10000");  // its Change sets both halves to 5000
    Escala->setText("35");
    Inclinacion->setText("0");
    Tipo1->setChecked(true);
}

// Closing the window shows the start form and always lets the close go ahead.
bool Dbanco::onQueryUnload(forms::CloseReason) {
    forms::mostrarInicio();
    return true;
}

void Dbanco::partirLongitud() {
    // A length that is not a number gives 0 in both halves.
    auto v = leerNumero(ltotal->text().toStdString());
    // A valid number is halved and written with escribirNumero, so "12000" puts "6000" in both
    // boxes. A number whose half is not finite also gives "0".
    const QString mitad = v && std::isfinite(*v / 2) ? QString::fromStdString(escribirNumero(*v / 2)) : "0";
    iz->setText(mitad);
    dch->setText(mitad);
}

void Dbanco::volver() {
    // The dialog is hidden rather than closed, so its values are still there the next time it is
    // shown.
    Hide();
    forms::mostrarInicio();
}

void Dbanco::ayuda() { forms::abrirAyuda("BANCO.PDF"); }

void Dbanco::dibujar() {
    // When no option button is checked, Semimodulo keeps whatever text it had before.
    if (Tipo1->isChecked())
        Semimodulo->setCurrentText("Ambos");
    else if (tipo2->isChecked())
        Semimodulo->setCurrentText("Izquierdo");
    else if (tipo3->isChecked())
        Semimodulo->setCurrentText("Derecho");

    auto txt = [](QLineEdit* e) { return e->text().toStdString(); };
    const std::string seleccion = Semimodulo->currentText().toStdString();

    // Every box is checked before anything is hidden or drawn.
    const auto campo =
        comprobarVigaBanco(seleccion, textoLista(Tperfil).toStdString(), textoLista(Longitud).toInt(),
                           txt(ltotal), txt(iz), txt(dch), txt(Inclinacion), txt(Escala));
    // Every refused field shows the same message. The box to focus is chosen from the field, with
    // Escala taking any value not listed, and its whole text is selected for retyping.
    if (campo != CampoVigaBanco::Ninguno) {
        forms::mostrarMensaje(kMensajeValorIncorrecto);
        QLineEdit* caja = campo == CampoVigaBanco::Longitud    ? ltotal
                          : campo == CampoVigaBanco::Izquierdo ? iz
                          : campo == CampoVigaBanco::Derecho   ? dch
                          : campo == CampoVigaBanco::Giro      ? Inclinacion
                                                               : Escala;
        caja->setFocus();
        caja->selectAll();
        return;
    }

    // The size is written into estado_.fachada before drawing and passed by reference, so
    // dibujarVigaBanco works on the stored value itself. The nominal length is handled the same
    // way on the next lines.
    auto& tamano = estado_.fachada.tamanoPerfil;
    tamano = static_cast<int16_t>(textoLista(Longitud).toInt());
    estado_.banco.longitudNominal = txt(ltotal);
    // The four empty texts fill the arguments that take part in nothing drawn. The Hide callback
    // is how the drawer hides the dialog, and a false result means the drawing did not complete.
    const bool dibujada = ejecutarDibujo([&] {
        dibujarVigaBanco(estado_, seleccion, textoLista(Tperfil).toStdString(), tamano,
                         estado_.banco.longitudNominal, txt(iz), txt(dch), txt(Inclinacion), txt(Escala),
                         textoLista(Cubierta).toStdString(), textoLista(Lucernario).toStdString(), "", "", "",
                         "", textoLista(Falsotecho).toStdString(), [this] { Hide(); });
    });
    if (!dibujada) {
        // What was drawn stays; the dialog comes back as it was.
        Show();
        return;
    }
    // After a complete drawing the dialog is shown again but minimised.
    Show();
    WindowState(forms::WindowState::Minimized);
}
