#include "zentariko/regular/formularios/Przentariko.h"

#include <QFileInfo>
#include <exception>

#include "kit/direcciones.h"
#include "kit/numeros.h"
#include "platform/acad/acad.h"
#include "platform/shell/shell.h"
#include "zentariko/regular/entrada.h"
#include "zentariko/regular/formularios/cadena.h"
#include "zentariko/regular/formularios/cadena_estado.h"
#include "zentariko/regular/formularios/huecos.h"
#include "zentariko/regular/formularios/przentariko2.h"

namespace {

const char* const kTitulo = "BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)";

// What a chain may write, so that a chain that does not reach the drawing
// leaves the building as it found it.
struct CopiaEdificio {
    EstadoZentariko zentariko;
    double numNaves, alturaTexto, luzActual;
    std::array<double, 10> lucesNave;
    std::array<std::string, 10> puenteGruaNave;
    std::string puenteGruaActual;

    explicit CopiaEdificio(const EstadoPrograma& e)
        : zentariko(e.zentariko),
          numNaves(e.comun.numNaves),
          alturaTexto(e.comun.alturaTexto),
          luzActual(e.comun.luzActual),
          lucesNave(e.comun.lucesNave),
          puenteGruaNave(e.comun.puenteGruaNave),
          puenteGruaActual(e.comun.puenteGruaActual) {}

    void restaurar(EstadoPrograma& e) const {
        e.zentariko = zentariko;
        e.comun.numNaves = numNaves;
        e.comun.alturaTexto = alturaTexto;
        e.comun.luzActual = luzActual;
        e.comun.lucesNave = lucesNave;
        e.comun.puenteGruaNave = puenteGruaNave;
        e.comun.puenteGruaActual = puenteGruaActual;
    }
};

// Closes every dialog of the chain.
void cerrarCadena() {
    for (const char* nombre : {"Przentariko4", "Przentariko3", "przentariko2", "Przentariko"}) {
        if (auto* f = forms::registry().loaded(nombre)) f->Unload();
    }
}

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
    if (reason == forms::CloseReason::User) zentariko::mostrarInicio();
    return true;
}

void Przentariko::volver() {
    Hide();
    zentariko::mostrarInicio();
}

void Przentariko::ayuda() {
    const QString ruta = shell::programFolder() + "/ZENTARIKO.PDF";
    if (!QFileInfo::exists(ruta)) {
        forms::mostrarMensaje(
            "No se encuentra el documento de ayuda ZENTARIKO.PDF en la carpeta del programa");
        return;
    }
    shell::abrirDocumento("ZENTARIKO.PDF");
}

void Przentariko::continuar() {
    if (zentariko::cadenaEnCurso()) return;

    // Every box is checked before anything is stored or hidden.
    const auto altura = zentariko::leerCajaPositiva(ALTURA);
    if (!altura) return;
    const auto texto = zentariko::leerCajaPositiva(escala);
    if (!texto) return;
    const auto porticos = zentariko::leerCajaEntera(pinter, 0, kMaxHuecos - 1);
    if (!porticos) return;
    const auto naves = zentariko::leerCajaEntera(nnaves, 1, 10);
    if (!naves) return;
    const auto pend = zentariko::leerCajaEntera(pendiente, 1, 32767);
    if (!pend) return;
    // Without a drawing nothing could be drawn: say so before the chain.
    if (auto problema = comprobarPlantaRegularZentariko(estado_, *naves); !problema.empty()) {
        forms::mostrarMensaje(problema);
        return;
    }

    const CopiaEdificio copia(estado_);
    auto& c = estado_.comun;
    auto& z = estado_.zentariko;
    double alturaPortico = *altura;
    c.alturaTexto = *texto;
    z.numPorticosIntermedios = *porticos;
    c.numNaves = *naves;
    z.pendientePorcentaje = *pend;
    z.pilaresExterioresRectos = pex->isChecked();
    z.alturaLibreInterior = ALI->isChecked();
    z.longitudMaxima = 0;

    zentariko::marcarCadena(true);
    // A chain that ends early puts the building back; a user's close also
    // closes the chain's dialogs and brings back the start menu.
    auto abandonar = [&](bool volverAlDialogo) {
        const bool porUsuario = zentariko::cadenaCanceladaPorUsuario();
        zentariko::marcarCadena(false);
        copia.restaurar(estado_);
        if (volverAlDialogo) {
            for (const char* nombre : {"Przentariko4", "Przentariko3"}) {
                if (auto* f = forms::registry().loaded(nombre)) f->Unload();
            }
            if (auto* f = forms::registry().loaded("przentariko2")) f->Hide();
            Show();
            return;
        }
        if (!porUsuario) return;  // the program is quitting
        cerrarCadena();
        zentariko::mostrarInicio();
    };

    for (int i = 0; i < c.numNaves; ++i) {
        z.naveActual = static_cast<int16_t>(i);
        auto& p2 = forms::form<przentariko2>("przentariko2");
        p2.ponerNave(i + 1);
        p2.Show();
        Visible(false);
        if (forms::waitUntilVisible("Przentariko") == forms::WaitResult::Cancelled) return abandonar(false);
        c.lucesNave[i] = c.luzActual;
        c.puenteGruaNave[i] = c.puenteGruaActual;
        z.longitudesNavePortico[i] = z.longitudNaveActualPortico;
        z.desplazamientosNavePortico[i] = z.desplazamientoActualPortico;
        if (z.desplazamientoActualPortico + z.longitudNaveActualPortico > z.longitudMaxima)
            z.longitudMaxima = z.desplazamientoActualPortico + z.longitudNaveActualPortico;
    }

    // Naves that all end before the origin leave no length for the frames.
    if (!(z.longitudMaxima > 0)) {
        forms::mostrarMensaje("Ninguna nave termina mas alla del origen: la longitud del edificio es 0");
        return abandonar(true);
    }

    const double hueco = repartirHueco(z.longitudMaxima, z.numPorticosIntermedios);
    for (int k = 1; k <= z.numPorticosIntermedios + 1; ++k) z.distPorticos[k] = hueco;
    forms::form("Przentariko3").Show();
    Visible(false);
    if (forms::waitUntilVisible("Przentariko") == forms::WaitResult::Cancelled) return abandonar(false);
    zentariko::marcarCadena(false);

    Unload();
    // Hiding the closed dialog loads it again with its defaults.
    forms::form("Przentariko").Hide();
    try {
        dibujarPlantaRegularZentariko(estado_, c.numNaves, alturaPortico, z.numPorticosIntermedios,
                                      c.alturaTexto, z.alturaLibreInterior);
    } catch (const acad::Error&) {
        forms::mostrarMensaje(forms::errorText(std::current_exception()));
        forms::form("Przentariko").Show();
        return;
    } catch (const std::exception& e) {
        // The entry's own refusals are already worded for the user.
        forms::mostrarMensaje(e.what());
        forms::form("Przentariko").Show();
        return;
    }
    auto& nuevo = forms::form("Przentariko");
    nuevo.Show();
    nuevo.WindowState(forms::WindowState::Minimized);
}
