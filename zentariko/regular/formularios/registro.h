// Registers the dialogs of the regular ZENTARIKO plan with the form registry.
#pragma once

#include "estado/EstadoPrograma.h"

void registrarFormulariosZentarikoRegular(EstadoPrograma& estado);
