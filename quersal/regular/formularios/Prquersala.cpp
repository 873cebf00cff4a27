#include "quersal/regular/formularios/Prquersala.h"


#include "kit/direcciones.h"
#include "kit/formularios/cajas.h"
#include "kit/formularios/error_dibujo.h"
#include "platform/forms/ayuda.h"
#include "platform/shell/shell.h"
#include "quersal/regular/entrada.h"
#include "quersal/regular/formularios/Prquersal2a.h"
#include "quersal/regular/modulos.h"

namespace {

const char* const kTitulo = "BREXO S.A. DIBUJO DE PLANTAS QUERSAL (PLANTA REGULAR)";

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top, int width) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, 255);
    forms::setColors(l, Qt::white, forms::darkBlue());
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

}  // namespace

Prquersala::Prquersala(EstadoPrograma& estado) : forms::Form("Prquersala"), estado_(estado) {
    setWindowTitle(kTitulo);
    SizeTwips(9180, 5595);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    auto* titulo =
        forms::addLabel(this, "Label5", "DIBUJO DE PLANTAS QUERSAL (PLANTA REGULAR)", 2880, 0, 5055, 855);
    forms::bannerStyle(titulo);
    titulo->setFont(forms::fuente("MS Sans Serif", 13.5, true));
    titulo->setWordWrap(true);
    forms::addPicture(this, "Picture1", shell::programFolder() + "/inicio.png", 120, 0, 1935, 1695);
    auto* web = forms::addLinkLabel(this, "Label11", direcciones::kTextoWeb, 0, 1800, 2175, 255);
    auto* continuarBtn = forms::addButton(this, "CommandButton1", "CONTINUAR", 2760, 1080, 1935, 855);
    auto* volverBtn = forms::addButton(this, "CommandButton2", "VOLVER", 4740, 1080, 1935, 855);
    auto* ayudaBtn = forms::addButton(this, "Command1", "AYUDA", 6720, 1080, 1935, 855);

    auto* f1 = forms::addFrame(this, "Frame1", "", 120, 2400, 4440, 3000, false);
    forms::setColors(f1, Qt::white, forms::darkBlue());
    etiqueta(f1, "Label6", "Longitud modulo (mm.)", 120, 120, 2415);
    Lmodulo = forms::addTextBox(f1, "Lmodulo", "", 2640, 120, 1065, 360);
    etiqueta(f1, "Label1", "Altura nave (mm.)", 120, 600, 1935);
    ALTURA = forms::addTextBox(f1, "ALTURA", "", 2160, 600, 1080, 360);
    evp = forms::addCheckBox(f1, "evp", "Nave empieza en viga portante", 120, 1221, 3615, 255);
    tvp = forms::addCheckBox(f1, "tvp", "Nave termina en viga  portante", 120, 1749, 3615, 255);
    for (auto* c : {evp, tvp}) forms::setColors(c, Qt::white, forms::darkBlue());
    etiqueta(f1, "Label7", "Orientacion", 120, 2280, 1455);
    Orientacion = forms::addListBox(f1, "Orientacion", 1680, 2280, 1455, 540);

    auto* f2 = forms::addFrame(this, "Frame2", "", 4680, 2280, 4320, 1800, false);
    forms::setColors(f2, Qt::white, forms::darkBlue());
    etiqueta(f2, "Label2", "Altura del texto", 240, 195, 2415);
    escala = forms::addTextBox(f2, "escala", "", 2760, 195, 1200, 360);
    etiqueta(f2, "Label3", "Nieve", 240, 675, 2415);
    nieve = forms::addTextBox(f2, "nieve", "", 2760, 675, 1200, 360);
    etiqueta(f2, "Label4", "Número de naves", 240, 1155, 2415);
    nnaves = forms::addTextBox(f2, "nnaves", "", 2760, 1155, 1200, 360);

    forms::onClick(continuarBtn, this, [this] { continuar(); });
    forms::onClick(volverBtn, this, [this] { volver(); });
    forms::onClick(ayudaBtn, this, [this] { ayuda(); });
    forms::onClick(web, this, [] { shell::abrir(direcciones::kWeb); });
}

void Prquersala::onLoad() {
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

bool Prquersala::onQueryUnload(forms::CloseReason reason) {
    if (reason == forms::CloseReason::User) forms::mostrarInicio();
    return true;
}

void Prquersala::volver() {
    Hide();
    forms::mostrarInicio();
}

void Prquersala::ayuda() { forms::abrirAyuda("QUERSAL.PDF"); }

// Every box is checked before anything is stored or hidden.
std::optional<Prquersala::Datos> Prquersala::leerDatos() {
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
    if (!estado_.comun.acadDoc || !estado_.comun.acadApp) {
        forms::mostrarMensaje("No hay ningun dibujo abierto en el que dibujar");
        return std::nullopt;
    }
    return d;
}

void Prquersala::continuar() {
    if (forms::Cadena::enCurso()) return;
    const auto datos = leerDatos();
    if (!datos) return;

    // A chain that does not reach the drawing leaves the building as it was.
    forms::Cadena cadena(*this, {"Prquersal2a", "Prquersal3a"});
    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    cadena.guardar(q, c.numNaves, c.alturaTexto, c.luzActual, c.lucesNave, c.puenteGruaNave, c.puenteGruaActual);
    q.orientacion = datos->orientacion;
    q.longitudModulo = datos->longitudModulo;
    q.alturaNave = datos->alturaNave;
    c.alturaTexto = datos->alturaTexto;
    q.cargaNieve = datos->cargaNieve;
    c.numNaves = datos->naves;
    for (int k = 1; k <= kMaxModulosQuersal; ++k) q.semimodulosLucernario[k] = q.semimodulosCiegos[k] = 0;
    q.longitudTotal = 0;

    if (!pedirNaves(cadena)) return;
    if (!repartir()) {
        // Back to the main dialog, with what was typed, to change the module length.
        Visible(true);
        return;
    }
    if (!cadena.esperar("Prquersal3a")) return;
    cadena.confirmar();
    dibujar();
}

// Each nave's dialog, one after the other; the row is as long as the nave
// that reaches furthest.
bool Prquersala::pedirNaves(forms::Cadena& cadena) {
    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    for (int i = 0; i < static_cast<int>(c.numNaves); ++i) {
        forms::form<Prquersal2a>("Prquersal2a").ponerNave(i + 1);
        if (!cadena.esperar("Prquersal2a")) return false;
        c.lucesNave[i] = c.luzActual;
        c.puenteGruaNave[i] = c.puenteGruaActual;
        q.toneladasGruaNave[i] = q.toneladasGruaActual;
        q.longitudesNave[i] = q.longitudNaveActual;
        q.desplazamientosNave[i] = q.desplazamientoActual;
        if (q.desplazamientoActual + q.longitudNaveActual > q.longitudTotal)
            q.longitudTotal = q.desplazamientoActual + q.longitudNaveActual;
    }
    return true;
}

// The first distribution of the half-modules; a row of more modules than the
// editor holds is refused before it opens.
bool Prquersala::repartir() {
    auto& q = estado_.quersal;
    const auto d = repartirSemimodulos(q.longitudModulo, q.longitudTotal, evp->isChecked(), tvp->isChecked());
    if (d.n > kMaxModulosQuersal) {
        forms::mostrarMensaje("La fila tendria " + QString::number(d.n) +
                              " modulos y el maximo es 100: aumente la longitud del modulo");
        Lmodulo->setFocus();
        Lmodulo->selectAll();
        return false;
    }
    aplicarReparto(q, q.longitudModulo, d);
    return true;
}

// The dialog closes, the plan is drawn, and the dialog comes back with its
// defaults: minimised after a drawing, normal after a refusal or a failure.
void Prquersala::dibujar() {
    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    Unload();
    // Hiding the closed dialog loads it again with its defaults.
    forms::form("Prquersala").Hide();
    double numNaves = c.numNaves, longitudModulo = q.longitudModulo, alturaNave = q.alturaNave,
           alturaTexto = c.alturaTexto, cargaNieve = q.cargaNieve, origenY = 0, longitudTotal = q.longitudTotal;
    const bool dibujado = ejecutarDibujo([&] {
        dibujarPlantaRegularQuersal(estado_, numNaves, longitudModulo, alturaNave, alturaTexto, cargaNieve,
                                    origenY, longitudTotal);
    });
    auto& nuevo = forms::form("Prquersala");
    nuevo.Show();
    if (dibujado) nuevo.WindowState(forms::WindowState::Minimized);
}
