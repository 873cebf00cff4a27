// The whole facade section, from the entry call (point pick included) to the
// saved drawing, for each gable case with a false terrace and an overhang,
// at the dialog's defaults and at its largest values (column 32767, bench
// beam 143872 so the gable is 32767). Reports the entities as a counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/write_floor.h"
#include "comun.h"
#include "estado/EstadoPrograma.h"
#include "facade/seccion.h"
#include "kit/mensajes.h"
#include "platform/acad/acad.h"

namespace {

class PuntoFijo : public acad::PickService {
public:
    std::optional<acad::PickedEntity> PickEntity(acad::Document&, const std::string&) override { return {}; }
    std::optional<acad::Point> PickPoint(acad::Document&, const std::string&) override {
        return acad::Point{10000, 5000, 0};
    }
};

void BM_SeccionFachada(benchmark::State& state) {
    const bool grande = state.range(1) != 0;
    EstadoFachada f;
    f.nombrePerfil = "HEB";
    f.tamanoPerfil = 300;
    f.indicePerfil = 10;
    f.alturaPilar = grande ? 32767 : 7000;
    f.alturaMuro = 2000;
    f.espesorMuro = 200;
    f.distanciaMuro = 200;
    f.alturaPinon = grande ? 32767 : 2263;
    f.vueloPinon = 300;
    f.tipoChapa = 0;
    f.casoPinon = static_cast<int16_t>(state.range(0));
    f.falsaTerraza = "Si";
    const auto ruta = rutaGuardadoBench("bench_fachada");
    ServicioMensajesTemporal silencio{
        [](const std::string&, BotonesMensaje) { return RespuestaMensaje::Aceptar; }};
    PuntoFijo punto;
    int entidades = 0;
    benchfloor::EntryToSaved tiempos;
    std::vector<double> soloGuardar;
    for (auto _ : state) {
        std::filesystem::remove(ruta);  // a new file, as the floor writes one
        auto estado = std::make_unique<EstadoPrograma>();
        estado->fachada = f;
        auto app = std::make_shared<acad::Application>();
        auto doc = std::make_shared<acad::Document>();
        app->ActiveDocument(doc);
        app->SetPickService(&punto);
        acad::registry::Register("Autocad.Application", app);
        tiempos.start();
        if (dibujarSeccionFachada(*estado) != ResultadoFachada::Dibujada) state.SkipWithError("not drawn");
        const auto guardar = std::chrono::steady_clock::now();
        doc->SaveAs(ruta.string());
        tiempos.stop();
        soloGuardar.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - guardar).count());
        entidades = doc->ModelSpace().Count();
        acad::registry::Clear();
        app->SetPickService(nullptr);
    }
    tiempos.report(state, ruta.string());
    state.counters["guardar_ms"] = benchfloor::median(soloGuardar) * 1e3;
    std::filesystem::remove(ruta);
    state.counters["entidades"] = entidades;
}

// Gable case; 0 the dialog's defaults, 1 its largest heights.
BENCHMARK(BM_SeccionFachada)->ArgsProduct({{1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
