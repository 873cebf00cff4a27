#include "facade/remate_coronacion.h"

void dibujarRemateCoronacion(ContextoFachada& ctx) { (void)ctx; }
