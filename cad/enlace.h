// Link to the running drawing application, found by its ProgID.
#pragma once

#include <array>
#include <memory>
#include <span>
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

// The same for any list of ProgIDs and any three references: DOC and DOC2
// get the active document of the last ProgID whose application answers with
// one open, APP the last application that answers; a reference no ProgID
// answers for is left as it was.
void conectarCon(std::span<const char* const> progIds, std::shared_ptr<acad::Document>& doc,
                 std::shared_ptr<acad::Document>& doc2, std::shared_ptr<acad::Application>& app);

// The active document of the application registered under PROGID; raises
// acad::Error when no application answers or it has no open drawing.
std::shared_ptr<acad::Document> obtenerDocumentoActivo(const std::string& progId);
