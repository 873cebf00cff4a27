// Registers the dialogs of the facade section with the form registry.
#pragma once

#include "estado/EstadoPrograma.h"

void registrarFormulariosFachada(EstadoPrograma& estado);
