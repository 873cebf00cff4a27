// Program-wide values of the bench-beam generator and of the module drawer.
//
// Two drawings share these routines: the stand-alone bench beam (its dialog,
// and the facade's gable-height calculation, write EstadoBanco::pendientes
// and read EstadoBanco::puntos) and the module drawer of the QUERSAL plans,
// which keeps its own copy of both in EstadoBanco::modulo so a QUERSAL run and
// a bench-beam run never disturb each other's values. Only anguloCiegoInicial
// is shared, and each drawing sets it before use.
#pragma once

#include <cstdint>
#include <string>

#include "estado/tipos.h"

// One row of the profile table: half depth, flange thickness and the plates
// the half-modules draw, in millimetres.
struct PerfilVigaBanco {
    double semicanto = 0;
    double espesorAla = 0;
    double placaValleArriba = 0, placaValleAbajo = 0;
    double placaCumbreraArriba = 0, placaCumbreraAbajo = 0;
    double espesorPlacaValle = 0, espesorPlacaCumbrera = 0;
    // The corner plate between the 55-degree and 7-degree chords, the same
    // for every size.
    double placaEsquinaArriba = 10, placaEsquinaAbajo = 10, espesorPlacaEsquina = 10;
};

// The bench-beam slope set with the profile it was worked out for: slopes
// (radians), tangents, the ridge height, the corner K, the intercepts of the
// chord axes and of their flange faces (outer face of a flange at semicanto
// from the axis, inner face at semicanto − espesorAla), and the values of a
// standard neighbouring module that a turn in plan leaves alone.
struct PendientesVigaBanco {
    PerfilVigaBanco perfil;

    double pi = 0;
    double anguloLucernario = 0, tanLucernario = 0;
    double anguloCubiertaLucernario = 0, tanCubiertaLucernario = 0;
    double anguloCiego = 0, tanCiego = 0;  // tanCiego = tan(pi − anguloCiego) < 0
    double alturaCumbrera = 0;
    double xFinModulo = 0;
    double ordenadaCiego = 0;
    double ordenadaCubiertaLucernario = 0;
    double xEsquinaLucernario = 0, yEsquinaLucernario = 0;

    // 55-degree chord (axis through the origin).
    double ordenadaLucernarioAlaSuperior = 0, ordenadaLucernarioAlaSuperiorInterior = 0;
    double ordenadaLucernarioAlaInferior = 0, ordenadaLucernarioAlaInferiorInterior = 0;
    // 7-degree chord.
    double ordenadaCubiertaAlaSuperior = 0, ordenadaCubiertaAlaSuperiorInterior = 0;
    double ordenadaCubiertaAlaInferior = 0, ordenadaCubiertaAlaInferiorInterior = 0;
    // Blind chord.
    double ordenadaCiegoAlaSuperior = 0, ordenadaCiegoAlaSuperiorInterior = 0;
    double ordenadaCiegoAlaInferior = 0, ordenadaCiegoAlaInferiorInterior = 0;

    // Standard neighbouring module (55 and 24.5 degrees, length longitudEstandar).
    double tanLucernarioEstandar = 0, tanCiegoEstandar = 0;
    double longitudEstandar = 0;
    double ordenadaCiegoEstandar = 0;
    double ordenadaCiegoEstandarAlaSuperior = 0, ordenadaCiegoEstandarAlaSuperiorInterior = 0;
    double ordenadaCiegoEstandarAlaInferior = 0, ordenadaCiegoEstandarAlaInferiorInterior = 0;
    double ordenadaLucernarioEstandarAlaSuperior = 0, ordenadaLucernarioEstandarAlaSuperiorInterior = 0;
    double ordenadaLucernarioEstandarAlaInferior = 0, ordenadaLucernarioEstandarAlaInferiorInterior = 0;
};

// The four flange-face lines of a chord cut at one end: outer and inner face
// of the upper flange, outer and inner face of the lower flange.
struct ExtremosCordon {
    Punto alaSuperior, alaSuperiorInterior, alaInferior, alaInferiorInterior;
};

// What the half-modules leave for the purlins, sheets, false ceilings and
// the entry. The first point of each ExtremosCordon (the outer face of the
// upper flange) is the one the routines call by its plain name:
// extremoInferiorLucernario = inferiorLucernario.alaSuperior, and so on.
struct PuntosVigaBanco {
    double pendienteUnionValle = 0;

    ExtremosCordon inferiorLucernario;  // valley ends of the 55-degree chord
    ExtremosCordon superiorLucernario;  // its ends at the corner plate
    ExtremosCordon inferiorCubierta;    // corner-plate ends of the 7-degree chord
    ExtremosCordon superiorCubierta;    // its ridge ends
    ExtremosCordon superiorCiego;       // ridge ends of the blind chord
    ExtremosCordon inferiorCiego;       // its valley ends

    Punto puntoBase;           // its y is the beam's base level
    Punto puntoPlacaCumbrera;  // module drawer: lower end of the ridge plate

    double longitudCordonLucernario = 0, longitudCordonCubierta = 0, longitudCordonCiego = 0;
    double xSegundaCorreaLucernario = 0;  // module drawer: middle purlin of the face, 0 if none

    // Top level of the sheets of each half; hayChapas... says whether this
    // run drew them (the entry resets both before drawing).
    double yChapasLucernario = 0, yChapasCiego = 0;
    bool hayChapasLucernario = false, hayChapasCiego = false;

    const Punto& extremoInferiorLucernario() const { return inferiorLucernario.alaSuperior; }
    const Punto& extremoSuperiorLucernario() const { return superiorLucernario.alaSuperior; }
    const Punto& extremoInferiorCubierta() const { return inferiorCubierta.alaSuperior; }
    const Punto& extremoSuperiorCubierta() const { return superiorCubierta.alaSuperior; }
    const Punto& extremoSuperiorCiego() const { return superiorCiego.alaSuperior; }
    const Punto& extremoSuperiorCiegoAlaInferior() const { return superiorCiego.alaInferior; }
    const Punto& extremoInferiorCiego() const { return inferiorCiego.alaSuperior; }
};

// The module drawer's own copies.
struct EstadoModuloVigaBanco {
    PendientesVigaBanco pendientes;
    PuntosVigaBanco puntos;
};

struct EstadoBanco {
    // The module length as typed in the dialog's box ltotal.
    std::string longitudNominal;
    // The stand-alone drawing's slope set; the facade's calcularAlturaPinon
    // writes part of it.
    PendientesVigaBanco pendientes;
    PuntosVigaBanco puntos;
    // The standard blind slope, 24.5 degrees; both drawings set it before use.
    double anguloCiegoInicial = 0;
    // The object-snap mode the bench beam's set-up saved.
    int16_t osmodeGuardado = 0;
    EstadoModuloVigaBanco modulo;
};
