// The program-wide variables, grouped by subsystem. Created once in main and
// handed by reference to forms and routines; tests create a fresh one.
// Names, types and array bounds are the generators' own: an array declared
// "0 to N" holds N + 1 entries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "estado/banco.h"
#include "estado/contorno.h"
#include "estado/fachada.h"
#include "estado/quersal.h"
#include "estado/tipos.h"
#include "platform/acad/acad.h"

// Start menu, link to the drawing host and drawing kit.
struct EstadoComun {
    std::shared_ptr<acad::Document> acadDoc;
    std::shared_ptr<acad::Document> acadDoc2;
    std::shared_ptr<acad::Application> acadApp;
    // The facade generator's own two references to the active document,
    // attached anew by each facade run before its set-up.
    std::shared_ptr<acad::Document> acadDocFachada;
    std::shared_ptr<acad::Document> acadDocFachada2;
    int16_t osmodeGuardado = 0;
    double pi = 0;

    // Shared by the ZENTARIKO and QUERSAL plans.
    double numNaves = 0;
    double alturaTexto = 0;
    std::array<double, 10> lucesNave{};
    std::array<std::string, 10> puenteGruaNave{};
    double luzActual = 0;
    std::string puenteGruaActual;
};

// ZENTARIKO plans (regular; the irregular plan shares the frame data).
struct EstadoZentariko {
    int16_t numPorticosIntermedios = 0;
    int16_t pendientePorcentaje = 0;
    bool pilaresExterioresRectos = false;
    bool alturaLibreInterior = false;
    double longitudMaxima = 0;
    // Greatest frame height worked out from the free interior height; kept
    // from run to run, rewritten only by a run with the free height ticked.
    double alturaPorticoCalculada = 0;
    int16_t naveActual = 0;
    int16_t numPilaresFachadaIzda = 0;
    int16_t numPilaresFachadaDcha = 0;
    double longitudNaveActualPortico = 0;
    double desplazamientoActualPortico = 0;
    std::array<double, 26> longitudesNavePortico{};
    std::array<double, 26> desplazamientosNavePortico{};
    std::array<double, 51> distPorticos{};
    // [side 0..1][nave 0..50]
    std::array<std::array<double, 51>, 2> numPilaresFachadaNave{};
    // [side 0..1][nave 0..50][gap 0..50]
    std::array<std::array<std::array<double, 51>, 51>, 2> huecosFachada{};

    // Section rows of the nave's frame and of its near and far column lines.
    SeccionesPortico seccionNave{};
    SeccionesPortico seccionIzda{};
    SeccionesPortico seccionDcha{};

    // Cut points of the irregular plans.
    std::array<double, 101> cortesX{};
    std::array<double, 101> cortesY{};
};

struct EstadoPrograma {
    EstadoComun comun;
    EstadoZentariko zentariko;
    EstadoContorno contorno;
    EstadoBanco banco;
    EstadoQuersal quersal;
    EstadoFachada fachada;
};
