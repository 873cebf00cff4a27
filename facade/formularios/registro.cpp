/*
 * Registers "Fa" with a factory that builds the dialog on the shared program state.
 */
#include "facade/formularios/registro.h"

#include <memory>

#include "facade/formularios/Fa.h"
#include "platform/forms/forms.h"

void registrarFormulariosFachada(EstadoPrograma& estado) {
    forms::registry().registrar("Fa", [&estado] { return std::make_unique<Fa>(estado); });
}
