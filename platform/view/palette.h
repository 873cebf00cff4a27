// The CAD colour index (1..255) as RGB, for a dark background.
#pragma once

#include <QColor>

namespace view {

// Colour of INDEX 1..255; 7 is white (on the dark background); anything
// outside 1..255 gives white.
QColor aciColor(int index);
// The window's background.
QColor backgroundColor();

}  // namespace view
