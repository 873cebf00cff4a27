// Registers the dialogs of the QUERSAL regular plan with the form registry.
#pragma once

#include "estado/EstadoPrograma.h"

void registrarFormulariosQuersalRegular(EstadoPrograma& estado);
