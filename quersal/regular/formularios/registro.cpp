#include "quersal/regular/formularios/registro.h"

#include "platform/forms/forms.h"

void registrarFormulariosQuersalRegular(EstadoPrograma& estado) {
    (void)estado;
}
