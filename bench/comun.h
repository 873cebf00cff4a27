// What every benchmark repeats around the run it measures: a fresh program
// state on an empty drawing, a temporary file of its own to save to, and the
// entity and peak-memory counters reported at the end.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
    std::vector<double> encima, soloGuardar;
    for (auto _ : state) {
        // Saved as a new file, as the floor writes one.
        std::filesystem::remove(ruta);
        DibujoBench d;
        dibujar(d, tiempos);
        auto guardado = std::chrono::steady_clock::now();
        d.doc->SaveAs(ruta.string());
        tiempos.stop();
        soloGuardar.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - guardado).count());
        entidades = d.doc->ModelSpace().Count();
        // Saved again over the file it has just written: on the disk before
        // it replaces it.
        auto t0 = std::chrono::steady_clock::now();
        d.doc->SaveAs(ruta.string());
        encima.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        despues(d);
    }
    tiempos.report(state, ruta.string());
    state.counters["guardar_ms"] = benchfloor::median(soloGuardar) * 1e3;
    state.counters["guardar_encima_ms"] = benchfloor::median(encima) * 1e3;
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
