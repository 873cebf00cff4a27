// A plain start menu, used until the real one is registered.
#pragma once

#include "platform/forms/forms.h"

namespace programa {

class InicioProvisional : public forms::Form {
public:
    InicioProvisional();

protected:
    bool onQueryUnload(forms::CloseReason reason) override;
};

}  // namespace programa
