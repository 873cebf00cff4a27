// Stage 7 of the facade section: the false terrace; sets ctx.desplazamientoVuelo.
#pragma once

#include <optional>

#include "facade/contexto.h"

// Overhang offset: x from the column's outer face to the overhang's line,
// 24 - Q - vueloPinon with an overhang, 0 without.
double calcularDesplazamientoVuelo(const EstadoFachada& f, double Q);

// Foot level of the parapet's back sheet above the column top, by overhang,
// gable case and where the column axis C/2 lies against the post line X;
// none for case 4 (no back sheet).
std::optional<double> pieChapaTrasdos(const EstadoFachada& f, double C, double X);

void dibujarFalsaTerraza(ContextoFachada& ctx);
