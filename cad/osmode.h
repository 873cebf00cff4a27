// The object-snap mode of a run: the QUERSAL and bench-beam set-ups turn
// OSMODE off and the run writes it back at its end. A run that fails after
// its set-up must put it back too, so each such run holds one guard for its
// whole length:
//
//   GuardaOsmode osmode(estado.comun.acadDoc2);   // before the set-up
//   prepararDibujoQuersal(estado, h, estado.comun.osmodeGuardado);
//   ...                                           // draw; may throw
//
// The guard reads OSMODE when made and writes that value back when it goes,
// however the run ends. It never throws; without a document it does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/acad/acad.h"

class GuardaOsmode {
public:
    explicit GuardaOsmode(std::shared_ptr<acad::Document> documento);
    ~GuardaOsmode();
    GuardaOsmode(const GuardaOsmode&) = delete;
    GuardaOsmode& operator=(const GuardaOsmode&) = delete;

private:
    std::shared_ptr<acad::Document> documento_;
    std::optional<acad::Variant> valor_;
};
