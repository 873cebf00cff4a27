// Registers the dialogs of the bench beam with the form registry.
#pragma once

#include "estado/EstadoPrograma.h"

void registrarFormulariosVigaBanco(EstadoPrograma& estado);
