#include "facade/formularios/registro.h"

#include "platform/forms/forms.h"

void registrarFormulariosFachada(EstadoPrograma& estado) {
    (void)estado;
}
