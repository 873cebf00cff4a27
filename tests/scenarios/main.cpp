// brexo-scenario FILE.scn [--out DIR] [--no-audit]
//
// Plays a scenario against the real program, offscreen (or on the display
// QT_QPA_PLATFORM names, e.g. xcb under a window manager), and exits 0 when
// every step passed, else 1 with the failing line and why. The program
// starts as main starts it: the drawing host with an empty drawing, the
// drawing window, the forms, and the start menu INICIO shown.
//
// One step a line; blank lines and lines starting with "#" are skipped; a
// word with blanks goes in double quotes, where "\n" is a line break.
//
//   open PATH.dxf                 open a drawing, as from the window's menu
//   click FORM CONTROL            click a button, label or link
//   type FORM CONTROL TEXT        replace the text of a text box
//   select FORM CONTROL ITEM      select the list or combo item with that text
//   tick FORM CONTROL on|off      set a check box or option button
//   close FORM                    the user closes FORM from its title bar
//   close-window FORM             the window system closes FORM (Alt+F4,
//                                 window menu), with or without a close box
//   answer BUTTON [TEXT]          queue the answer (OK, Yes, No, Cancel) to the
//                                 next message box; with TEXT, the box must
//                                 show exactly that text (lines joined by \n)
//   pick-at X Y                   queue the next entity pick: the entity the
//                                 user clicks at drawing point X, Y
//   pick-point X Y                queue the next point pick
//   pick-cancel                   queue a cancelled pick (Esc)
//   expect-visible FORM           (a minimised form is visible too)
//   expect-hidden FORM
//   expect-unloaded FORM
//   expect-minimized FORM
//   expect-normal FORM            shown and not minimised
//   restore FORM                  the user restores FORM from the window
//                                 manager (offscreen: the platform says so)
//   expect-no-control-box FORM    no window menu, minimise, maximise or close
//                                 (under a window manager: none allowed)
//   expect-text FORM CONTROL TEXT a control's text or caption now
//   expect-caption FORM TEXT      the form's caption now
//   expect-entities N             model space holds N entities
//   expect-no-pending             every queued answer and pick was used
//   save PATH.dxf                 save the drawing (then audit it)
//   snapshot PATH.png             the drawing, zoomed to everything, as an image
//   screenshot PATH.png           the whole screen, as the user sees it
//   expect-summary PATH.txt       the drawing last saved, read back, has the
//                                 golden summary in PATH (tests/support/
//                                 resumen.h; BREXO_ACTUALIZAR_RESUMENES=1
//                                 writes PATH instead)
//   screen WIDTHxHEIGHT           the screen is that size; as the first step
//                                 offscreen, the run's screen is made so
//   expect-reachable FORM CONTROL scrolled into view, the whole control lies
//                                 in sight inside the form, and the form's
//                                 window on the screen's available area
//   close-drawing                 the user closes the drawing window
//   expect-saved / expect-unsaved whether the drawing has unsaved changes
//   move FORM X Y                 the user moves FORM (inside its frame) to X, Y
//   note-place FORM               remembers where FORM stands now
//   expect-place FORM [X Y]       FORM stands at X, Y, or where noted
//
// open reads paths relative to the scenario file; save and snapshot write
// relative to --out DIR (default: the scenario file's folder). A saved
// drawing is audited with the strict audit script unless --no-audit.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>

#include "tests/scenarios/driver.h"

#ifndef BREXO_AUDIT_SCRIPT
#define BREXO_AUDIT_SCRIPT ""
#endif

namespace {

void uso() { std::fprintf(stderr, "usage: brexo-scenario FILE.scn [--out DIR] [--no-audit]\n"); }

}  // namespace

int main(int argc, char** argv) {
    // The scenario is read before the application starts: its first step
    // may name the screen the offscreen platform is to make.
    escenario::Ajustes ajustes;
    ajustes.auditor = QString::fromUtf8(BREXO_AUDIT_SCRIPT);
    QString fichero;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "--out" && i + 1 < argc)
            ajustes.carpetaSalida = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--no-audit")
            ajustes.auditor.clear();
        else if (fichero.isEmpty())
            fichero = a;
        else {
            uso();
            return 1;
        }
    }
    if (fichero.isEmpty()) {
        uso();
        return 1;
    }
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(fichero));
        return 1;
    }
    std::vector<escenario::Paso> pasos;
    std::optional<QSize> pantalla;
    try {
        pasos = escenario::leer(QString::fromUtf8(f.readAll()));
        pantalla = escenario::pantallaPedida(pasos);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(fichero), e.what());
        return 1;
    }
    ajustes.carpetaEscenario = QFileInfo(fichero).absolutePath();
    if (!ajustes.carpetaSalida.isEmpty()) ajustes.carpetaSalida = QDir(ajustes.carpetaSalida).absolutePath();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Offscreen, the screen the scenario names; a real display is what it is
    // (the screen step checks it).
    QTemporaryFile configuracion(QDir::tempPath() + "/brexo-pantalla-XXXXXX.json");
    if (pantalla && qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        if (!configuracion.open() || configuracion.write(escenario::configuracionPantalla(*pantalla)) < 0 ||
            !configuracion.flush()) {
            std::fprintf(stderr, "%s: the screen's configuration cannot be written\n", qPrintable(fichero));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configuracion.fileName()));
    }
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("BREXO");
    QApplication::setQuitOnLastWindowClosed(false);

    const escenario::Resultado r = escenario::ejecutar(pasos, ajustes);
    if (!r.ok) {
        std::fprintf(stderr, "%s:%s\n", qPrintable(fichero), qPrintable(r.mensaje));
        return 1;
    }
    std::printf("%s: %d steps passed\n", qPrintable(QFileInfo(fichero).fileName()),
                static_cast<int>(pasos.size()));
    return 0;
}
