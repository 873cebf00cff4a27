/*
 * Registers "Dbanco" with a factory that builds a new dialog on the captured state, so that state
 * must outlive the registry.
 */
#include "bench_beam/formularios/registro.h"

#include <memory>

#include "bench_beam/formularios/Dbanco.h"
#include "platform/forms/forms.h"

void registrarFormulariosVigaBanco(EstadoPrograma& estado) {
    forms::registry().registrar("Dbanco", [&estado] { return std::make_unique<Dbanco>(estado); });
}
