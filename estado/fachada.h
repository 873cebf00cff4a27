// Program-wide values of the facade-section generator.
#pragma once

#include <cstdint>
#include <string>

struct EstadoFachada {
    // Profile variables; the bench beam writes the first two before it uses
    // them (size, and type + blank + size, as "IPE 160").
    int16_t tamanoPerfil = 0;
    std::string nombrePerfil;
    int16_t indicePerfil = 0;
};
