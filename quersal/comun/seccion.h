// The transverse section of one QUERSAL nave, drawn against a frame so that
// both QUERSAL plans draw it with the same code: the building's height runs
// along +X downward from the roof reference X0 (a point at depth z lies at
// X0 + z), and the drawing's Y is the plan's Y. None of its entities gets a
// layer or a linetype: they go to the drawing's current layer.
#pragma once

#include <cstdint>

#include "estado/tipos.h"
#include "platform/acad/acad.h"

// Where the section lies. Regular plan: x0 = longitudTotal + longitudModulo,
// yOrigen = 0. Irregular plan: x0 = xMaxContorno + longitudModulo (that is
// xMinContorno + its overwritten longitudTotal + longitudModulo), yOrigen =
// yMinContorno.
struct MarcoSeccionQuersal {
    double x0 = 0;
    double yOrigen = 0;  // origenYNave is measured from here
};

// What the section reads of the nave routine's arguments, and the bench-beam
// lines that the nave's plan worked out.
struct NaveSeccionQuersal {
    double luzNave = 0;
    double alturaNave = 0;
    double origenYNave = 0;
    int esUltimaNave = 0;
    int esPrimeraNave = 0;
    double claseGruaInicio = 0;
    double claseGruaFin = 0;
    int16_t tamanoPilarInicio = 0;
    int16_t tamanoPilarFin = 0;
    double numLineasBanco = 0;
    double separacionLineasBanco = 0;
};

// Values the section works out and the nave's dimensions read.
struct ValoresSeccionQuersal {
    double alturaPlacaCumbrera = 0;  // depth from X0 to the column tops
    double ultimaPresilla = 0;
    double pasoPresillas = 0;
    int semiAnchoFusteInicio = 0;
    int semiAnchoFusteFin = 0;
};

// The set-up: roof depth from the last module's record, batten plates from
// the height, shaft half widths from the two column sizes.
ValoresSeccionQuersal calcularValoresSeccionQuersal(const ModuloVigaBanco& vigaRedActual, double alturaNave,
                                                    int16_t tamanoPilarInicio, int16_t tamanoPilarFin);

// The section's columns: the far column (last nave only), then the near one;
// battened, crane or plain by the line's crane class.
void dibujarPilaresSeccionQuersal(acad::ModelSpace& ms, const MarcoSeccionQuersal& marco,
                                  const NaveSeccionQuersal& nave, const ValoresSeccionQuersal& valores);

// The section's footing and floor lines and the bearing beam (chords,
// verticals and seats shifted over crane shafts, diagonals, top band).
void dibujarVigaPortanteSeccionQuersal(acad::ModelSpace& ms, const MarcoSeccionQuersal& marco,
                                       const NaveSeccionQuersal& nave, const ValoresSeccionQuersal& valores);

// Both in order, after the set-up; returns the set-up's values.
ValoresSeccionQuersal dibujarSeccionNaveQuersal(acad::ModelSpace& ms, const MarcoSeccionQuersal& marco,
                                                const NaveSeccionQuersal& nave,
                                                const ModuloVigaBanco& vigaRedActual);

// Y shifts of the bearing beam's verticals over a crane column's upper
// shaft: on the near line by its class; on the far line by its class and
// whether the nave is the last.
double desplazamientoMontanteInicio(double claseGrua, double semiTamano, double semiAnchoFuste);
double desplazamientoMontanteFin(int esUltimaNave, double claseGrua, double semiTamano,
                                 double semiAnchoFuste);
