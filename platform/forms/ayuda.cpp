/*
 * Opens a help document from the program folder through the shell, or shows a message naming the
 * document when it is not there.
 */
#include "platform/forms/ayuda.h"

#include <QFileInfo>

#include "platform/forms/messages.h"
#include "platform/shell/shell.h"

namespace forms {

void abrirAyuda(const QString& documento) {
    if (!QFileInfo::exists(shell::programFolder() + "/" + documento)) {
        mostrarMensaje("No se encuentra el documento de ayuda " + documento + " en la carpeta del programa");
        return;
    }
    shell::abrirDocumento(documento);
}

}  // namespace forms
