// Ending the program. The start menu's "SALIR" and its close box call
// terminarPrograma(); the program installs the handler that does it (the
// drawing window asks about unsaved changes first), tests install their own.
// Whatever else ends the program (the drawing window's close) asks first
// while dialogoAbierto().
#pragma once

#include <functional>

namespace forms {

// Ends the program through the installed handler; returns false when the
// end was refused (the user cancelled the question about unsaved changes).
// Without a handler it cancels every wait and ends every event loop.
bool terminarPrograma();

// Installs HANDLER (returns whether the program ends); an empty one restores
// the default. Returns the previous handler.
using ExitHandler = std::function<bool()>;
ExitHandler setExitHandler(ExitHandler handler);

// Whether a dialog other than the start menu is open: shown (minimised
// too), or hidden while a dialog chain waits for its sub-dialogs. Such a
// dialog holds what the user typed, which the program's end throws away.
bool dialogoAbierto();

}  // namespace forms
