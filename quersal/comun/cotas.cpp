/*
 * Draws the dimension chains and axis lines that the QUERSAL plans share, on top of the cota and
 * linea helpers, so every dimension lands on layer "cotas" and every axis on "ejes".
 */
#include "quersal/comun/cotas.h"

#include <array>

#include "quersal/comun/dibujo.h"

using quersal_dibujo::cota;
using quersal_dibujo::linea;

void acotarSemimodulosQuersal(acad::ModelSpace& ms, const EstadoQuersal& quersal, int16_t numModulos,
                              int16_t orientacion, double xInicio, double yLinea, double yCota) {
    // x moves on by each half-module's length, so the dimensions chain end to end. For example,
    // with S = 3000, C = 2000 and orientacion 0, module 1 covers xInicio..+3000 and +3000..+5000,
    // and module 2 starts at +5000.
    double x = xInicio;
    for (int j = 1; j <= numModulos; ++j) {
        // The half-module arrays are read from index 1, so numModulos must stay within their last
        // index.
        const double S = quersal.semimodulosLucernario[j], C = quersal.semimodulosCiegos[j];
        for (double largo : orientacion == 0 ? std::array<double, 2>{S, C} : std::array<double, 2>{C, S}) {
            cota(ms, {x, yLinea, 0}, {x + largo, yLinea, 0}, {(x + x + largo) / 2, yCota, 0});
            x = x + largo;
        }
    }
}

void ejeQuersal(acad::ModelSpace& ms, double alturaTexto, double x1, double y1, double x2, double y2) {
    auto l = linea(ms, x1, y1, x2, y2);
    // The linetype scale falls as the text height grows: alturaTexto 250 gives a scale of 2.
    l->LinetypeScale(500 / alturaTexto);
    l->Layer("ejes");
}

void acotarSeccionNaveQuersal(acad::ModelSpace& ms, double xt, double alturaNave, double yNear, double yFar,
                              double alturaTexto, bool primera, bool ultima) {
    // The height runs along +X, so the floor lies at xt + alturaNave.
    const double a = alturaTexto, xSuelo = xt + alturaNave;
    cota(ms, {xSuelo, yNear, 0}, {xSuelo, yFar, 0}, {xSuelo + 6 * a, (yNear + yFar) / 2, 0});
    // The column-height dimensions run along X from the floor to the top. The far one's text sits
    // toward +Y and the near one's toward −Y, which keeps both outside the section.
    if (ultima) cota(ms, {xSuelo, yFar, 0}, {xt, yFar, 0}, {(xSuelo + xt) / 2, yFar + 6 * a, 0});
    if (primera) cota(ms, {xSuelo, yNear, 0}, {xt, yNear, 0}, {(xSuelo + xt) / 2, yNear - 6 * a, 0});
}
