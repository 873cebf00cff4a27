// Cross-section of one lipped C purlin, drawn as a single open polyline.
#pragma once

#include <memory>

#include "estado/EstadoPrograma.h"
#include "estado/tipos.h"
#include "platform/acad/acad.h"

// Draws the section of a purlin of depth CANTO (200, 225, 250 or 300 mm) with
// the outer corner of web and flange on the side of larger x at PUNTO: web
// along y0 towards smaller x, flanges of 70 mm, lips of 19 mm turned inward,
// corners of radius 5 mm. The polyline lies on "correas" in the model space
// of estado.comun.acadDoc and is returned. Any other depth shows
// "el valor introducido no es correcto", draws nothing and returns null.
std::shared_ptr<acad::Polyline> dibujarSeccionCorrea(EstadoPrograma& estado, double canto,
                                                     const Punto& punto);
