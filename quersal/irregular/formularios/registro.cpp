#include "quersal/irregular/formularios/registro.h"

#include "platform/forms/forms.h"

void registrarFormulariosQuersalIrregular(EstadoPrograma& estado) {
    (void)estado;
}
