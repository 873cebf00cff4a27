// Link to the running drawing application, found by its ProgID.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"

// The ProgIDs tried by the start menu, in the order they are tried.
inline constexpr std::array<const char*, 4> kProgIdsAplicacion = {
    "Autocad.Application.15", "Autocad.Application.16", "Autocad.Application.16.1", "Autocad.Application"};

// Fills acadDoc, acadDoc2 (the active document) and acadApp (the application)
// of ESTADO: for each reference in turn, every ProgID of kProgIdsAplicacion is
// tried in order, and each one that answers replaces the reference, so the
// last that answers wins (twelve tries in all). A try that fails leaves the
// reference as it was; nothing is reported, whatever the outcome.
void conectarConAplicacion(EstadoComun& estado);

// The active document of the application registered under PROGID; raises
// acad::Error when no application answers or it has no open drawing.
std::shared_ptr<acad::Document> obtenerDocumentoActivo(const std::string& progId);
