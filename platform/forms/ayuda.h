// The "AYUDA" buttons: a help document of the program's folder opened with
// the desktop's handler, or a message naming it when it is not there.
#pragma once

#include <QString>

namespace forms {

void abrirAyuda(const QString& documento);

}  // namespace forms
