/*
 * Runs event handlers so that nothing they throw escapes, and counts how deeply handlers are
 * nested. runHandler raises g_running for the length of a call and shows any exception's errorText
 * with an OK button. When the outermost handler returns, it asks the registry for a purge, which
 * does nothing while any handler still runs.
 */
#include "platform/forms/events.h"

#include <cstdio>

#include "platform/acad/types.h"
#include "platform/forms/forms.h"
#include "platform/forms/messages.h"

namespace forms {

static int g_running = 0;

int runningHandlers() { return g_running; }

QString errorText(std::exception_ptr error) {
    try {
        // A null pointer rethrows nothing and gives an empty string.
        if (error) std::rethrow_exception(error);
    } catch (const acad::Error& e) {
        return QString::fromUtf8("Error en tiempo de ejecucion:\n%1").arg(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        return QString::fromUtf8("Error en tiempo de ejecucion:\n%1").arg(QString::fromUtf8(e.what()));
    } catch (...) {
        return QString::fromUtf8("Error en tiempo de ejecucion");
    }
    return {};
}

bool runHandler(const std::function<void()>& f) {
    struct Depth {
        Depth() { ++g_running; }
        ~Depth() {
            // Only the outermost handler's exit schedules the purge.
            if (--g_running == 0) Registry::instance().schedulePurge();
        }
    } depth;
    try {
        f();
        return true;
    } catch (...) {
        const QString text = errorText(std::current_exception());
        try {
            mostrarMensaje(text, Buttons::Ok);
        } catch (...) {
            // The message service itself failed: never let it out of the handler.
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        }
        return false;
    }
}

}  // namespace forms
