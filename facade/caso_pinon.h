// Stage 8 of the facade section: the top of the chosen gable case (1 "Frente
// sur", 2 "Frente norte", 3 "Fachada lateral 'canalon'", 4 "Fachada lateral
// 'viga portante'").
#pragma once

#include <string>
#include <vector>

#include "facade/contexto.h"

// The block literals ("\caso1.dwg", ...) the gable case of F will insert, so
// a run can check they exist before it draws anything. The stage inserts
// exactly these, in this order.
std::vector<std::string> bloquesCasoPinon(const EstadoFachada& f);

// The lowest gable height the bearing beam of case 4 can be drawn with (no
// plate: the plate pitch needs at least one piece).
inline constexpr int kAlturaPinonMinimaVigaPortante = 938;

// "" when the gable case of F can be drawn; else the Spanish message that
// refuses the run (case 4 with a gable below 938 mm).
std::string comprobarCasoPinon(const EstadoFachada& f);

void dibujarCasoPinon(ContextoFachada& ctx);

// The arms of the dispatch.
void dibujarFrenteSur(ContextoFachada& ctx);
void dibujarFrenteNorte(ContextoFachada& ctx);
void dibujarCasoCanalon(ContextoFachada& ctx);
void dibujarCasoVigaPortante(ContextoFachada& ctx);

// Trapezoidal roof sheet of pitch 275 cut across its ribs, on "CUBIERTA":
// from XS to XE with the rib feet on YF; N is the last rib, R the rest of
// the counted length. Labels rib N - 1 "Cubierta". Roofs cases 3 and 4.
void dibujarPerfilChapaCubierta(ContextoFachada& ctx, double xs, double xe, double yf, long long n,
                                long long r);
