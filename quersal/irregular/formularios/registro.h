// Registers the dialogs of the QUERSAL irregular plan with the form registry.
#pragma once

#include <QIcon>

#include "estado/EstadoPrograma.h"

void registrarFormulariosQuersalIrregular(EstadoPrograma& estado);

// The window icon the three dialogs of the irregular plan carry.
QIcon iconoQuersalIrregular();
