// The arguments of one nave drawing, the same for the regular and the
// irregular ZENTARIKO plan, and the section rows of its frame and columns.
#pragma once

#include <cstdint>
#include <string>

#include "estado/EstadoPrograma.h"

// The arguments of dibujarNaveZentariko, in their order. Next-nave values are
// read only when esUltima is 0, previous-nave values only when esPrimera is 0.
struct NaveZentariko {
    double numNaves = 0;
    double alturaPortico = 0;
    double longitudNave = 0;
    double luzNave = 0;
    int16_t numPorticosIntermedios = 0;
    double alturaTexto = 0;
    double yOrigen = 0;
    int16_t esPrimera = 0;
    int16_t esUltima = 0;
    std::string puenteGrua = "No";
    double luzDcha = 0;
    std::string puenteGruaDcha = "No";
    double luzIzda = 0;
    std::string puenteGruaIzda = "No";
    double pendienteCubierta = 0;
    int indiceNave = 0;
    bool pilaresExterioresRectos = false;
    bool alturaLibreInterior = false;
    double alturaPorticoCalculada = 0;
    double desplazamientoNave = 0;
    double desplazamientoIzda = 0;
    double longitudIzda = 0;
    double desplazamientoDcha = 0;
    double longitudDcha = 0;
};

// Flags of one call, all 0 at its start: straight near/far column, neighbour
// nave on the near/far side.
struct ReglasColumnas {
    int16_t rectoIzda = 0;
    int16_t rectoDcha = 0;
    int16_t hayNaveIzda = 0;
    int16_t hayNaveDcha = 0;
};

// Chooses seccionNave, seccionDcha and seccionIzda (in estado.zentariko) for
// the nave and applies the crane, neighbour and straight-column rules.
ReglasColumnas elegirSeccionesNave(EstadoPrograma& estado, const NaveZentariko& nave);
