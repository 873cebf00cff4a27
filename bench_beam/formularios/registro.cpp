#include "bench_beam/formularios/registro.h"

#include "platform/forms/forms.h"

void registrarFormulariosVigaBanco(EstadoPrograma& estado) {
    (void)estado;
}
