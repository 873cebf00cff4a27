#include "bench_beam/chapas_lucernario.h"

// Filled in with the roof of the bench beam.

void dibujarChapasLucernario(const ContextoVigaBanco& /*ctx*/, const std::string& /*tipoCubierta*/, double /*semicanto*/, double /*semimoduloLucernario*/, double /*espesorPlacaCumbrera*/, double /*alturaTextoBanco*/) {}

void dibujarChapasLucernarioSimple(const ContextoVigaBanco& /*ctx*/, double /*semicanto*/, double /*semimoduloLucernario*/, double /*espesorPlacaCumbrera*/, bool /*soloLucernario*/) {}
