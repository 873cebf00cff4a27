// The program: the drawing window with its drawing (or the DXF named on the
// command line) and the start menu.
#include <QApplication>

#include "app/programa.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("BREXO");
    // The start menu and the dialogs come and go; the program ends through
    // the drawing window or the start menu's "SALIR".
    QApplication::setQuitOnLastWindowClosed(false);

    programa::Opciones opciones;
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) opciones.dxf = args[1];
    auto programa = programa::iniciar(opciones);
    const int rc = QApplication::exec();
    programa.reset();
    return rc;
}
