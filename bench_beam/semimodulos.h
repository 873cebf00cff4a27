// The two half-modules of a bench beam, the ridge end plate, the false
// ceilings and the module's ridge post. The stand-alone drawing and the
// module drawer share the chord construction; each has its own entry point
// because the calls that follow the chords differ.
#pragma once

#include <string>

#include "bench_beam/contexto.h"

// Skylight half-module of the stand-alone drawing: chords at 55 and 7
// degrees, valley, corner and ridge plates; with no turn in plan its purlins,
// sheets and (FALSOTECHO "Sí") false ceiling; its dimensions and labels.
// The profile values come from ctx.pendientes.perfil.
void dibujarSemimoduloLucernario(const ContextoVigaBanco& ctx, double semimoduloLucernario, double giroViga,
                                 double alturaTextoBanco, const std::string& tipoCubierta,
                                 const std::string& tipoLucernario, const std::string& nombrePerfil,
                                 const std::string& falsoTecho);

// Blind half-module of the stand-alone drawing: the chord from the ridge to
// the valley at xFinModulo and the end plate there; with no turn its purlins,
// sheets and false ceiling; its dimensions and label.
void dibujarSemimoduloCiego(const ContextoVigaBanco& ctx, double semimoduloLucernario, double semimoduloCiego,
                            double giroViga, double alturaTextoBanco, const std::string& tipoCubierta,
                            const std::string& nombrePerfil, const std::string& falsoTecho);

// The ridge end plates drawn for a blind half alone: four vertical lines at
// W3 − e − 5, W3 − 5, W3 + 5, W3 + e + 5 (e the ridge plate's thickness) and
// the top and bottom edges, on the current layer.
void dibujarPlacaCumbrera(const ContextoVigaBanco& ctx, double semimoduloLucernario);

// The false ceilings. ESCALA is the dashed line's linetype scale (the
// stand-alone drawing passes its text height / 10), ALTURATEXTO the posts'
// label height (unused by the module drawer).
void dibujarFalsoTechoLucernario(const ContextoVigaBanco& ctx, double alturaTexto, double escala,
                                 double semimoduloLucernario);
void dibujarFalsoTechoCiego(const ContextoVigaBanco& ctx, double alturaTexto, double escala,
                            double semimoduloLucernario, double semimoduloCiego);

// The module drawer's halves: the same chords, then the module's purlins,
// sheets and false ceiling; the skylight half ends with the ridge post. No
// dimensions, texts or layers, except that the blind half makes "0" current
// before its false ceiling.
void dibujarSemimoduloLucernarioSimple(const ContextoVigaBanco& ctx, double semimoduloLucernario,
                                       double escalaFalsoTecho, bool soloLucernario);
void dibujarSemimoduloCiegoSimple(const ContextoVigaBanco& ctx, double semimoduloLucernario,
                                  double semimoduloCiego, double escalaFalsoTecho);
// The ridge plate and ridge post of a module without a skylight half.
void dibujarPlacaCumbreraSimple(const ContextoVigaBanco& ctx, double semimoduloLucernario);
