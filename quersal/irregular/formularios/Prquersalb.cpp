#include "quersal/irregular/formularios/Prquersalb.h"

#include <cmath>

#include "kit/contorno.h"
#include "kit/direcciones.h"
#include "kit/formularios/cajas.h"
#include "kit/formularios/error_dibujo.h"
#include "platform/forms/ayuda.h"
#include "platform/shell/shell.h"
#include "quersal/irregular/entrada.h"
#include "quersal/irregular/formularios/Prquersal2b.h"
#include "quersal/regular/modulos.h"

namespace {

const char* const kTitulo = "BREXO S.A. DIBUJO DE PLANTAS QUERSAL (PLANTA IRREGULAR)";

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top, int width,
                 int height = 255) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, height);
    forms::setColors(l, Qt::white, forms::darkBlue());
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

}  // namespace

Prquersalb::Prquersalb(EstadoPrograma& estado) : forms::Form("Prquersalb"), estado_(estado) {
    setWindowTitle(kTitulo);
    SizeTwips(9345, 6135);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    forms::addPicture(this, "Picture1", shell::programFolder() + "/inicio.png", 360, 240, 1935, 1695);
    auto* titulo =
        forms::addLabel(this, "Label5", "DIBUJO DE PLANTAS QUERSAL (PLANTA IRREGULAR)", 3120, 240, 5055, 855);
    forms::bannerStyle(titulo);
    titulo->setFont(forms::fuente("MS Sans Serif", 13.5, true));
    titulo->setWordWrap(true);
    auto* continuarBtn = forms::addButton(this, "CommandButton1", "CONTINUAR", 2880, 1320, 2055, 855);
    auto* volverBtn = forms::addButton(this, "CommandButton2", "VOLVER", 5040, 1320, 2055, 855);
    auto* ayudaBtn = forms::addButton(this, "Command1", "AYUDA", 7200, 1320, 1935, 855);
    for (auto* b : {continuarBtn, volverBtn, ayudaBtn}) b->setFont(forms::fuente("MS Sans Serif", 12, true));
    auto* web = forms::addLinkLabel(this, "Label11", direcciones::kTextoWeb, 240, 2040, 2175, 255);

    auto* f1 = forms::addFrame(this, "Frame1", "", 360, 2640, 4440, 3000, false);
    forms::setColors(f1, Qt::white, forms::darkBlue());
    etiqueta(f1, "Label6", "Longitud modulo (mm.)", 120, 165, 2415);
    Lmodulo = forms::addTextBox(f1, "Lmodulo", "", 2640, 120, 1065, 360);
    etiqueta(f1, "Label1", "Altura nave (mm.)", 120, 693, 2175);
    ALTURA = forms::addTextBox(f1, "ALTURA", "", 2160, 600, 1080, 360);
    evp = forms::addCheckBox(f1, "evp", "Nave empieza en viga portante", 120, 1221, 3615, 255);
    tvp = forms::addCheckBox(f1, "tvp", "Nave termina en viga  portante", 120, 1749, 3615, 255);
    for (auto* c : {evp, tvp}) forms::setColors(c, Qt::white, forms::darkBlue());
    etiqueta(f1, "Label7", "Orientacion", 120, 2280, 1575);
    Orientacion = forms::addListBox(f1, "Orientacion", 1680, 2280, 1455, 540);

    auto* f2 = forms::addFrame(this, "Frame2", "", 4920, 2520, 4320, 1800, false);
    forms::setColors(f2, Qt::white, forms::darkBlue());
    etiqueta(f2, "Label2", "Altura del texto", 360, 240, 1815, 360);
    escala = forms::addTextBox(f2, "escala", "", 2760, 195, 1200, 360);
    etiqueta(f2, "Label3", "Nieve", 360, 720, 1935, 360);
    nieve = forms::addTextBox(f2, "nieve", "", 2760, 675, 1200, 360);
    etiqueta(f2, "Label4", "Número de naves", 360, 1200, 2535, 360);
    nnaves = forms::addTextBox(f2, "nnaves", "", 2760, 1155, 1200, 360);

    forms::onClick(continuarBtn, this, [this] { continuar(); });
    forms::onClick(volverBtn, this, [this] { volver(); });
    forms::onClick(ayudaBtn, this, [this] { ayuda(); });
    forms::onClick(web, this, [] { shell::abrir(direcciones::kWeb); });
}

void Prquersalb::onLoad() {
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

bool Prquersalb::onQueryUnload(forms::CloseReason reason) {
    if (reason == forms::CloseReason::User) forms::mostrarInicio();
    return true;
}

void Prquersalb::volver() {
    Hide();
    forms::mostrarInicio();
}

void Prquersalb::ayuda() { forms::abrirAyuda("QUERSAL.PDF"); }

// Every box is checked before anything is stored, hidden or picked.
std::optional<Prquersalb::Datos> Prquersalb::leerDatos() {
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
    // Without a drawing there is nothing to pick from: say so first.
    if (!estado_.comun.acadDoc || !estado_.comun.acadApp) {
        forms::mostrarMensaje("No hay ningun dibujo abierto en el que dibujar");
        return std::nullopt;
    }
    return d;
}

void Prquersalb::continuar() {
    if (forms::Cadena::enCurso()) return;
    const auto datos = leerDatos();
    if (!datos) return;
    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    q.orientacion = datos->orientacion;
    q.longitudModulo = datos->longitudModulo;
    q.alturaNave = datos->alturaNave;
    c.alturaTexto = datos->alturaTexto;
    q.cargaNieve = datos->cargaNieve;
    c.numNaves = datos->naves;
    if (!seleccionarContornoPlanta(*datos)) return;

    // A chain that does not reach the drawing leaves the building as it was.
    forms::Cadena cadena(*this, {"Prquersal2b", "prquersal3b"});
    cadena.guardar(q, c.luzActual, c.lucesNave, c.puenteGruaNave, c.puenteGruaActual,
                   estado_.contorno.numeroNave, estado_.contorno.sumaLucesIntroducidas);
    const auto& k = estado_.contorno;
    q.longitudTotal = std::fabs(k.xMaxContorno - k.xMinContorno);
    estado_.contorno.sumaLucesIntroducidas = 0;
    if (!pedirNaves(cadena)) return;
    aplicarReparto(
        q, q.longitudModulo,
        repartirSemimodulos(q.longitudModulo, q.longitudTotal, evp->isChecked(), tvp->isChecked()));
    if (!cadena.esperar("prquersal3b")) return;
    cadena.confirmar();
    dibujar();
}

// The dialog hides while the user picks; it comes back, with what was
// typed, when the pick does not give an outline the building fits in.
bool Prquersalb::seleccionarContornoPlanta(const Datos& datos) {
    Hide();
    SeleccionContorno r = SeleccionContorno::Cancelada;
    if (!ejecutarDibujo([&] { r = seleccionarContorno(estado_); }) || r != SeleccionContorno::Hecha) {
        Show();
        return false;
    }
    const auto& k = estado_.contorno;
    const double largo = std::fabs(k.xMaxContorno - k.xMinContorno);
    // Every nave needs a span of at least 1 mm and the row a length.
    if (!(largo > 0) || std::nearbyint(k.anchoContorno) < datos.naves) {
        forms::mostrarMensaje("El contorno seleccionado es demasiado pequeño para dibujar las naves");
        Show();
        return false;
    }
    const auto reparto = repartirSemimodulos(datos.longitudModulo, largo, evp->isChecked(), tvp->isChecked());
    if (reparto.n > kMaxModulosQuersal) {
        forms::mostrarMensaje("La fila tendria " + QString::number(reparto.n) +
                              " modulos y el maximo es 100: aumente la longitud del modulo");
        Show();
        Lmodulo->setFocus();
        Lmodulo->selectAll();
        return false;
    }
    return true;
}

// Each nave's dialog, one nave after the other; an irregular plan gives its
// naves no length or offset of their own.
bool Prquersalb::pedirNaves(forms::Cadena& cadena) {
    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    for (int i = 0; i < static_cast<int>(c.numNaves); ++i) {
        // The per-nave dialog loads now and sees which nave it is.
        estado_.contorno.numeroNave = static_cast<int16_t>(i + 1);
        forms::form<Prquersal2b>("Prquersal2b").ponerNave(i + 1);
        if (!cadena.esperar("Prquersal2b")) return false;
        c.lucesNave[i] = c.luzActual;
        c.puenteGruaNave[i] = c.puenteGruaActual;
        q.toneladasGruaNave[i] = q.toneladasGruaActual;
        q.longitudesNave[i] = 0;
        q.desplazamientosNave[i] = 0;
    }
    return true;
}

// The dialog closes, the plan is drawn, and the dialog comes back with its
// defaults: minimised after a drawing, normal after a failure.
void Prquersalb::dibujar() {
    auto& c = estado_.comun;
    auto& q = estado_.quersal;
    Unload();
    // Hiding the closed dialog loads it again with its defaults.
    forms::form("Prquersalb").Hide();
    double numNaves = c.numNaves, longitudModulo = q.longitudModulo, alturaNave = q.alturaNave,
           alturaTexto = c.alturaTexto, cargaNieve = q.cargaNieve, origenY = 0,
           longitudTotal = q.longitudTotal;
    const bool dibujado = ejecutarDibujo([&] {
        dibujarPlantaIrregularQuersal(estado_, numNaves, longitudModulo, alturaNave, alturaTexto, cargaNieve,
                                      origenY, longitudTotal);
    });
    auto& nuevo = forms::form("Prquersalb");
    nuevo.Show();
    if (dibujado) nuevo.WindowState(forms::WindowState::Minimized);
}
