/*
 * Draws column outlines in plan through rectangulo and contorno, putting each on layer "pilares".
 * The three shapes differ only in their extent around (x, yLinea).
 */
#include "quersal/comun/pilares_planta.h"

#include "quersal/comun/dibujo.h"

using quersal_dibujo::contorno;
using quersal_dibujo::rectangulo;

void pilarJuntaQuersal(acad::ModelSpace& ms, double x, double yLinea, double t) {
    // ±100 gives the 200 width, and ±t/2 about yLinea gives the depth t.
    rectangulo(ms, x - 100, x + 100, yLinea - t / 2, yLinea + t / 2)->Layer("pilares");
}

void posteQuersal(acad::ModelSpace& ms, double x, double yLinea, double t) {
    rectangulo(ms, x - 60, x + 60, yLinea - t / 2, yLinea + t / 2)->Layer("pilares");
}

void contornoSolapeQuersal(acad::ModelSpace& ms, double x, double yLinea, double t) {
    // y0 is the column band's lower edge, and the outline spans y0 + 150 to y0 + 350.
    const double y0 = yLinea - t / 2;
    contorno(ms, {{{x - t / 2, y0 + 350, 0},
                   {x + t / 2, y0 + 350, 0},
                   {x + t / 2, y0 + 150, 0},
                   {x - t / 2, y0 + 150, 0}}})
        ->Layer("pilares");
}
