#include "bench_beam/chapas_ciego.h"

// Filled in with the roof of the bench beam.

void dibujarChapasCiego(const ContextoVigaBanco& /*ctx*/, const std::string& /*tipoCubierta*/, double /*semicanto*/, double /*semimoduloLucernario*/, double /*espesorPlacaCumbrera*/, double /*alturaTextoBanco*/) {}

void dibujarChapasCiegoSimple(const ContextoVigaBanco& /*ctx*/, double /*semicanto*/) {}
