/*
 * Main dialog of the irregular ZENTARIKO plan. It holds the frame height, straight outer columns,
 * free interior height, intermediate frame count, text height, nave count and slope. CONTINUAR
 * runs a fixed order: read and save the data, pick the outline, snapshot the state in a
 * forms::Cadena, ask each nave's span and crane, fill equal frame gaps, wait for the gap editor,
 * confirm the chain and draw. Any step that returns false stops the run there.
 */
#include "zentariko/irregular/formularios/Przentarikoa.h"

#include <cmath>

#include "kit/contorno.h"
#include "kit/formularios/contorno_naves.h"
#include "kit/formularios/error_dibujo.h"
#include "kit/huecos.h"
#include "zentariko/irregular/entrada.h"
#include "zentariko/irregular/formularios/przentariko2a.h"

namespace {

// Check boxes share x 240 and height 255, with white text on the frames' deep blue.
QCheckBox* casilla(QWidget* padre, const QString& nombre, const QString& texto, int top, int width) {
    auto* c = forms::addCheckBox(padre, nombre, texto, 240, top, width, 255);
    forms::setColors(c, Qt::white, forms::deepBlue());
    forms::normalBox(c);
    return c;
}

}  // namespace

Przentarikoa::Przentarikoa(EstadoPrograma& estado)
    : PrincipalZentariko(estado, "Przentarikoa",
                         "BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA IRREGULAR)") {
    SizeTwips(9300, 5175);
    setFont(forms::fuente("MS Sans Serif", 9.75, true));
    ponerCabecera({"DIBUJO DE PLANTAS ZENTARIKO (PLANTA IRREGULAR)", 1200, 12, forms::deepBlue()});
    // CONTINUAR and AYUDA on the blue of the frames; VOLVER keeps the desktop's.
    for (const char* boton : {"CommandButton1", "Command1"})
        forms::setColors(forms::control(this, boton), Qt::white, forms::deepBlue());

    auto* f1 = forms::addFrame(this, "Frame1", "", 120, 2640, 4440, 2280, false);
    forms::setColors(f1, Qt::white, forms::deepBlue());
    etiquetaCaja(f1, "Label1", "Altura portico (mm.)", 240, 120, 2175, 255);
    ALTURA = forms::addTextBox(f1, "ALTURA", "", 2520, 80, 1080, 360);
    pex = casilla(f1, "pex", "Pilares exteriores rectos", 600, 3255);
    ALI = casilla(f1, "ALI", "Altura Pórtico Libre interior", 1080, 3615);
    etiquetaCaja(f1, "Label7", "Nº de Porticos intermedios", 240, 1680, 2895, 255);
    pinter = forms::addTextBox(f1, "pinter", "", 3120, 1680, 1200, 360);

    auto* f2 = forms::addFrame(this, "Frame2", "", 4800, 2640, 4320, 1800, false);
    forms::setColors(f2, Qt::white, forms::deepBlue());
    etiquetaCaja(f2, "Label2", "Altura del texto", 240, 240, 1815, 360);
    escala = forms::addTextBox(f2, "escala", "", 2640, 195, 1200, 360);
    etiquetaCaja(f2, "Label3", "Numero de naves", 240, 720, 1935, 360);
    nnaves = forms::addTextBox(f2, "nnaves", "", 2640, 675, 1200, 360);
    etiquetaCaja(f2, "Label4", "Pendiente Portico (%)", 240, 1200, 2535, 360);
    pendiente = forms::addTextBox(f2, "pendiente", "", 2640, 1155, 1200, 360);
    for (QLineEdit* caja : {ALTURA, pinter, escala, nnaves, pendiente}) forms::normalBox(caja);
}

void Przentarikoa::continuar() {
    // A second press while a chain is still running does nothing.
    if (forms::Cadena::enCurso()) return;
    const auto datos = leerDatos();
    if (!datos) return;
    guardarDatos(*datos);
    // Cancelling the outline pick stops here, before any snapshot is taken.
    if (!seleccionarContornoPlanta()) return;

    // A chain that does not reach the drawing leaves the building as it was.
    forms::Cadena cadena(*this, {"Przentariko3a", "przentariko2a"});
    auto& c = estado_.comun;
    cadena.guardar(estado_.zentariko, c.numNaves, c.alturaTexto, c.luzActual, c.lucesNave, c.puenteGruaNave,
                   c.puenteGruaActual, estado_.contorno.numeroNave, estado_.contorno.sumaLucesIntroducidas);
    // The entered-span sum restarts from 0 for this round of nave dialogs.
    estado_.contorno.sumaLucesIntroducidas = 0;
    if (!pedirNaves(cadena)) return;
    auto& z = estado_.zentariko;
    const double hueco = repartirHueco(z.longitudMaxima, z.numPorticosIntermedios);
    // Equal gaps go in slots 1 to numPorticosIntermedios + 1, the slots the gap dimensions read;
    // the editor opened next can change them.
    for (int k = 1; k <= z.numPorticosIntermedios + 1; ++k) z.distPorticos[k] = hueco;
    if (!cadena.esperar("Przentariko3a")) return;
    cadena.confirmar();
    // Draws with the frame height that leerDatos read.
    dibujar(datos->alturaPortico);
}

// The frames run the outline's length.
bool Przentarikoa::seleccionarContornoPlanta() {
    if (!elegirContornoParaNaves(*this, estado_, estado_.comun.numNaves)) return false;
    const auto& k = estado_.contorno;
    // fabs keeps the length positive whatever order the bounds hold.
    estado_.zentariko.longitudMaxima = std::fabs(k.xMaxContorno - k.xMinContorno);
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
        // Only a dialog that completed reaches this line; its span and crane answers go into slot
        // i.
        c.lucesNave[i] = c.luzActual;
        c.puenteGruaNave[i] = c.puenteGruaActual;
    }
    return true;
}

void Przentarikoa::dibujar(double alturaPortico) {
    auto& c = estado_.comun;
    auto& z = estado_.zentariko;
    dibujarYVolver(
        [&] {
            // The same check that dibujarPlantaIrregularZentariko throws on, handed to
            // dibujarYVolver together with the drawing call.
            return comprobarPlantaIrregularZentariko(estado_, c.numNaves, z.numPorticosIntermedios,
                                                     c.alturaTexto);
        },
        [&] {
            dibujarPlantaIrregularZentariko(estado_, c.numNaves, alturaPortico, z.numPorticosIntermedios,
                                            c.alturaTexto, z.alturaLibreInterior);
        });
}
