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
