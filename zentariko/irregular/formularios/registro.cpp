#include "zentariko/irregular/formularios/registro.h"

#include "platform/forms/forms.h"

void registrarFormulariosZentarikoIrregular(EstadoPrograma& estado) {
    (void)estado;
}
