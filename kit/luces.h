// The spans the irregular plans' nave dialogs accept against the picked
// outline's width.
#pragma once

#include <string>

// What is left of the outline's width after SUMA, as the last nave's box
// shows it: whole millimetres, a half to the even neighbour.
double restoAnchoContorno(double ancho, double suma);

// The refusal for a span LUZ of nave NUMERO of NAVES, with SUMA confirmed
// before it: empty when the span is greater than 0 and leaves at least 1 mm
// for each nave still to come.
std::string comprobarLuzNave(double luz, int numero, int naves, double ancho, double suma);
