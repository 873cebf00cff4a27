#include "platform/forms/program.h"

#include <QCoreApplication>

#include "platform/forms/wait.h"

namespace forms {

static ExitHandler& handler() {
    static ExitHandler h;
    return h;
}

bool terminarPrograma() {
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

}  // namespace forms
