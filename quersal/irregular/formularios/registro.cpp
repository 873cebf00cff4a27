#include "quersal/irregular/formularios/registro.h"

#include <memory>

#include "platform/forms/forms.h"
#include "platform/shell/shell.h"
#include "quersal/irregular/formularios/Prquersal2b.h"
#include "quersal/irregular/formularios/Prquersalb.h"
#include "quersal/regular/formularios/Prquersal3a.h"

void registrarFormulariosQuersalIrregular(EstadoPrograma& estado) {
    auto& r = forms::registry();
    r.registrar("Prquersalb", [&estado] { return std::make_unique<Prquersalb>(estado); });
    r.registrar("Prquersal2b", [&estado] { return std::make_unique<Prquersal2b>(estado); });
    // The irregular plan's module editor is the regular one under its own
    // name and layout: a wider form, the heading and the column captions
    // lower and to the right, the captions white on blue too; blind boxes
    // made at load are 1700 wide.
    r.registrar("prquersal3b", [&estado] {
        auto editor = std::make_unique<Prquersal3a>(
            estado, PlanEditorModulos{.nombre = "prquersal3b",
                                      .titulo = "BREXO S.A. DIBUJO DE PLANTAS QUERSAL (PLANTA IRREGULAR)",
                                      .principal = "Prquersalb",
                                      .anchoCiegoAlCargar = 1700,
                                      .ancho = 6525,
                                      .texto = {360, 120},
                                      .etiquetaLucernario = {120, 480},
                                      .etiquetaCiego = {1920, 480},
                                      .azul = forms::deepBlue(),
                                      .etiquetasEnAzul = true});
        editor->setWindowIcon(iconoQuersalIrregular());
        return editor;
    });
}

QIcon iconoQuersalIrregular() { return QIcon(shell::programFolder() + "/icono_quersal.png"); }
