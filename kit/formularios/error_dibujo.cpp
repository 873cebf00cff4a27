#include "kit/formularios/error_dibujo.h"

#include <cstdio>
#include <new>

#include "platform/forms/messages.h"

QString textoErrorDibujo(std::exception_ptr error) {
    QString motivo;
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        motivo = QString::fromUtf8("no hay memoria suficiente para terminar el dibujo");
    } catch (const std::exception& e) {
        // ErrorGenerador and the host's errors carry their reason in Spanish.
        motivo = QString::fromUtf8(e.what());
    } catch (...) {
        motivo = QString::fromUtf8("error desconocido");
    }
    return QString::fromUtf8(kPrefijoErrorDibujo) + motivo;
}

void mostrarErrorDibujo(std::exception_ptr error) {
    const QString texto = textoErrorDibujo(error);
    try {
        forms::mostrarMensaje(texto);
    } catch (...) {
        // Even the message failed (memory): say it where it can still be read.
        std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    }
}

bool ejecutarDibujo(const std::function<void()>& dibujar) {
    try {
        dibujar();
        return true;
    } catch (...) {
        mostrarErrorDibujo(std::current_exception());
        return false;
    }
}
