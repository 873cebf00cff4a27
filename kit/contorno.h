// The outline of the irregular plans: the pick that both irregular main
// dialogs run, and the clipping of a construction line by the outline.
#pragma once

#include <vector>

#include "estado/EstadoPrograma.h"
#include "estado/tipos.h"
#include "platform/acad/acad.h"

inline constexpr const char* kPromptContorno = "Seleccionar una polilinea";
inline constexpr const char* kMensajeNoEsPolilinea = "No se ha seleccionado una polilinea";

enum class SeleccionContorno {
    Hecha,          // the outline variables hold the new outline
    Cancelada,      // the user pressed Esc: no message shown
    NoEsPolilinea,  // kMensajeNoEsPolilinea was shown
};

// The outline pick. Asks the user for one entity in estado.comun.acadDoc
// with kPromptContorno. A lightweight polyline ("AcDbPolyline", x,y pairs) or
// an old-style 2D polyline ("AcDb2dPolyline", x,y,z triples) is set closed in
// the drawing, the drawing is regenerated, and estado.contorno receives the
// polyline, its vertices, extents and Y extent; then, with ANUNCIARANCHO,
// the message "la suma total de las luces debe ser igual a  " and the Y
// extent rounded half to even is shown (a caller that may still refuse the
// outline shows it itself once the outline is accepted). Anything else
// picked shows kMensajeNoEsPolilinea; a cancelled pick shows nothing; in both
// cases estado.contorno is untouched. Nothing is drawn. acad::Error passes
// when no drawing is attached.
SeleccionContorno seleccionarContorno(EstadoPrograma& estado, bool anunciarAncho = true);

// The text of the Y-extent message for ANCHO.
std::string mensajeAnchoContorno(double ancho);

// True when P lies strictly inside the closed outline (a polyline of either
// kind, arc segments included, whether or not its Closed flag is set): a
// winding-number test, so a point level with a vertex, or in line with an
// edge, is judged like any other. A point within 1e-6 mm of the outline is
// not inside. Nothing is drawn. acad::Error for another kind of entity.
bool puntoDentroDeContorno(const acad::EntityPtr& contorno, const Punto& p);

// One stretch of a construction line inside or on the outline, from its end
// nearer to p to its end nearer to q.
struct TramoContorno {
    Punto inicio, fin;
};

// Cut and pair: the stretches of the infinite line through p and q that lie
// inside the closed outline or on its boundary, ordered from p towards q
// (pass p and q in increasing X, or in increasing Y, to get the points sorted
// that way). The outline is the polyline's closed loop, arc segments (bulges)
// included, whether or not its Closed flag is set. Points closer than 1e-6 mm
// along the line are one point, so a line through a vertex gives no doubled
// point; a line that only touches the outline at a vertex or a tangent gives
// no stretch; a line through a notch's vertex gives one continuous stretch; a
// line along an edge gives that edge's two ends (or the longer stretch the
// edge belongs to). Any number of vertices and cuts. Nothing is drawn.
// OUTLINE must be a polyline of either kind (acad::Error otherwise); p equal
// to q gives no stretch.
std::vector<TramoContorno> cortarYEmparejar(const acad::EntityPtr& contorno, const Punto& p, const Punto& q);
