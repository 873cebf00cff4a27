#include "facade/remate_muro.h"

void dibujarRemateMuro(ContextoFachada& ctx) { (void)ctx; }
