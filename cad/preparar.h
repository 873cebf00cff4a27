// Drawing set-ups: text style "BREXO1", dimension style "BREXO", the 38
// system variables derived from the text height H, the object-snap mode
// where the family needs it off, and the family's layers with their colours.
// Each set-up may run again on the same drawing: the styles and layers are
// then the existing ones, set anew.
//
// With a document reference left empty (no drawing attached) they raise
// acad::Error and change nothing.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"

// One system variable and the value a set-up gives it.
struct VariableSistema {
    std::string nombre;
    acad::Variant valor;
};

// The 38 variables in the order they are set, with their types (16-bit
// whole number, double or text), for text height H. OSMODE is not among them.
std::vector<VariableSistema> variablesSistemaDibujo(double h);

// A layer of a set-up: name, colour index and, for "ejes", its linetype.
struct CapaDibujo {
    std::string nombre;
    int color;
    std::string tipoLinea;  // empty: left as it is
};
std::vector<CapaDibujo> capasZentariko();
std::vector<CapaDibujo> capasQuersal();
std::vector<CapaDibujo> capasVigaBanco();
std::vector<CapaDibujo> capasFachada();

// Both ZENTARIKO plans. First attaches acadDoc2 again, to the active document
// of "Autocad.Application." followed by the first two characters of the
// version of acadDoc's application (acad::Error, unguarded, when none
// answers). Styles and variables on acadDoc2, layers on acadDoc; OSMODE is
// left as it is.
void prepararDibujoZentariko(EstadoPrograma& estado, double h);

// Both QUERSAL plans. Styles and variables on acadDoc2, layers on acadDoc;
// saves OSMODE into the calling generator's OSMODEGUARDADO, then sets it to 0.
void prepararDibujoQuersal(EstadoPrograma& estado, double h, int16_t& osmodeGuardado);

// The bench beam, with the text height typed in its dialog (read by the
// dialog as a number). Like the QUERSAL set-up, with its own layers.
void prepararDibujoVigaBanco(EstadoPrograma& estado, double h, int16_t& osmodeGuardado);

// The facade section (called with 40). Styles and variables on
// acadDocFachada2, layers on acadDocFachada; OSMODE is left as it is.
void prepararDibujoFachada(EstadoPrograma& estado, double h);
