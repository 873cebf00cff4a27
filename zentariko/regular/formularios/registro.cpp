/*
 * Registers a factory for each of the four regular-plan dialogs under the name the other dialogs
 * look them up by. Each is built on demand with the same program state, which every factory
 * captures by reference and so must outlive them.
 */
#include "zentariko/regular/formularios/registro.h"

#include <memory>

#include "platform/forms/forms.h"
#include "zentariko/regular/formularios/Przentariko.h"
#include "zentariko/regular/formularios/Przentariko3.h"
#include "zentariko/regular/formularios/Przentariko4.h"
#include "zentariko/regular/formularios/przentariko2.h"

void registrarFormulariosZentarikoRegular(EstadoPrograma& estado) {
    auto& r = forms::registry();
    r.registrar("Przentariko", [&estado] { return std::make_unique<Przentariko>(estado); });
    r.registrar("przentariko2", [&estado] { return std::make_unique<przentariko2>(estado); });
    r.registrar("Przentariko4", [&estado] { return std::make_unique<Przentariko4>(estado); });
    r.registrar("Przentariko3", [&estado] { return std::make_unique<Przentariko3>(estado); });
}
