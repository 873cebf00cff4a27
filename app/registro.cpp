// Every form of the program, registered by name. One line per form family.
#include "bench_beam/formularios/registro.h"

#include "app/programa.h"
#include "facade/formularios/registro.h"
#include "platform/forms/forms.h"
#include "quersal/irregular/formularios/registro.h"
#include "quersal/regular/formularios/registro.h"
#include "start/INICIO.h"
#include "zentariko/irregular/formularios/registro.h"
#include "zentariko/regular/formularios/registro.h"

// Every family receives the same EstadoPrograma, so all forms share one program state. iniciar
// calls this before it looks up "INICIO", so one of these calls must register the start form.
void registrarFormularios(EstadoPrograma& estado) {
    registrarFormulariosInicio(estado);
    registrarFormulariosZentarikoRegular(estado);
    registrarFormulariosZentarikoIrregular(estado);
    registrarFormulariosVigaBanco(estado);
    registrarFormulariosQuersalRegular(estado);
    registrarFormulariosQuersalIrregular(estado);
    registrarFormulariosFachada(estado);
}
