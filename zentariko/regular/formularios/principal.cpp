/*
 * Shared base of both ZENTARIKO main dialogs. It sets the title, lays out banner, picture, buttons
 * and web link, fills the boxes' defaults at each load, reads and checks every box, stores the
 * result, and runs check-then-draw. Derived constructors must create the boxes that onLoad and
 * leerDatos use. They must also call ponerCabecera before etiquetaCaja so the captions get the
 * banner's blue. leerDatos must succeed before guardarDatos.
 */
#include "zentariko/regular/formularios/principal.h"

#include "kit/direcciones.h"
#include "kit/formularios/cajas.h"
#include "kit/formularios/error_dibujo.h"
#include "kit/huecos.h"
#include "platform/shell/shell.h"
#include "zentariko/regular/entrada.h"

PrincipalZentariko::PrincipalZentariko(EstadoPrograma& estado, const QString& nombre, const QString& titulo)
    : DialogoPrincipal(nombre, "ZENTARIKO.PDF"), estado_(estado) {
    setWindowTitle(titulo);
}

QLabel* PrincipalZentariko::etiquetaCaja(QWidget* padre, const QString& nombre, const QString& texto,
                                         int left, int top, int width, int height) {
    auto* l = forms::addLabel(padre, nombre, texto, left, top, width, height);
    // Uses azul_ as it stands at this call; a later ponerCabecera does not recolour existing
    // captions.
    forms::setColors(l, Qt::white, azul_);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

void PrincipalZentariko::ponerCabecera(const Cabecera& cabecera) {
    azul_ = cabecera.azul;
    auto* titulo = forms::addLabel(this, "Label5", cabecera.titulo, 3000, 120, 5055, 855);
    forms::bannerStyle(titulo, azul_);
    titulo->setFont(forms::fuente("MS Sans Serif", 13.5, true));
    titulo->setWordWrap(true);
    forms::addPicture(this, "Picture1", shell::programFolder() + "/inicio.png", 240, 120, 1935, 1695);
    const int top = cabecera.topBotones;
    auto* continuarBtn = forms::addButton(this, "CommandButton1", "CONTINUAR", 2520, top, 2175, 855);
    auto* volverBtn = forms::addButton(this, "CommandButton2", "VOLVER", 4740, top, 2175, 855);
    auto* ayudaBtn = forms::addButton(this, "Command1", "AYUDA", 6960, top, 2175, 855);
    // With no button size given, the buttons keep the dialog's font.
    if (cabecera.puntosBotones)
        for (auto* b : {continuarBtn, volverBtn, ayudaBtn})
            b->setFont(forms::fuente("MS Sans Serif", *cabecera.puntosBotones, true));
    auto* web = forms::addLinkLabel(this, "Label11", direcciones::kTextoWeb, 120, 1920, 2175, 255);

    conectarBotones(continuarBtn, volverBtn, ayudaBtn, web);
}

// Defaults at every load: frame height 10000, text height 250, 2 intermediate frames, 1 nave,
// slope 10.
void PrincipalZentariko::onLoad() {
    pinter->setText("2");
    ALTURA->setText("10000");
    escala->setText("250");
    nnaves->setText("1");
    pendiente->setText("10");
}

// Boxes are read in this order and the first bad one stops the read. Intermediate frames run from
// 0 to kMaxHuecos - 1, naves from 1 to 10, and the slope from 1 to 32767.
std::optional<PrincipalZentariko::Datos> PrincipalZentariko::leerDatos() {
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
    // The building-level check runs with the nave count before anything is stored; any text it
    // returns is shown and no data is returned.
    if (auto problema = comprobarPlantaRegularZentariko(estado_, d.naves); !problema.empty()) {
        forms::mostrarMensaje(problema);
        return std::nullopt;
    }
    return d;
}

void PrincipalZentariko::guardarDatos(const Datos& d) {
    auto& c = estado_.comun;
    auto& z = estado_.zentariko;
    c.alturaTexto = d.alturaTexto;
    z.numPorticosIntermedios = d.porticos;
    c.numNaves = d.naves;
    z.pendientePorcentaje = d.pendiente;
    // The check boxes need no check, so they are read only here.
    z.pilaresExterioresRectos = pex->isChecked();
    z.alturaLibreInterior = ALI->isChecked();
    // Resets the running maximum that guardarNave raises nave by nave.
    z.longitudMaxima = 0;
}

void PrincipalZentariko::dibujarYVolver(const std::function<std::string()>& comprobar,
                                        const std::function<void()>& dibujarPlanta) {
    cerrarDibujarYVolver([&comprobar, &dibujarPlanta] {
        // A named problem is shown and false is returned, which per the header brings the dialog
        // back normal, not minimised.
        if (auto problema = comprobar(); !problema.empty()) {
            forms::mostrarMensaje(problema);
            return false;
        }
        // Otherwise the result of the drawing decides how the dialog comes back.
        return ejecutarDibujo(dibujarPlanta);
    });
}
