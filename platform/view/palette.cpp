/*
 * Builds the 256-entry colour table once, on the first aciColor() call, and maps an index to it;
 * anything outside 1..255 gives white, so table entry 0 is never returned.
 */
#include "platform/view/palette.h"

#include <array>

namespace view {

static std::array<QColor, 256> buildTable() {
    std::array<QColor, 256> t;
    const QColor basic[] = {QColor(0, 0, 0),      QColor(255, 0, 0),     QColor(255, 255, 0),
                            QColor(0, 255, 0),    QColor(0, 255, 255),   QColor(0, 0, 255),
                            QColor(255, 0, 255),  QColor(255, 255, 255), QColor(128, 128, 128),
                            QColor(192, 192, 192)};
    for (int i = 0; i < 10; ++i) t[i] = basic[i];
    // 10..249: 24 hues 15 degrees apart; five brightness steps, each in full
    // and in half saturation.
    const int values[] = {255, 165, 127, 76, 38};
    for (int i = 10; i < 250; ++i) {
        // Ten entries per hue; for example, i = 37 gives hue (27 / 10) * 15 = 30 degrees, sub 7,
        // brightness 76/255 and half saturation.
        const int hue = ((i - 10) / 10) * 15;
        const int sub = i % 10;
        const double v = values[sub / 2] / 255.0;
        const double s = (sub % 2) ? 0.5 : 1.0;
        t[i] = QColor::fromHsvF(hue / 360.0, s, v);
    }
    const int greys[] = {51, 80, 105, 130, 190, 255};
    // The last six indices are greys from dark to white.
    for (int i = 250; i < 256; ++i) t[i] = QColor(greys[i - 250], greys[i - 250], greys[i - 250]);
    return t;
}

QColor aciColor(int index) {
    static const std::array<QColor, 256> table = buildTable();
    if (index < 1 || index > 255) return QColor(255, 255, 255);
    return table[index];
}

QColor backgroundColor() { return QColor(33, 40, 48); }

}  // namespace view
