// Stage 8 of the facade section: the top of the chosen gable case (1 "Frente
// sur", 2 "Frente norte", 3 "Fachada lateral 'canalon'", 4 "Fachada lateral
// 'viga portante'").
#pragma once

#include <string>
#include <vector>

#include "facade/contexto.h"

// The block literals ("\caso1.dwg", ...) the gable case of F will insert, so
// a run can check they exist before it draws anything.
std::vector<std::string> bloquesCasoPinon(const EstadoFachada& f);

void dibujarCasoPinon(ContextoFachada& ctx);
