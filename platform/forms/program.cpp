/*
 * terminarPrograma lets an installed handler decide the program's end, else cancels waits and
 * exits the event loop. dialogoAbierto reports any active wait, or any visible, still-loaded form
 * other than the start menu.
 */
#include "platform/forms/program.h"

#include <QApplication>

#include "platform/forms/cadena.h"
#include "platform/forms/forms.h"
#include "platform/forms/wait.h"

namespace forms {

static ExitHandler& handler() {
    static ExitHandler h;
    return h;
}

bool terminarPrograma() {
    // With a handler installed, the handler alone decides, and no wait is cancelled here.
    if (const ExitHandler& h = handler()) return h();
    cancelWaits();
    // Not quit(): windows refusing their close would keep the program alive.
    QCoreApplication::exit(0);
    return true;
}

ExitHandler setExitHandler(ExitHandler h) {
    ExitHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

bool dialogoAbierto() {
    if (activeWaits() > 0) return true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Form* f = qobject_cast<const Form*>(w);
        // Unloaded instances awaiting destruction do not count, nor does the start menu by name.
        if (f && f->isVisible() && !f->Unloaded() && f->objectName() != QLatin1String(kFormularioInicio))
            return true;
    }
    return false;
}

}  // namespace forms
