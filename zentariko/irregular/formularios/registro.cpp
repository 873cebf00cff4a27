/*
 * Binds each irregular-plan dialog name to a factory built on the shared program state; the names
 * must match those passed to forms::form, such as "Przentarikoa", and estado is captured by
 * reference.
 */
#include "zentariko/irregular/formularios/registro.h"

#include <memory>

#include "platform/forms/forms.h"
#include "zentariko/irregular/formularios/Przentariko3a.h"
#include "zentariko/irregular/formularios/Przentarikoa.h"
#include "zentariko/irregular/formularios/przentariko2a.h"

void registrarFormulariosZentarikoIrregular(EstadoPrograma& estado) {
    auto& r = forms::registry();
    r.registrar("Przentarikoa", [&estado] { return std::make_unique<Przentarikoa>(estado); });
    r.registrar("przentariko2a", [&estado] { return std::make_unique<przentariko2a>(estado); });
    r.registrar("Przentariko3a", [&estado] { return std::make_unique<Przentariko3a>(estado); });
}
