#include "cad/osmode.h"

#include <utility>

GuardaOsmode::GuardaOsmode(std::shared_ptr<acad::Document> documento) : documento_(std::move(documento)) {
    if (!documento_) return;
    try {
        valor_ = documento_->GetVariable("OSMODE");
    } catch (const acad::Error&) {
        // Nothing read, nothing to put back.
    }
}

GuardaOsmode::~GuardaOsmode() {
    if (!documento_ || !valor_) return;
    try {
        documento_->SetVariable("OSMODE", *valor_);
    } catch (...) {
        // A guard runs while an error may be on its way out: it never adds one.
    }
}
