#include "platform/forms/wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include "platform/forms/forms.h"

namespace forms {

static unsigned long g_generation = 0;
static int g_active = 0;

int activeWaits() { return g_active; }

void cancelWaits() {
    ++g_generation;
    if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

WaitResult waitUntilVisible(const QString& name) {
    const unsigned long generation = g_generation;
    struct Active {
        Active() { ++g_active; }
        ~Active() { --g_active; }
    } active;
    for (;;) {
        if (Form* f = Registry::instance().loaded(name); f && f->isVisible()) return WaitResult::Visible;
        if (generation != g_generation || QCoreApplication::closingDown()) return WaitResult::Cancelled;
        // Sleeps until an event arrives; a handler that shows the form runs
        // inside this call, and we look again when it returns.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
}

}  // namespace forms
