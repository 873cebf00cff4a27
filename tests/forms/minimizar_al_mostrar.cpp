// A dialog shown and minimised at once, as a generator's main dialog comes
// back after a run, on the real window system (run by minimizar_real.py under
// a window manager): exits 0 when the dialog is minimised once the window
// manager has taken it in, 1 when it came back normal.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "platform/forms/forms.h"

namespace {

class Dialogo : public forms::Form {
public:
    Dialogo() : forms::Form("Dialogo") { SizeTwips(4500, 3000); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Dialogo d;
    d.Show();
    d.WindowState(forms::WindowState::Minimized);
    // Time enough for the window manager to map the window and report its state.
    QTimer::singleShot(1200, [&] {
        const bool minimizado = d.WindowState() == forms::WindowState::Minimized;
        std::printf("%s\n", minimizado ? "minimised" : "came back normal");
        QCoreApplication::exit(minimizado ? 0 : 1);
    });
    return QApplication::exec();
}
