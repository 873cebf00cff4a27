// The bench beam's profile table and its slope set.
#pragma once

#include <optional>
#include <string>

#include "estado/banco.h"

// The row of profile size TAMANO (140, 160, 180 or 200); the flange
// thickness of the IPE column when TIPOPERFIL is "IPE", of the IPN column for
// any other text. Empty for any other size.
std::optional<PerfilVigaBanco> buscarPerfilVigaBanco(double tamano, const std::string& tipoPerfil);

// The slope set of a bench beam of nominal length L with half-modules W3
// (skylight) and W4 (blind), for the profile already in P.perfil, turned in
// plan by GIRO degrees (0: no turn; |GIRO| < 90). A turn stretches the
// horizontal measures by 1 / cos GIRO: the stretched W3, W4 and L come back
// in the three references. Sets anguloCiegoInicial to 24.5 degrees.
//
// A blind half of length 0 keeps the standard 24.5-degree slope running from
// the ridge, so nothing divides by zero and the skylight's ridge flashing
// stays at the ridge.
void calcularPendientesVigaBanco(PendientesVigaBanco& p, double& anguloCiegoInicial, double& longitudNominal,
                                 double& semimoduloLucernario, double& semimoduloCiego, double giroViga);

// The part of the slope set the facade's gable-height calculation writes for
// a bench beam of length L: pi, anguloCubiertaLucernario, anguloCiego (24.5
// degrees), their tangents, ordenadaCiego, alturaCumbrera and
// ordenadaCubiertaLucernario. The rest of the set is left alone.
void escribirPendientesPinon(PendientesVigaBanco& p, double longitud);

// The profile of the module drawer, IPE 160.
PerfilVigaBanco perfilModuloVigaBanco();
