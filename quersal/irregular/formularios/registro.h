// Registers the dialogs of the QUERSAL irregular plan with the form registry.
#pragma once

#include "estado/EstadoPrograma.h"

void registrarFormulariosQuersalIrregular(EstadoPrograma& estado);
