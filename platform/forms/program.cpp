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
    QCoreApplication::quit();
    return true;
}

ExitHandler setExitHandler(ExitHandler h) {
    ExitHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

}  // namespace forms
