// The facade section's entry: attachment, point pick, set-up, layers and
// the ten stages in order, from the values the dialog stored in
// estado.fachada.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "facade/contexto.h"

// The ProgIDs a facade run tries, in order; the last one that answers wins.
inline constexpr std::array<const char*, 5> kProgIdsFachada = {
    "Autocad.Application.14", "Autocad.Application.15", "Autocad.Application.16", "Autocad.Application.16.1",
    "Autocad.Application"};

// Fills acadDocFachada, acadDocFachada2 and acadApp; a ProgID that does not
// answer leaves the reference as it was, silently.
void conectarFachada(EstadoComun& comun);

// Every block literal the run of F will insert ("\suelo.dwg", "\c1252.dwg"
// and the gable case's own).
std::vector<std::string> bloquesSeccionFachada(const EstadoFachada& f);

// "" when every block file the run needs is in the program's folder, else
// the Spanish message naming the first one missing.
std::string comprobarBloquesFachada(const EstadoFachada& f);

// The ten stages at the point (x0, y0) on a document already set up (the
// layers included). Tests call it directly.
void dibujarEtapasFachada(ContextoFachada& ctx);

enum class ResultadoFachada { Dibujada, Cancelada, FaltaBloque };

// The whole run: first the block files (a missing one is named in a message
// and nothing is drawn: FaltaBloque), then attach, OCULTAR (hides the
// dialog), ask for the point ("Enter a point: "), set-up with 40, layers,
// pi, the ten stages, ZoomAll, Regen. A cancelled pick draws nothing and
// returns Cancelada. No drawing to attach to raises ErrorGenerador; a
// failure of the host raises acad::Error; both keep what was drawn. The
// caller makes its dialog visible again in every case.
ResultadoFachada dibujarSeccionFachada(EstadoPrograma& estado, const std::function<void()>& ocultar = {});
