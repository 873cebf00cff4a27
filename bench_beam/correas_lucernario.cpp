#include "bench_beam/correas_lucernario.h"

// Filled in with the roof of the bench beam.

void dibujarCorreasLucernario(const ContextoVigaBanco& /*ctx*/, double /*semicanto*/, const std::string& /*tipoCubierta*/, double /*alturaTextoBanco*/, const std::string& /*tipoLucernario*/) {}

void dibujarCorreasLucernarioSimple(const ContextoVigaBanco& /*ctx*/) {}
