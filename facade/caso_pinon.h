// Stage 8 of the facade section: the top of the chosen gable case (1 "Frente
// sur", 2 "Frente norte", 3 "Fachada lateral 'canalon'", 4 "Fachada lateral
// 'viga portante'").
#pragma once

#include "facade/bloques_pinon.h"
#include "facade/contexto.h"

void dibujarCasoPinon(ContextoFachada& ctx);

// The front cases; the side cases are in caso_lateral.h.
void dibujarFrenteSur(ContextoFachada& ctx);
void dibujarFrenteNorte(ContextoFachada& ctx);
