#include "zentariko/irregular/formularios/Przentarikoa.h"

#include <cmath>

#include "kit/contorno.h"
#include "kit/direcciones.h"
#include "kit/formularios/cajas.h"
#include "kit/formularios/error_dibujo.h"
#include "kit/huecos.h"
#include "platform/forms/ayuda.h"
#include "platform/shell/shell.h"
#include "zentariko/irregular/entrada.h"
#include "zentariko/irregular/formularios/przentariko2a.h"

namespace {

const char* const kTitulo = "BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA IRREGULAR)";

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top, int width,
                 int height) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, height);
    forms::setColors(l, Qt::white, forms::darkBlue());
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

QCheckBox* casilla(QWidget* padre, const QString& nombre, const QString& texto, int top, int width) {
    auto* c = forms::addCheckBox(padre, nombre, texto, 240, top, width, 255);
    forms::setColors(c, Qt::white, forms::darkBlue());
    return c;
}

}  // namespace

Przentarikoa::Przentarikoa(EstadoPrograma& estado) : forms::Form("Przentarikoa"), estado_(estado) {
    setWindowTitle(kTitulo);
    SizeTwips(9300, 5175);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));

    auto* titulo = forms::addLabel(this, "Label5", "DIBUJO DE PLANTAS ZENTARIKO (PLANTA IRREGULAR)", 3000,
                                   120, 5055, 855);
    forms::bannerStyle(titulo);
    titulo->setFont(forms::fuente("MS Sans Serif", 13.5, true));
    titulo->setWordWrap(true);
    forms::addPicture(this, "Picture1", shell::programFolder() + "/inicio.png", 240, 120, 1935, 1695);
    auto* web = forms::addLinkLabel(this, "Label11", direcciones::kTextoWeb, 120, 1920, 2175, 255);
    auto* continuarBtn = forms::addButton(this, "CommandButton1", "CONTINUAR", 2520, 1200, 2175, 855);
    auto* volverBtn = forms::addButton(this, "CommandButton2", "VOLVER", 4740, 1200, 2175, 855);
    auto* ayudaBtn = forms::addButton(this, "Command1", "AYUDA", 6960, 1200, 2175, 855);
    for (auto* b : {continuarBtn, volverBtn, ayudaBtn}) b->setFont(forms::fuente("MS Sans Serif", 12, true));

    auto* f1 = forms::addFrame(this, "Frame1", "", 120, 2640, 4440, 2280, false);
    forms::setColors(f1, Qt::white, forms::darkBlue());
    etiqueta(f1, "Label1", "Altura portico (mm.)", 240, 120, 2175, 255);
    ALTURA = forms::addTextBox(f1, "ALTURA", "", 2520, 80, 1080, 360);
    pex = casilla(f1, "pex", "Pilares exteriores rectos", 600, 3255);
    ALI = casilla(f1, "ALI", "Altura Pórtico Libre interior", 1080, 3615);
    etiqueta(f1, "Label7", "Nº de Porticos intermedios", 240, 1680, 2895, 255);
    pinter = forms::addTextBox(f1, "pinter", "", 3120, 1680, 1200, 360);

    auto* f2 = forms::addFrame(this, "Frame2", "", 4800, 2640, 4320, 1800, false);
    forms::setColors(f2, Qt::white, forms::darkBlue());
    etiqueta(f2, "Label2", "Altura del texto", 240, 240, 1815, 360);
    escala = forms::addTextBox(f2, "escala", "", 2640, 195, 1200, 360);
    etiqueta(f2, "Label3", "Numero de naves", 240, 720, 1935, 360);
    nnaves = forms::addTextBox(f2, "nnaves", "", 2640, 675, 1200, 360);
    etiqueta(f2, "Label4", "Pendiente Portico (%)", 240, 1200, 2535, 360);
    pendiente = forms::addTextBox(f2, "pendiente", "", 2640, 1155, 1200, 360);

    forms::onClick(continuarBtn, this, [this] { continuar(); });
    forms::onClick(volverBtn, this, [this] { volver(); });
    forms::onClick(ayudaBtn, this, [this] { ayuda(); });
    forms::onClick(web, this, [] { shell::abrir(direcciones::kWeb); });
}

void Przentarikoa::onLoad() {
    pinter->setText("2");
    ALTURA->setText("10000");
    escala->setText("250");
    nnaves->setText("1");
    pendiente->setText("10");
}

bool Przentarikoa::onQueryUnload(forms::CloseReason reason) {
    if (reason == forms::CloseReason::User) forms::mostrarInicio();
    return true;
}

void Przentarikoa::volver() {
    Hide();
    forms::mostrarInicio();
}

void Przentarikoa::ayuda() { forms::abrirAyuda("ZENTARIKO.PDF"); }

void Przentarikoa::continuar() {
    if (forms::Cadena::enCurso()) return;
    const auto datos = leerDatos();
    if (!datos) return;
    guardarDatos(*datos);
    if (!seleccionarContornoPlanta()) return;

    // A chain that does not reach the drawing leaves the building as it was.
    forms::Cadena cadena(*this, {"Przentariko3a", "przentariko2a"});
    auto& c = estado_.comun;
    cadena.guardar(estado_.zentariko, c.numNaves, c.alturaTexto, c.luzActual, c.lucesNave, c.puenteGruaNave,
                   c.puenteGruaActual, estado_.contorno.numeroNave, estado_.contorno.sumaLucesIntroducidas);
    estado_.contorno.sumaLucesIntroducidas = 0;
    if (!pedirNaves(cadena)) return;
    auto& z = estado_.zentariko;
    const double hueco = repartirHueco(z.longitudMaxima, z.numPorticosIntermedios);
    for (int k = 1; k <= z.numPorticosIntermedios + 1; ++k) z.distPorticos[k] = hueco;
    if (!cadena.esperar("Przentariko3a")) return;
    cadena.confirmar();
    dibujar(datos->alturaPortico);
}

// Every box is checked before anything is stored or hidden.
std::optional<Przentarikoa::Datos> Przentarikoa::leerDatos() {
    Datos d;
    if (auto v = leerCajaLongitud(ALTURA))
        d.alturaPortico = *v;
    else
        return std::nullopt;
    if (auto v = leerCajaLongitud(escala))
        d.alturaTexto = *v;
    else
        return std::nullopt;
    if (auto v = leerCajaEntera(pinter, 0, kMaxHuecos - 1))
        d.porticos = *v;
    else
        return std::nullopt;
    if (auto v = leerCajaCuenta(nnaves, 1, 10))
        d.naves = *v;
    else
        return std::nullopt;
    if (auto v = leerCajaEntera(pendiente, 1, 32767))
        d.pendiente = *v;
    else
        return std::nullopt;
    // Without a drawing there is nothing to pick from: say so first.
    if (auto problema = comprobarPlantaRegularZentariko(estado_, d.naves); !problema.empty()) {
        forms::mostrarMensaje(problema);
        return std::nullopt;
    }
    return d;
}

void Przentarikoa::guardarDatos(const Datos& d) {
    auto& c = estado_.comun;
    auto& z = estado_.zentariko;
    c.alturaTexto = d.alturaTexto;
    z.numPorticosIntermedios = d.porticos;
    c.numNaves = d.naves;
    z.pendientePorcentaje = d.pendiente;
    z.pilaresExterioresRectos = pex->isChecked();
    z.alturaLibreInterior = ALI->isChecked();
    z.longitudMaxima = 0;
}

// The dialog hides while the user picks; it comes back, with what was
// typed, when the pick does not give an outline to draw in.
bool Przentarikoa::seleccionarContornoPlanta() {
    Hide();
    SeleccionContorno r = SeleccionContorno::Cancelada;
    if (!ejecutarDibujo([&] { r = seleccionarContorno(estado_); }) || r != SeleccionContorno::Hecha) {
        Show();
        return false;
    }
    const auto& k = estado_.contorno;
    estado_.zentariko.longitudMaxima = std::fabs(k.xMaxContorno - k.xMinContorno);
    // Every nave needs a span of at least 1 mm and the frames a length.
    if (!(estado_.zentariko.longitudMaxima > 0) || std::nearbyint(k.anchoContorno) < estado_.comun.numNaves) {
        forms::mostrarMensaje("El contorno seleccionado es demasiado pequeño para dibujar las naves");
        Show();
        return false;
    }
    return true;
}

// Each nave's dialog, one nave after the other.
bool Przentarikoa::pedirNaves(forms::Cadena& cadena) {
    auto& c = estado_.comun;
    for (int i = 0; i < c.numNaves; ++i) {
        // The per-nave dialog loads now and sees which nave it is.
        estado_.contorno.numeroNave = static_cast<int16_t>(i + 1);
        forms::form<przentariko2a>("przentariko2a").ponerNave(i + 1);
        if (!cadena.esperar("przentariko2a")) return false;
        c.lucesNave[i] = c.luzActual;
        c.puenteGruaNave[i] = c.puenteGruaActual;
    }
    return true;
}

// The dialog closes, the plan is drawn, and the dialog comes back with its
// defaults: minimised after a drawing, normal after a refusal or a failure.
void Przentarikoa::dibujar(double alturaPortico) {
    auto& c = estado_.comun;
    auto& z = estado_.zentariko;
    Unload();
    // Hiding the closed dialog loads it again with its defaults.
    forms::form("Przentarikoa").Hide();
    bool dibujado = false;
    if (auto problema =
            comprobarPlantaIrregularZentariko(estado_, c.numNaves, z.numPorticosIntermedios, c.alturaTexto);
        !problema.empty()) {
        forms::mostrarMensaje(problema);
    } else {
        dibujado = ejecutarDibujo([&] {
            dibujarPlantaIrregularZentariko(estado_, c.numNaves, alturaPortico, z.numPorticosIntermedios,
                                            c.alturaTexto, z.alturaLibreInterior);
        });
    }
    auto& nuevo = forms::form("Przentarikoa");
    nuevo.Show();
    if (dibujado) nuevo.WindowState(forms::WindowState::Minimized);
}
