// The stand-alone bench beam's entry: one beam in elevation from the
// dialog's values.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "estado/EstadoPrograma.h"

// The boxes of the dialog that a run reads as numbers, checked before
// anything is hidden or drawn.
enum class CampoVigaBanco { Ninguno, Longitud, Izquierdo, Derecho, Giro, Escala };

// Which value, if any, is not one a run can draw: a number not read from its
// text (',' or '.' as separator), a text height or module length not above
// 0, a negative half, a turn of 90 degrees or more either way, a skylight
// half that is drawn ("Ambos" or "Izquierdo") no longer than its corner K
// plus 100, or a blind half that is drawn ("Ambos" or "Derecho") whose chord
// would not end between 100 beyond its ridge end and the module's end (both
// would draw their chords inverted or running past the module). The profile
// (TIPOPERFIL, TAMANOPERFIL) sets the blind chord's ends; an unknown size is
// left to the entry.
CampoVigaBanco comprobarVigaBanco(const std::string& seleccionSemimodulo, const std::string& tipoPerfil,
                                  int tamanoPerfil, const std::string& longitudNominal,
                                  const std::string& semimoduloLucernario, const std::string& semimoduloCiego,
                                  const std::string& giroViga, const std::string& alturaTextoBanco);

// Draws one bench beam: "Ambos" the whole module, "Izquierdo" the skylight
// half, "Derecho" the blind half with its ridge plate; then the vertical
// dimensions, the depth of the bearing beam and, for "Ambos", the overall
// length. The numeric arguments are the dialog's texts; arguments 11 to 14
// take part in nothing that is drawn.
//
// A profile size other than 140, 160, 180 or 200 shows "el valor introducido
// no es correcto", hides the dialog (OCULTARDIALOGO) and draws nothing; a
// value comprobarVigaBanco refuses shows the same message and hides nothing.
// After the set-up OSMODE is written back on every way out; a failure while
// drawing propagates (acad::Error) with what was drawn kept.
void dibujarVigaBanco(EstadoPrograma& estado, const std::string& seleccionSemimodulo,
                      const std::string& tipoPerfil, int16_t& tamanoPerfil,
                      const std::string& longitudNominal, const std::string& semimoduloLucernario,
                      const std::string& semimoduloCiego, const std::string& giroViga,
                      const std::string& alturaTextoBanco, const std::string& tipoCubierta,
                      const std::string& tipoLucernario, const std::string& numSemimodulosLucernario,
                      const std::string& numSemimodulosCiegos, const std::string& numSemimodulosChapaA,
                      const std::string& sinUso, const std::string& falsoTecho,
                      const std::function<void()>& ocultarDialogo = {});
