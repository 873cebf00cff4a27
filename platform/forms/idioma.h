// The language of Qt's own texts (standard buttons, file dialogs): Spanish,
// like every text of the program.
#pragma once

namespace forms {

// Installs Qt's Spanish translations (qtbase_es, from Qt's translations
// folder) once for the application. False when they are not installed: Qt's
// own texts then stay in English and nothing else changes.
bool instalarTraduccionesQt();

}  // namespace forms
