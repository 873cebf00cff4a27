// What the steps of one nave's drawing hand to each other: the frame
// section's key points and lines, the crane reference and the girder ends,
// the ground line's near end and the ridge ends of the near roof sheet.
// One instance lives for one call of dibujarNaveZentariko.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "estado/tipos.h"
#include "platform/acad/acad.h"
#include "zentariko/comun/nave.h"

// Near ends of the crane bridge girder, left by the near crane side for the
// far crane side of the same nave.
struct PuntosVigaPuente {
    Punto puntoVigaPuenteInferior{};
    Punto puntoVigaPuenteSuperior{};
};

struct EstadoSeccionNave {
    double pi = 0;
    ReglasColumnas reglas{};

    // Where the section stands and what the irregular plan, which draws the
    // same section beside its picked outline, does differently: the plan's X
    // origin (the eave level lies longitudMaxima + 50 text heights beyond
    // it), the layer of the near haunch-end plate's two joining lines, and
    // the plan line of a purlin at ordinate Y for a column flange width
    // ANCHOALA (when empty, one line over the nave's own length).
    double xOrigenPlanta = 0;
    std::string capaUnionCartelaIzda = "portico";
    std::function<void(EstadoPrograma& estado, double y, double anchoAla)> correaEnPlanta;

    // Points 0 to 40 of the frame section; point n in elements 3n, 3n+1, 3n+2.
    std::array<double, 123> puntosSeccion{};
    // Line entities of the section, slots 0 to 25.
    std::array<std::shared_ptr<acad::Line>, 26> lineasSeccion{};
    Punto puntoGrua{};
    Punto puntoA{}, puntoB{}, puntoC{};
    double longitudCartela = 0;

    PuntosVigaPuente vigaPuente{};
    Punto puntoSueloIzda{};

    // Purlin depth of the nave and the ridge ends of the near roof sheet.
    double cantoCorrea = 0;
    Punto s1Cumbrera{};
    Punto s1pCumbrera{};

    Punto punto(int n) const { return {puntosSeccion[3 * n], puntosSeccion[3 * n + 1], 0}; }
    void punto(int n, Punto p) {
        puntosSeccion[3 * n] = p.x;
        puntosSeccion[3 * n + 1] = p.y;
    }
};
