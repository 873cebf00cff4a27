/*
 * Wraps the form message box as a message service. A yes/no request maps Yes to Si and any other
 * answer to No; anything else shows an OK box and answers Aceptar.
 */
#include "kit/formularios/avisos.h"

#include "platform/forms/messages.h"

ServicioMensajes servicioMensajesEnCajas() {
    return [](const std::string& texto, BotonesMensaje botones) {
        if (botones == BotonesMensaje::SiNo)
            return forms::mostrarMensaje(texto, forms::Buttons::YesNo) == forms::Answer::Yes
                       ? RespuestaMensaje::Si
                       : RespuestaMensaje::No;
        forms::mostrarMensaje(texto, forms::Buttons::Ok);
        return RespuestaMensaje::Aceptar;
    };
}
