#include "bench_beam/correas_ciego.h"

// Filled in with the roof of the bench beam.

void dibujarCorreasCiego(const ContextoVigaBanco& /*ctx*/, double /*semicanto*/, const std::string& /*tipoCubierta*/) {}

void dibujarCorreasCiegoSimple(const ContextoVigaBanco& /*ctx*/) {}
