/*
 * Builds and runs the main dialog shared by both QUERSAL plans. The constructor lays out the
 * banner, picture, link, three buttons and two blue frames of boxes, and onLoad puts back their
 * defaults. leerDatos checks the boxes one by one and stops at the first refusal; guardarDatos
 * then copies the result into the common and QUERSAL state. A plan's dialog calls these two, runs
 * its own chain, and finishes with dibujarYVolver.
 */
#include "quersal/regular/formularios/principal.h"

#include <initializer_list>

#include "kit/direcciones.h"
#include "kit/formularios/cajas.h"
#include "kit/formularios/error_dibujo.h"
#include "platform/shell/shell.h"

namespace {

// Text is white on the frame's blue so the caption blends into its frame; the rectangle comes from
// Disposicion::etiquetas.
QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, const QRect& r,
                 const QColor& azul) {
    auto* l = forms::addLabel(padre, nombre, texto, r.x(), r.y(), r.width(), r.height());
    forms::setColors(l, Qt::white, azul);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

}  // namespace

PrincipalQuersal::PrincipalQuersal(EstadoPrograma& estado, const QString& nombre, const Disposicion& d)
    : DialogoPrincipal(nombre, "QUERSAL.PDF", d.volverCierra), estado_(estado) {
    const QString banner = "DIBUJO DE PLANTAS QUERSAL (" + d.planta + ")";
    setWindowTitle("BREXO S.A. " + banner);
    SizeTwips(d.ancho, d.alto);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));
    // The offset moves the banner, picture, link and both frames; the button rectangles are used
    // as given.
    const int x = d.desplazamiento.x(), y = d.desplazamiento.y();

    auto* titulo = forms::addLabel(this, "Label5", banner, 2880 + x, y, 5055, 855);
    forms::bannerStyle(titulo, d.azul);
    titulo->setFont(forms::fuente("MS Sans Serif", 13.5, true));
    titulo->setWordWrap(true);
    forms::addPicture(this, "Picture1", shell::programFolder() + "/inicio.png", 120 + x, y, 1935, 1695);
    auto* web = forms::addLinkLabel(this, "Label11", direcciones::kTextoWeb, x, 1800 + y, 2175, 255);
    const auto boton = [this, &d](const char* nombre, const char* texto, int i) {
        const QRect& r = d.botones[i];
        auto* b = forms::addButton(this, nombre, texto, r.x(), r.y(), r.width(), r.height());
        if (d.puntosBotones) b->setFont(forms::fuente("MS Sans Serif", *d.puntosBotones, true));
        return b;
    };
    auto* continuarBtn = boton("CommandButton1", "CONTINUAR", 0);
    auto* volverBtn = boton("CommandButton2", "VOLVER", 1);
    auto* ayudaBtn = boton("Command1", "AYUDA", 2);

    // Boxes inside a frame are placed relative to the frame, so their positions are fixed and only
    // the captions come from the layout.
    auto* f1 = forms::addFrame(this, "Frame1", "", 120 + x, 2400 + y, 4440, 3000, false);
    forms::setColors(f1, Qt::white, d.azul);
    etiqueta(f1, "Label6", "Longitud modulo (mm.)", d.etiquetas[0], d.azul);
    Lmodulo = forms::addTextBox(f1, "Lmodulo", "", 2640, 120, 1065, 360);
    etiqueta(f1, "Label1", "Altura nave (mm.)", d.etiquetas[1], d.azul);
    ALTURA = forms::addTextBox(f1, "ALTURA", "", 2160, 600, 1080, 360);
    evp = forms::addCheckBox(f1, "evp", "Nave empieza en viga portante", 120, 1221, 3615, 255);
    tvp = forms::addCheckBox(f1, "tvp", "Nave termina en viga  portante", 120, 1749, 3615, 255);
    for (auto* c : {evp, tvp}) forms::setColors(c, Qt::white, d.azul);
    etiqueta(f1, "Label7", "Orientacion", d.etiquetas[2], d.azul);
    Orientacion = forms::addListBox(f1, "Orientacion", 1680, 2280, 1455, 540);

    auto* f2 = forms::addFrame(this, "Frame2", "", 4680 + x, 2280 + y, 4320, 1800, false);
    forms::setColors(f2, Qt::white, d.azul);
    etiqueta(f2, "Label2", "Altura del texto", d.etiquetas[3], d.azul);
    escala = forms::addTextBox(f2, "escala", "", 2760, 195, 1200, 360);
    etiqueta(f2, "Label3", "Nieve", d.etiquetas[4], d.azul);
    nieve = forms::addTextBox(f2, "nieve", "", 2760, 675, 1200, 360);
    etiqueta(f2, "Label4", "Número de naves", d.etiquetas[5], d.azul);
    nnaves = forms::addTextBox(f2, "nnaves", "", 2760, 1155, 1200, 360);
    // The boxes, the list and the squares of the check boxes keep their own
    // colours on the blue frames.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Lmodulo, ALTURA, evp, tvp, Orientacion, escala, nieve, nnaves})
        forms::normalBox(w);

    conectarBotones(continuarBtn, volverBtn, ayudaBtn, web);
}

void PrincipalQuersal::onLoad() {
    Lmodulo->setText("10000");
    ALTURA->setText("10000");
    evp->setChecked(false);
    tvp->setChecked(false);
    Orientacion->clear();
    Orientacion->addItem("0");
    Orientacion->addItem("1");
    Orientacion->setCurrentRow(0);
    escala->setText("250");
    nieve->setText("80");
    nnaves->setText("1");
}

// Boxes are read in screen order and reading stops at the first refused box, so the boxes after it
// are not read. Orientation is 1 only when the second row is selected; any other selection,
// including none, gives 0.
std::optional<PrincipalQuersal::Datos> PrincipalQuersal::leerDatos() {
    Datos d;
    d.orientacion = Orientacion->currentRow() == 1 ? 1 : 0;
    if (auto v = leerCajaLongitud(Lmodulo))
        d.longitudModulo = *v;
    else
        return std::nullopt;
    if (auto v = leerCajaLongitud(ALTURA))
        d.alturaNave = *v;
    else
        return std::nullopt;
    // The test is written negated so that a NaN height, for which both comparisons are false, is
    // also refused.
    if (!(d.alturaNave >= kAlturaNaveMinimaQuersal && d.alturaNave <= kAlturaNaveMaximaQuersal)) {
        forms::mostrarMensaje("La altura de la nave debe estar entre 2500 y 32767 mm");
        ALTURA->setFocus();
        ALTURA->selectAll();
        return std::nullopt;
    }
    if (auto v = leerCajaLongitud(escala))
        d.alturaTexto = *v;
    else
        return std::nullopt;
    if (auto v = leerCaja(nieve))
        d.cargaNieve = *v;
    else
        return std::nullopt;
    if (auto v = leerCajaCuenta(nnaves, 1, kMaxNavesQuersal))
        d.naves = *v;
    else
        return std::nullopt;
    // The open drawing is checked only after every box has passed. Nothing is stored on either
    // path.
    if (!estado_.comun.acadDoc || !estado_.comun.acadApp) {
        forms::mostrarMensaje("No hay ningún dibujo abierto en el que dibujar");
        return std::nullopt;
    }
    return d;
}

// The text height and the nave count go to the common state; the other four values go to the
// QUERSAL state.
void PrincipalQuersal::guardarDatos(const Datos& d) {
    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    q.orientacion = d.orientacion;
    q.longitudModulo = d.longitudModulo;
    q.alturaNave = d.alturaNave;
    c.alturaTexto = d.alturaTexto;
    q.cargaNieve = d.cargaNieve;
    c.numNaves = d.naves;
}

// The routine works on local copies of the stored values, so changes through its double&
// parameters never reach estado_. origenY starts at 0, and the per-nave drawer is passed empty.
void PrincipalQuersal::dibujarYVolver(DibujoPlanta dibujarPlanta) {
    cerrarDibujarYVolver([this, dibujarPlanta] {
        auto& c = estado_.comun;
        auto& q = estado_.quersal;
        double numNaves = c.numNaves, longitudModulo = q.longitudModulo, alturaNave = q.alturaNave,
               alturaTexto = c.alturaTexto, cargaNieve = q.cargaNieve, origenY = 0,
               longitudTotal = q.longitudTotal;
        // Capture by reference is required, because the locals above are passed as the routine's
        // reference arguments.
        return ejecutarDibujo([&] {
            dibujarPlanta(estado_, numNaves, longitudModulo, alturaNave, alturaTexto, cargaNieve, origenY,
                          longitudTotal, {});
        });
    });
}
