#include "facade/falsa_terraza.h"

void dibujarFalsaTerraza(ContextoFachada& ctx) { (void)ctx; }
