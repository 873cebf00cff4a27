// Registers the dialogs of the ZENTARIKO irregular plan with the form registry.
#pragma once

#include "estado/EstadoPrograma.h"

void registrarFormulariosZentarikoIrregular(EstadoPrograma& estado);
