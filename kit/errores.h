// The error the system's own code raises when a generator cannot do what it
// was asked: its text is the reason, in Spanish, as the user reads it. The
// dialogs show it through one routine (kit/formularios/error_dibujo.h).
#pragma once

#include <stdexcept>
#include <string>

class ErrorGenerador : public std::runtime_error {
public:
    explicit ErrorGenerador(const std::string& motivo) : std::runtime_error(motivo) {}
};
