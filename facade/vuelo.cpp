#include "facade/vuelo.h"

void dibujarVueloPinon(ContextoFachada& ctx) { (void)ctx; }
