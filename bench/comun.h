// What every benchmark repeats around the run it measures: a fresh program
// state on an empty drawing, a temporary file of its own to save to, and the
// entity and peak-memory counters reported at the end.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/write_floor.h"
#include "estado/EstadoPrograma.h"
#include "platform/acad/acad.h"

// A program state whose drawing host has one empty document, active and
// known to the state as both drawings. Members go in reverse order, the
// document first, as the locals this replaces did.
struct DibujoBench {
    std::unique_ptr<EstadoPrograma> estado = std::make_unique<EstadoPrograma>();
    std::shared_ptr<acad::Application> app = std::make_shared<acad::Application>();
    std::shared_ptr<acad::Document> doc = std::make_shared<acad::Document>();

    DibujoBench() {
        app->ActiveDocument(doc);
        estado->comun.acadApp = app;
        estado->comun.acadDoc = doc;
        estado->comun.acadDoc2 = doc;
    }
};

// "<nombre>_<pid>.dxf" in the temporary folder, so that runs side by side
// never save over each other.
inline std::filesystem::path rutaGuardadoBench(const std::string& nombre) {
    return std::filesystem::temp_directory_path() / (nombre + "_" + std::to_string(::getpid()) + ".dxf");
}

// The entities of the last drawing and the process's peak memory.
inline void contarEntidadesYMemoria(benchmark::State& state, int entidades) {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["entidades"] = entidades;
    state.counters["memoria_pico_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}

// The loop every largest-building benchmark runs: per iteration a fresh
// DibujoBench, DIBUJAR(d, tiempos) to set it up and draw (it starts TIEMPOS
// where the measured run begins), the save to "<NOMBRE>_<pid>.dxf" that stops
// it, then DESPUES(d) once the entities are counted. Reports the time against
// the write floor, the entities and peak memory.
template <class Dibujar, class Despues>
void medirHastaGuardado(benchmark::State& state, const std::string& nombre, Dibujar dibujar,
                        Despues despues) {
    const auto ruta = rutaGuardadoBench(nombre);
    int entidades = 0;
    benchfloor::EntryToSaved tiempos;
    for (auto _ : state) {
        DibujoBench d;
        dibujar(d, tiempos);
        d.doc->SaveAs(ruta.string());
        tiempos.stop();
        entidades = d.doc->ModelSpace().Count();
        despues(d);
    }
    tiempos.report(state, ruta.string());
    std::filesystem::remove(ruta);
    contarEntidadesYMemoria(state, entidades);
}

template <class Dibujar>
void medirHastaGuardado(benchmark::State& state, const std::string& nombre, Dibujar dibujar) {
    medirHastaGuardado(state, nombre, dibujar, [](DibujoBench&) {});
}

// The largest ZENTARIKO building the dialogs allow, as both plans' entries
// read it: 10 naves of LUZ with cranes, 49 intermediate frames, 50 equal
// frame spacings over LONGITUD, slope 10 %, text height 250.
inline void estadoZentarikoMayor(EstadoPrograma& estado, double longitud, double luz) {
    auto& c = estado.comun;
    auto& z = estado.zentariko;
    c.numNaves = 10;
    c.alturaTexto = 250;
    z.pendientePorcentaje = 10;
    z.longitudMaxima = longitud;
    z.numPorticosIntermedios = 49;
    for (int i = 0; i < 10; ++i) {
        c.lucesNave[i] = luz;
        c.puenteGruaNave[i] = "Si";
    }
    for (int k = 1; k <= 50; ++k) z.distPorticos[k] = longitud / 50;
}
