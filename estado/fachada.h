// Program-wide values of the facade-section generator: the inputs its dialog
// stores on "DIBUJAR" and every stage of the section reads. They keep the
// values of the last "DIBUJAR" from run to run.
#pragma once

#include <cstdint>
#include <string>

struct EstadoFachada {
    // Profile variables; the bench beam writes the first two before it uses
    // them (size, and type + blank + size, as "IPE 160").
    int16_t tamanoPerfil = 0;
    std::string nombrePerfil;
    int16_t indicePerfil = 0;

    // Lengths in whole millimetres.
    int16_t alturaPilar = 0;
    int16_t alturaMuro = 0;
    int16_t espesorMuro = 0;
    int16_t distanciaMuro = 0;
    int16_t alturaPinon = 0;
    int16_t vueloPinon = 0;  // 0: no gable overhang
    // 0 "Chapa simple horizontal", 1 "Chapa simple vertical",
    // 2 "Panel sandwich chapa horizontal", 3 "Panel sandwich chapa vertical".
    int16_t tipoChapa = 0;
    // 1 "Frente sur", 2 "Frente norte", 3 "Fachada lateral 'canalon'",
    // 4 "Fachada lateral 'viga portante'".
    int16_t casoPinon = 0;
    std::string falsaTerraza;  // "Si" or "No", compared exactly
};
