// Fixed tables of the drawing kit: column sizes and portal-frame sections.
#pragma once

#include <cstdint>
#include <string>

#include "estado/tipos.h"

// Column size, mm, from its height (mm) and the crane it carries: exactly
// "No" means no crane; anything else is a crane of TONELADAS tonnes.
int16_t calcularTamanoPilar(int16_t altura, double toneladas, const std::string& puenteGrua);

// Span class (14, 16, ... 30, 35, 40, 45, 50) of a span in mm; a span on a
// class's upper bound takes that class. Always a class of the table.
int32_t obtenerClaseLuz(double luz);

// Height class (6, 7, 8, 10) of a frame height in mm; as above.
int32_t obtenerClaseAltura(double altura);

// A new copy of the section-table row of the two classes. A span class the
// table lacks gives the empty row (all zeros, see esFilaVacia) without a
// word; a height class it lacks, within a known span class, shows "error"
// and gives the empty row. The class routines never give either.
SeccionesPortico obtenerSeccionesPortico(int32_t claseLuz, int32_t claseAltura);

// The column rules of a row: a crane column takes the crane depth of the
// governing span LUZ at base and knee; a straight column takes the mean of
// its base and knee depths at both ends (a whole number in every row).
void ponerCantoPilarGrua(SeccionesPortico& fila, double luz);
void enderezarPilar(SeccionesPortico& fila);

// True for the empty row that obtenerSeccionesPortico gives for a missing class.
bool esFilaVacia(const SeccionesPortico& fila);
