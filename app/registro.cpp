// Every form of the program, registered by name. One line per form family.
#include "app/programa.h"
#include "platform/forms/forms.h"
#include "start/INICIO.h"
#include "zentariko/regular/formularios/registro.h"

void registrarFormularios(EstadoPrograma& estado) {
    (void)estado;
    registrarFormulariosInicio(estado);
    registrarFormulariosZentarikoRegular(estado);
}
