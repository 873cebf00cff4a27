#include "facade/caso_pinon.h"

std::vector<std::string> bloquesCasoPinon(const EstadoFachada& f) {
    (void)f;
    return {};
}

void dibujarCasoPinon(ContextoFachada& ctx) { (void)ctx; }
