#include "zentariko/regular/formularios/Przentariko.h"


#include "kit/direcciones.h"
#include "kit/formularios/cajas.h"
#include "kit/formularios/error_dibujo.h"
#include "kit/huecos.h"
#include "platform/forms/ayuda.h"
#include "platform/shell/shell.h"
#include "zentariko/regular/entrada.h"
#include "zentariko/regular/formularios/przentariko2.h"

namespace {

const char* const kTitulo = "BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)";

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, int left, int top, int width) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, 360);
    forms::setColors(l, Qt::white, forms::darkBlue());
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

}  // namespace

Przentariko::Przentariko(EstadoPrograma& estado) : forms::Form("Przentariko"), estado_(estado) {
    setWindowTitle(kTitulo);
    SizeTwips(9300, 5040);
    setFont(forms::fuente("MS Sans Serif", 8.25, true));

    auto* titulo =
        forms::addLabel(this, "Label5", "DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)", 3000, 120, 5055, 855);
    forms::bannerStyle(titulo);
    titulo->setFont(forms::fuente("MS Sans Serif", 13.5, true));
    titulo->setWordWrap(true);
    forms::addPicture(this, "Picture1", shell::programFolder() + "/inicio.png", 240, 120, 1935, 1695);
    auto* continuarBtn = forms::addButton(this, "CommandButton1", "CONTINUAR", 2520, 1320, 2175, 855);
    auto* volverBtn = forms::addButton(this, "CommandButton2", "VOLVER", 4740, 1320, 2175, 855);
    auto* ayudaBtn = forms::addButton(this, "Command1", "AYUDA", 6960, 1320, 2175, 855);
    auto* web = forms::addLinkLabel(this, "Label11", direcciones::kTextoWeb, 120, 1920, 2175, 255);

    auto* f1 = forms::addFrame(this, "Frame1", "", 120, 2640, 4440, 2160, false);
    etiqueta(f1, "Label1", "Altura portico (mm.)", 0, 0, 3120);
    ALTURA = forms::addTextBox(f1, "ALTURA", "", 3240, 0, 1080, 360);
    ALI = forms::addCheckBox(f1, "ALI", "Altura Pórtico Libre interior", 0, 540, 4320, 360);
    pex = forms::addCheckBox(f1, "pex", "Pilares exteriores rectos", 0, 1080, 4320, 360);
    etiqueta(f1, "Label2", "Nº de Porticos intermedios", 0, 1620, 3000);
    pinter = forms::addTextBox(f1, "pinter", "", 3120, 1620, 1200, 360);

    auto* f2 = forms::addFrame(this, "Frame2", "", 4800, 2640, 4320, 1800, false);
    etiqueta(f2, "Label3", "Altura del texto", 0, 0, 2880);
    escala = forms::addTextBox(f2, "escala", "", 3000, 0, 1200, 360);
    etiqueta(f2, "Label4", "Numero de naves", 0, 600, 2880);
    nnaves = forms::addTextBox(f2, "nnaves", "", 3000, 600, 1200, 360);
    etiqueta(f2, "Label6", "Pendiente Portico (%)", 0, 1200, 2880);
    pendiente = forms::addTextBox(f2, "pendiente", "", 3000, 1200, 1200, 360);

    forms::onClick(continuarBtn, this, [this] { continuar(); });
    forms::onClick(volverBtn, this, [this] { volver(); });
    forms::onClick(ayudaBtn, this, [this] { ayuda(); });
    forms::onClick(web, this, [] { shell::abrir(direcciones::kWeb); });
}

void Przentariko::onLoad() {
    pinter->setText("2");
    ALTURA->setText("10000");
    escala->setText("250");
    nnaves->setText("1");
    pendiente->setText("10");
}

bool Przentariko::onQueryUnload(forms::CloseReason reason) {
    if (reason == forms::CloseReason::User) forms::mostrarInicio();
    return true;
}

void Przentariko::volver() {
    Hide();
    forms::mostrarInicio();
}

void Przentariko::ayuda() { forms::abrirAyuda("ZENTARIKO.PDF"); }

void Przentariko::continuar() {
    if (forms::Cadena::enCurso()) return;
    const auto datos = leerDatos();
    if (!datos) return;

    // A chain that does not reach the drawing leaves the building as it was.
    forms::Cadena cadena(*this, {"Przentariko4", "Przentariko3", "przentariko2"});
    auto& c = estado_.comun;
    cadena.guardar(estado_.zentariko, c.numNaves, c.alturaTexto, c.luzActual, c.lucesNave, c.puenteGruaNave,
                   c.puenteGruaActual);
    guardarDatos(*datos);
    if (!pedirNaves(cadena)) return;
    if (!repartirPorticos()) return;
    if (!cadena.esperar("Przentariko3")) return;
    cadena.confirmar();
    dibujar(datos->alturaPortico);
}

// Every box is checked before anything is stored or hidden.
std::optional<Przentariko::Datos> Przentariko::leerDatos() {
    const auto altura = leerCajaLongitud(ALTURA);
    if (!altura) return std::nullopt;
    const auto texto = leerCajaLongitud(escala);
    if (!texto) return std::nullopt;
    const auto porticos = leerCajaEntera(pinter, 0, kMaxHuecos - 1);
    if (!porticos) return std::nullopt;
    const auto naves = leerCajaCuenta(nnaves, 1, 10);
    if (!naves) return std::nullopt;
    const auto pend = leerCajaEntera(pendiente, 1, 32767);
    if (!pend) return std::nullopt;
    const Datos d{*altura, *texto, *porticos, *naves, *pend};
    // Without a drawing nothing could be drawn: say so before the chain.
    if (auto problema = comprobarPlantaRegularZentariko(estado_, d.naves); !problema.empty()) {
        forms::mostrarMensaje(problema);
        return std::nullopt;
    }
    return d;
}

void Przentariko::guardarDatos(const Datos& d) {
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

// Each nave's dialog and facade editor, one nave after the other.
bool Przentariko::pedirNaves(forms::Cadena& cadena) {
    for (int i = 0; i < estado_.comun.numNaves; ++i) {
        estado_.zentariko.naveActual = static_cast<int16_t>(i);
        forms::form<przentariko2>("przentariko2").ponerNave(i + 1);
        if (!cadena.esperar("przentariko2")) return false;
        guardarNave(i);
    }
    return true;
}

void Przentariko::guardarNave(int i) {
    auto& c = estado_.comun;
    auto& z = estado_.zentariko;
    c.lucesNave[i] = c.luzActual;
    c.puenteGruaNave[i] = c.puenteGruaActual;
    z.longitudesNavePortico[i] = z.longitudNaveActualPortico;
    z.desplazamientosNavePortico[i] = z.desplazamientoActualPortico;
    if (z.desplazamientoActualPortico + z.longitudNaveActualPortico > z.longitudMaxima)
        z.longitudMaxima = z.desplazamientoActualPortico + z.longitudNaveActualPortico;
}

// The frame gaps spread evenly over the greatest nave end, for the editor.
bool Przentariko::repartirPorticos() {
    auto& z = estado_.zentariko;
    // Naves that all end before the origin leave no length for the frames.
    if (!(z.longitudMaxima > 0)) {
        forms::mostrarMensaje("Ninguna nave termina mas alla del origen: la longitud del edificio es 0");
        return false;
    }
    const double hueco = repartirHueco(z.longitudMaxima, z.numPorticosIntermedios);
    for (int k = 1; k <= z.numPorticosIntermedios + 1; ++k) z.distPorticos[k] = hueco;
    return true;
}

// The dialog closes, the plan is drawn, and the dialog comes back with its
// defaults: minimised after a drawing, normal after a refusal or a failure.
void Przentariko::dibujar(double alturaPortico) {
    auto& c = estado_.comun;
    auto& z = estado_.zentariko;
    Unload();
    // Hiding the closed dialog loads it again with its defaults.
    forms::form("Przentariko").Hide();
    bool dibujado = false;
    if (auto problema = comprobarDibujoPlantaRegular(estado_, c.numNaves, z.numPorticosIntermedios);
        !problema.empty()) {
        forms::mostrarMensaje(problema);
    } else {
        dibujado = ejecutarDibujo([&] {
            dibujarPlantaRegularZentariko(estado_, c.numNaves, alturaPortico, z.numPorticosIntermedios,
                                          c.alturaTexto, z.alturaLibreInterior);
        });
    }
    auto& nuevo = forms::form("Przentariko");
    nuevo.Show();
    if (dibujado) nuevo.WindowState(forms::WindowState::Minimized);
}
