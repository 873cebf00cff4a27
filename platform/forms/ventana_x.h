#pragma once
// What a form asks of an X11 window manager beyond Qt's window flags.
// Uses libxcb (through Qt's native interface); a no-op on other platforms.

class QWidget;

namespace forms {

// A form without a control box: no window menu, no minimise, maximise or
// close. Qt cannot say "move only" in the window's Motif hints (with no
// button asked it writes no function list, which managers read as "all"), so
// the hints are written here, after Qt's, on the created window before it is
// mapped. Managers that honour the hints then draw the title alone; some
// (openbox) keep minimise and close whatever a window asks.
void pedirSinCajaDeControl(QWidget& ventana);

}  // namespace forms
