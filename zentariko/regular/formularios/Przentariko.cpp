/*
 * Main dialog of the regular plan. It lays out the building's boxes on two frames. On CONTINUAR it
 * reads and checks them, stores them in the program state and runs the dialog chain. The chain
 * asks each nave in turn, spreads the frame gaps over the furthest nave end, waits for the
 * frame-gap editor Przentariko3, and only then draws. guardarNave keeps longitudMaxima as a
 * running maximum, which guardarDatos resets to 0, and repartirPorticos reads it afterwards.
 */
#include "zentariko/regular/formularios/Przentariko.h"

#include "kit/huecos.h"
#include "zentariko/regular/entrada.h"
#include "zentariko/regular/formularios/przentariko2.h"

Przentariko::Przentariko(EstadoPrograma& estado)
    : PrincipalZentariko(estado, "Przentariko", "BREXO S.A. DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)") {
    SizeTwips(9300, 5040);
    setFont(forms::fuente("MS Sans Serif", 8.25, true));
    // ponerCabecera comes before any etiquetaCaja call because the captions take the banner's blue
    // as it is when they are created.
    ponerCabecera({"DIBUJO DE PLANTAS ZENTARIKO (PLANTA REGULAR)", 1320, std::nullopt});

    auto* f1 = forms::addFrame(this, "Frame1", "", 120, 2640, 4440, 2160, false);
    etiquetaCaja(f1, "Label1", "Altura portico (mm.)", 0, 0, 3120, 360);
    ALTURA = forms::addTextBox(f1, "ALTURA", "", 3240, 0, 1080, 360);
    ALI = forms::addCheckBox(f1, "ALI", "Altura Pórtico Libre interior", 0, 540, 4320, 360);
    pex = forms::addCheckBox(f1, "pex", "Pilares exteriores rectos", 0, 1080, 4320, 360);
    etiquetaCaja(f1, "Label2", "Nº de Porticos intermedios", 0, 1620, 3000, 360);
    pinter = forms::addTextBox(f1, "pinter", "", 3120, 1620, 1200, 360);

    auto* f2 = forms::addFrame(this, "Frame2", "", 4800, 2640, 4320, 1800, false);
    etiquetaCaja(f2, "Label3", "Altura del texto", 0, 0, 2880, 360);
    escala = forms::addTextBox(f2, "escala", "", 3000, 0, 1200, 360);
    etiquetaCaja(f2, "Label4", "Numero de naves", 0, 600, 2880, 360);
    nnaves = forms::addTextBox(f2, "nnaves", "", 3000, 600, 1200, 360);
    etiquetaCaja(f2, "Label6", "Pendiente Portico (%)", 0, 1200, 2880, 360);
    pendiente = forms::addTextBox(f2, "pendiente", "", 3000, 1200, 1200, 360);
}

void Przentariko::continuar() {
    // While forms::Cadena::enCurso reports a chain running, a further CONTINUAR does nothing, so
    // chains never overlap.
    if (forms::Cadena::enCurso()) return;
    const auto datos = leerDatos();
    // leerDatos has already shown its message for the first bad box, and nothing has been stored.
    if (!datos) return;

    // A chain that does not reach the drawing leaves the building as it was.
    forms::Cadena cadena(*this, {"Przentariko4", "Przentariko3", "przentariko2"});
    auto& c = estado_.comun;
    // guardar must run before guardarDatos and the per-nave writes, or a restore after an
    // abandoned chain would bring back the new values instead of the old.
    cadena.guardar(estado_.zentariko, c.numNaves, c.alturaTexto, c.luzActual, c.lucesNave, c.puenteGruaNave,
                   c.puenteGruaActual);
    guardarDatos(*datos);
    if (!pedirNaves(cadena)) return;
    if (!repartirPorticos()) return;
    if (!cadena.esperar("Przentariko3")) return;
    cadena.confirmar();
    // The frame height is never stored in the state by guardarDatos, so it travels here from the
    // checked boxes.
    dibujar(datos->alturaPortico);
}

// Each nave's dialog and facade editor, one nave after the other.
bool Przentariko::pedirNaves(forms::Cadena& cadena) {
    // naveActual is set before the dialog is shown, so przentariko2 and Przentariko4 write into
    // nave i's slots; the dialog shows the nave numbered from 1.
    for (int i = 0; i < estado_.comun.numNaves; ++i) {
        estado_.zentariko.naveActual = static_cast<int16_t>(i);
        forms::form<przentariko2>("przentariko2").ponerNave(i + 1);
        // False means the chain was abandoned; the remaining naves are not asked.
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
    // Keeps the furthest nave end: an offset of -5000 with a length of 50000 ends at 45000, which
    // replaces a smaller maximum.
    if (z.desplazamientoActualPortico + z.longitudNaveActualPortico > z.longitudMaxima)
        z.longitudMaxima = z.desplazamientoActualPortico + z.longitudNaveActualPortico;
}

// The frame gaps spread evenly over the greatest nave end, for the editor.
bool Przentariko::repartirPorticos() {
    auto& z = estado_.zentariko;
    // Naves that all end before the origin leave no length for the frames.
    if (!(z.longitudMaxima > 0)) {
        forms::mostrarMensaje("Ninguna nave termina más allá del origen: la longitud del edificio es 0");
        return false;
    }
    const double hueco = repartirHueco(z.longitudMaxima, z.numPorticosIntermedios);
    // Gap slots are numbered from 1: two intermediate frames over 50000 fill slots 1 to 3 with a
    // third of the length each, in whole millimetres.
    for (int k = 1; k <= z.numPorticosIntermedios + 1; ++k) z.distPorticos[k] = hueco;
    return true;
}

void Przentariko::dibujar(double alturaPortico) {
    auto& c = estado_.comun;
    auto& z = estado_.zentariko;
    dibujarYVolver(
        [&] { return comprobarDibujoPlantaRegular(estado_, c.numNaves, z.numPorticosIntermedios); },
        [&] {
            // alturaPortico is this method's own copy, passed by reference to the drawing, which
            // may change it.
            dibujarPlantaRegularZentariko(estado_, c.numNaves, alturaPortico, z.numPorticosIntermedios,
                                          c.alturaTexto, z.alturaLibreInterior);
        });
}
