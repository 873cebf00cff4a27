// Gable cases 3 "Fachada lateral 'canalon'" and 4 "Fachada lateral 'viga
// portante'", the side facades, and the roof sheet profile both share.
#pragma once

#include "facade/contexto.h"

void dibujarCasoCanalon(ContextoFachada& ctx);
void dibujarCasoVigaPortante(ContextoFachada& ctx);

// Trapezoidal roof sheet of pitch 275 cut across its ribs, on "CUBIERTA":
// from XS to XE with the rib feet on YF; N is the last rib, R the rest of
// the counted length. Labels rib N - 1 "Cubierta". Roofs cases 3 and 4.
void dibujarPerfilChapaCubierta(ContextoFachada& ctx, double xs, double xe, double yf, long long n,
                                long long r);
