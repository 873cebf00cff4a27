// A drawing's normalised summary, kept as a golden file per whole run, so a
// run whose drawing changes is caught and not only one that breaks the file.
// Per layer and entity kind: the count, the extents in whole millimetres,
// for dimensions the smallest, largest and summed measurement, for texts
// their strings. Entities in a different order give the same summary.
//
// Golden files: tests/scenarios/resumenes/NAME.txt, compared by the scenario
// step `expect-summary resumenes/NAME.txt` against the drawing just saved.
// Running the scenario with BREXO_ACTUALIZAR_RESUMENES=1 writes the file
// instead (check the difference before committing it).
#pragma once

#include <string>

#include "platform/acad/acad.h"

namespace soporte {

std::string resumirDibujo(const acad::Document& doc);

// The drawing saved at PATH, read back and summarised (the host's reader).
std::string resumirArchivo(const std::string& path);

// Compares SUMMARY with the golden file GOLDEN (or writes it when
// BREXO_ACTUALIZAR_RESUMENES is set). Returns "" when they agree, else the
// first differing line of each.
std::string compararConResumen(const std::string& summary, const std::string& golden);

}  // namespace soporte
