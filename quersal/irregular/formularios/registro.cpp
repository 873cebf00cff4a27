#include "quersal/irregular/formularios/registro.h"

#include <memory>

#include "platform/forms/forms.h"
#include "quersal/irregular/formularios/Prquersal2b.h"
#include "quersal/irregular/formularios/Prquersalb.h"
#include "quersal/regular/formularios/Prquersal3a.h"

void registrarFormulariosQuersalIrregular(EstadoPrograma& estado) {
    auto& r = forms::registry();
    r.registrar("Prquersalb", [&estado] { return std::make_unique<Prquersalb>(estado); });
    r.registrar("Prquersal2b", [&estado] { return std::make_unique<Prquersal2b>(estado); });
    // The irregular plan's module editor is the regular one under its own
    // name: blind boxes made at load are 1700 wide.
    r.registrar("prquersal3b", [&estado] {
        return std::make_unique<Prquersal3a>(
            estado,
            PlanEditorModulos{"prquersal3b", "BREXO S.A. DIBUJO DE PLANTAS QUERSAL (PLANTA IRREGULAR)",
                              "Prquersalb", 1700});
    });
}
