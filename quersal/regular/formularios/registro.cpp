/*
 * Adds one factory per regular-plan dialog to the form registry; every factory holds estado by
 * reference, so estado must outlive any dialog the registry builds.
 */
#include "quersal/regular/formularios/registro.h"

#include <memory>

#include "platform/forms/forms.h"
#include "quersal/regular/formularios/Prquersal2a.h"
#include "quersal/regular/formularios/Prquersal3a.h"
#include "quersal/regular/formularios/Prquersala.h"

void registrarFormulariosQuersalRegular(EstadoPrograma& estado) {
    auto& r = forms::registry();
    r.registrar("Prquersala", [&estado] { return std::make_unique<Prquersala>(estado); });
    r.registrar("Prquersal2a", [&estado] { return std::make_unique<Prquersal2a>(estado); });
    r.registrar("Prquersal3a", [&estado] { return std::make_unique<Prquersal3a>(estado); });
}
