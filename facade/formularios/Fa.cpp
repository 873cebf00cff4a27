/*
 * Builds and runs the facade section's dialog. The constructor lays out captions, boxes, lists and
 * sketches and wires their events, and onLoad fills the lists and sets default values. DIBUJAR
 * checks every box, stores the values in the program state's facade part and runs the drawing. The
 * case list shows one of four sketches, and the column type list refills the size list. Closing
 * the dialog or going back shows the start dialog when that dialog is registered.
 */
#include "facade/formularios/Fa.h"

#include <algorithm>
#include <optional>
#include <string>

#include "facade/alas.h"
#include "facade/caso_pinon.h"
#include "facade/pinon.h"
#include "facade/seccion.h"
#include "kit/direcciones.h"
#include "kit/formularios/cajas.h"
#include "kit/formularios/error_dibujo.h"
#include "kit/numeros.h"
#include "platform/forms/ayuda.h"
#include "platform/shell/shell.h"

namespace {

const char* const kTitulo = "BREXO S.A. DIBUJO SECCION FACHADA QUERSAL";
const QColor kFondo(10, 36, 106);
const QColor kCaja(235, 235, 235);

// The size list of each profile type and the size chosen with the type.
struct ListaTamanos {
    const char* tipo;
    QStringList tamanos;
    const char* elegido;
};
// The lookup is by type text, and any other text falls through to the HEA list, so callers check
// the type first, as elegirPerfil does.
const ListaTamanos& listaTamanos(const QString& tipo) {
    static const ListaTamanos listas[] = {
        {"2 UPN", {"80", "100", "120", "140", "160", "180", "200", "220", "240", "260", "280", "300"}, "120"},
        {"IPE",
         {"80", "100", "120", "140", "160", "180", "200", "220", "240", "270", "300", "330", "360", "400",
          "450", "500", "550", "600"},
         "160"},
        {"HEA",
         {"100", "120", "140", "160", "180", "200", "220", "240", "260", "280", "300", "320", "340", "360",
          "400", "450", "500", "550", "600"},
         "160"},
    };
    if (tipo == "2 UPN") return listas[0];
    if (tipo == "IPE") return listas[1];
    return listas[2];  // "HEA" and "HEB" share their sizes
}

void mostrarInicio() {
    // The start form is shown only when it is registered.
    if (forms::registry().registrado("INICIO")) forms::form("INICIO").Show();
}

forms::Label* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top,
                       int width, int height = 255) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, height);
    forms::setColors(l, Qt::white, kFondo);
    l->setFrameShape(QFrame::Box);
    return l;
}

QLineEdit* caja(QWidget* padre, const QString& nombre, int left, int top, int width = 1095) {
    auto* e = forms::addTextBox(padre, nombre, "", left, top, width, 285);
    forms::setColors(e, Qt::black, kCaja);
    return e;
}

// A drop-down list without an edit box: only its items can be chosen.
QComboBox* lista(QWidget* padre, const QString& nombre, int left, int top, int width) {
    auto* cb = forms::addComboBox(padre, nombre, left, top, width, 315);
    cb->setEditable(false);
    forms::setColors(cb, Qt::black, kCaja);
    return cb;
}

}  // namespace

Fa::Fa(EstadoPrograma& estado) : forms::Form("Fa"), estado_(estado) {
    setWindowTitle(kTitulo);
    SizeTwips(12765, 9885);
    setFont(forms::fuente("MS Sans Serif", 8.25, true));
    const QString carpeta = shell::programFolder();

    auto* titulo = forms::addLabel(this, "Label15", "DIBUJO SECCION FACHADA QUERSAL", 2880, 240, 6855, 495);
    forms::bannerStyle(titulo, kFondo);
    titulo->setFont(forms::fuente("MS Sans Serif", 13.5, true));
    forms::addPicture(this, "Picture4", carpeta + "/inicio.png", 120, 0, 1935, 1665);
    auto* web = forms::addLinkLabel(this, "Label13", direcciones::kTextoWeb, 120, 1680, 2175, 255);
    auto* dibujarBtn = forms::addButton(this, "Command1", "DIBUJAR", 3600, 1080, 2895, 735);
    auto* volverBtn = forms::addButton(this, "Command2", "VOLVER", 6840, 1080, 2775, 735);
    auto* ayudaBtn = forms::addButton(this, "Command3", "AYUDA", 9840, 1080, 2775, 735);

    auto* casoPinon = etiqueta(this, "Label8", "Caso piñón", 3000, 3000, 1095);
    cas = lista(this, "cas", 2400, 3360, 2535);
    // Each row gives left, top, width and height for the sketches c1 to c4, which all stand in the
    // same area.
    const int cajasCaso[4][4] = {
        {600, 1920, 2325, 2355}, {600, 1920, 2340, 2430}, {600, 2040, 2070, 2130}, {600, 1920, 2145, 2340}};
    for (int i = 0; i < 4; ++i) {
        const auto& p = cajasCaso[i];
        c[i] = forms::addPicture(this, QString("c%1").arg(i + 1),
                                 carpeta + QString("/fachada_caso%1.png").arg(i + 1), p[0], p[1], p[2], p[3]);
    }
    // The sketches lie behind the list of cases, which reaches over them.
    for (auto* l : c) l->lower();
    casoPinon->raise();
    cas->raise();

    auto* p1 = forms::addPicture(this, "Picture1", carpeta + "/fachada_seccion.png", 5040, 1920, 7335, 7815);
    forms::setColors(p1, Qt::black, Qt::white);
    etiqueta(p1, "Label3", "Longitud viga banco (determina la altura del piñón)", 0, 0, 4455);
    // Boxes and lists on a sketch are its children, so their positions count from the sketch's
    // corner.
    ap = caja(p1, "ap", 0, 480);
    etiqueta(p1, "Label6", "Falsa terraza", 5040, 360, 1215);
    ComboBox4 = lista(p1, "ComboBox4", 5040, 600, 1215);
    etiqueta(p1, "Label12", "Altura pinón", 1440, 1320, 1095);
    etiqueta(p1, "Label4", "Perfil pilar", 4680, 2880, 1095);
    ComboBox1 = lista(p1, "ComboBox1", 4680, 3120, 1095);
    ComboBox2 = lista(p1, "ComboBox2", 5760, 3120, 975);
    etiqueta(p1, "Label2", "Altura pilar", 840, 3840, 1095);
    alt = caja(p1, "alt", 1920, 3840);
    etiqueta(p1, "Label5", "Tipo chapa", 4440, 4200, 1095);
    ComboBox3 = lista(p1, "ComboBox3", 4440, 4440, 2775);
    etiqueta(p1, "Label1", "Altura muro", 120, 5880, 1095);
    altm = caja(p1, "altm", 1200, 5880);

    auto* p3 = forms::addPicture(this, "Picture3", carpeta + "/fachada_vuelo.png", 840, 4440, 1980, 1875);
    etiqueta(p3, "Label7", "Vuelo piñón", 0, 1320, 1095);
    vp = caja(p3, "vp", 0, 1575, 975);
    auto* p2 = forms::addPicture(this, "Picture2", carpeta + "/fachada_muro.png", 600, 6360, 2775, 3015);
    auto* espesor = etiqueta(p2, "Label9", "Espesor muro", 0, 2040, 1215);
    EM = caja(p2, "EM", 1320, 2040, 975);
    auto* distancia = etiqueta(p2, "Label10", "Distancia muro", 0, 2520, 1215);
    DM = caja(p2, "DM", 1320, 2520, 975);
    // Both captions show whole, however wide the font draws them; the boxes
    // move right as far as the captions grow.
    const auto anchoTexto = [](QLabel* l) {
        // The caption's text width plus both frame borders and a margin of 4.
        return l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->frameWidth() + 4;
    };
    // The widest of the two texts sets the width of both captions, and it is never less than the
    // first caption's current width.
    const int ancho = std::max({espesor->width(), anchoTexto(espesor), anchoTexto(distancia)});
    for (auto* l : {espesor, distancia}) l->resize(ancho, l->height());
    // A box moves right only when the caption would reach it, and it keeps a gap of
    // forms::twips(105) after the caption.
    for (auto* e : {EM, DM}) e->move(std::max(e->x(), ancho + forms::twips(105)), e->y());

    forms::onClick(dibujarBtn, this, [this] { dibujar(); });
    forms::onClick(volverBtn, this, [this] { volver(); });
    forms::onClick(ayudaBtn, this, [this] { ayuda(); });
    forms::onClick(web, this, [] { shell::abrir(direcciones::kWeb); });
    // activated fires only on a user's choice, not on setCurrentIndex.
    forms::on(cas, &QComboBox::activated, this, [this](int) { mostrarCaso(); });
    forms::on(ComboBox1, &QComboBox::activated, this, [this](int) { elegirPerfil(); });
}

void Fa::onLoad() {
    ComboBox1->clear();
    ComboBox1->addItems({"2 UPN", "IPE", "HEA", "HEB"});
    ComboBox1->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the size list is filled here directly.
    elegirPerfil();
    ComboBox3->clear();
    ComboBox3->addItems({"Chapa simple horizontal", "Chapa simple vertical",
                         "Panel sandwich chapa horizontal", "Panel sandwich chapa vertical"});
    ComboBox3->setCurrentIndex(0);
    cas->clear();
    cas->addItems(
        {"Frente sur", "Frente norte", "Fachada lateral 'canalon'", "Fachada lateral 'viga portante'"});
    // Index 3, which is case 4, is the default.
    cas->setCurrentIndex(3);
    // This must run after the items are added, because the needed width comes from the longest
    // item.
    anchoDeCasos();
    // The sketch is shown directly, for the same reason as elegirPerfil above.
    mostrarCaso();
    ComboBox4->clear();
    ComboBox4->addItems({"Si", "No"});
    ComboBox4->setCurrentIndex(1);
    ap->setText("10000");
    alt->setText("7000");
    altm->setText("2000");
    vp->setText("0");
    EM->setText("200");
    DM->setText("200");
}

bool Fa::onQueryUnload(forms::CloseReason) {
    mostrarInicio();
    // Returning true lets the close go ahead.
    return true;
}

// The chosen case shows whole when the list is closed: the list takes the
// width its longest case needs, growing to the left, over the sketches of
// the cases (the section's sketch lies right of it).
void Fa::anchoDeCasos() {
    // The size hint is read under AdjustToContents, and then the previous policy is restored.
    const auto politica = cas->sizeAdjustPolicy();
    cas->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int necesario = cas->sizeHint().width();
    cas->setSizeAdjustPolicy(politica);
    if (necesario <= cas->width()) return;
    const int derecha = cas->x() + cas->width();
    // For example, a list at x 160 and width 169 ends at 329; needing 250 moves it to x 79 with
    // width 250. The left edge never goes below 0, and the width is cut so that the right edge
    // stays where it was.
    cas->setGeometry(std::max(0, derecha - necesario), cas->y(), std::min(necesario, derecha), cas->height());
}

void Fa::mostrarCaso() {
    const int i = cas->currentIndex();
    // The index is -1 when the list is empty or nothing is chosen.
    if (i < 0 || i > 3) {
        forms::mostrarMensaje("error");
        return;
    }
    // Exactly one sketch is visible: the one for the chosen case.
    for (int k = 0; k < 4; ++k) c[k]->setVisible(k == i);
}

void Fa::elegirPerfil() {
    const QString tipo = ComboBox1->currentText();
    // Any other text leaves the size list as it is.
    if (tipo != "2 UPN" && tipo != "IPE" && tipo != "HEA" && tipo != "HEB") return;
    const auto& l = listaTamanos(tipo);
    ComboBox2->clear();
    ComboBox2->addItems(l.tamanos);
    // This selects the type's default size; for IPE, "160" is at index 4.
    ComboBox2->setCurrentIndex(static_cast<int>(l.tamanos.indexOf(l.elegido)));
}

void Fa::volver() {
    Unload();
    // The start form is shown only when it is registered.
    if (forms::registry().registrado("INICIO")) forms::form("INICIO").Visible(true);
}

void Fa::ayuda() { forms::abrirAyuda("FACHADAS.PDF"); }

void Fa::dibujar() {
    // Every box is read and checked before anything is stored, hidden or
    // drawn; a refused box gets the standard message and the focus.
    const std::string perfil = ComboBox1->currentText().toStdString();
    // toInt gives 0 for text that is not a number.
    const int16_t tamano = static_cast<int16_t>(ComboBox2->currentText().toInt());

    // Column height, wall height, thickness and distance are each accepted from 0 to 32767.
    auto alturaPilar = leerCajaEntera(alt, 0, 32767);
    if (!alturaPilar) return;
    // A "2 UPN" column must leave room for one batten plate under its cap.
    if (perfil == "2 UPN" && *alturaPilar <= obtenerAlturaPresilla(tamano) / 2.0 - 90)
        return rechazarCaja(alt);
    auto alturaMuro = leerCajaEntera(altm, 0, 32767);
    if (!alturaMuro) return;
    auto espesorMuro = leerCajaEntera(EM, 0, 32767);
    if (!espesorMuro) return;
    auto distanciaMuro = leerCajaEntera(DM, 0, 32767);
    if (!distanciaMuro) return;
    // The gable height must fit its 16-bit variable: a bench beam of at most 143872.
    auto L = leerEntero32(ap->text().toStdString());
    std::optional<int16_t> alturaPinon;
    if (L) {
        // The gable height is tried on a throwaway state, because calcularAlturaPinon writes into
        // the state it gets. A length that is not a 32-bit integer, or a height that cannot be
        // held in 16 bits, refuses the box.
        EstadoPrograma prueba;
        alturaPinon = redondearEntero16(calcularAlturaPinon(prueba, *L));
    }
    if (!alturaPinon) return rechazarCaja(ap);
    auto vueloPinon = leerCajaEntera(vp, 0, 32767);
    if (!vueloPinon) return;
    // The bearing beam of case 4 needs a gable of its least height: say which.
    {
        // The case check sees only the case and the gable height. Any text it returns is shown,
        // and focus goes to the bench-beam box.
        EstadoFachada prueba;
        // List index 0 to 3 maps to cases 1 to 4.
        prueba.casoPinon = static_cast<int16_t>(cas->currentIndex() + 1);
        prueba.alturaPinon = *alturaPinon;
        if (auto aviso = comprobarCasoPinon(prueba); !aviso.empty()) {
            forms::mostrarMensaje(aviso);
            ap->setFocus();
            ap->selectAll();
            return;
        }
    }

    auto& f = estado_.fachada;
    f.alturaPilar = *alturaPilar;
    f.alturaMuro = *alturaMuro;
    f.espesorMuro = *espesorMuro;
    f.distanciaMuro = *distanciaMuro;
    // This runs again on the real state, so pi and the slopes it writes there are kept.
    f.alturaPinon = static_cast<int16_t>(calcularAlturaPinon(estado_, *L));
    f.vueloPinon = *vueloPinon;
    f.nombrePerfil = perfil;
    f.tamanoPerfil = tamano;
    f.indicePerfil = static_cast<int16_t>(ComboBox2->currentIndex());
    // The sheet type is the list index 0 to 3; 2 and 3 are the sandwich panels.
    f.tipoChapa = static_cast<int16_t>(ComboBox3->currentIndex());
    f.casoPinon = static_cast<int16_t>(cas->currentIndex() + 1);
    f.falsaTerraza = ComboBox4->currentText().toStdString();

    // A failure shows "Error al dibujar: " and keeps what was drawn.
    auto resultado = ResultadoFachada::Cancelada;
    // The drawing gets Hide to call. resultado stays Cancelada unless the drawing returns another
    // value, which includes the case where it fails.
    ejecutarDibujo([&] { resultado = dibujarSeccionFachada(estado_, [this] { Hide(); }); });
    // The dialog is always shown again, so the wait below returns at once.
    Show();
    forms::waitUntilVisible("Fa");
    // The dialog is minimized only after a finished drawing.
    if (resultado == ResultadoFachada::Dibujada) WindowState(forms::WindowState::Minimized);
}
