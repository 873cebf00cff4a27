// Event handlers of the forms. A handler that throws never ends the program:
// whatever escapes it (acad::Error, std::exception, anything else) is shown
// in a Spanish message box and the event ends there.
//
//   forms::onClick(button, this, [this] { ... });
//   forms::on(list, &QListWidget::currentRowChanged, this, [this](int row) { ... });
//
// Handlers run through runHandler(), which also counts running handlers so
// that a form unloaded inside its own handler is destroyed only afterwards.
#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

#include "platform/forms/controls.h"

namespace forms {

// Runs F, catching and showing anything it throws. Returns false when F threw.
bool runHandler(const std::function<void()>& f);

// The message shown for an escaped error.
QString errorText(std::exception_ptr error);

// Number of handlers running now (nested through wait loops included).
int runningHandlers();

// Connects SIGNAL of SENDER to F (any arguments of the signal are passed
// on to F when it takes them), run through runHandler. CONTEXT ends the
// connection when destroyed.
template <class Sender, class Signal, class F>
QMetaObject::Connection on(Sender* sender, Signal signal, QObject* context, F f) {
    return QObject::connect(sender, signal, context, [f](auto&&... args) mutable {
        runHandler([&] {
            if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                f(std::forward<decltype(args)>(args)...);
            else
                f();
        });
    });
}

// Click of a button, check box or option button.
template <class F>
QMetaObject::Connection onClick(QAbstractButton* button, QObject* context, F f) {
    return QObject::connect(button, &QAbstractButton::clicked, context, [f]() mutable { runHandler(f); });
}
// Click of a label, link label or picture.
template <class F>
QMetaObject::Connection onClick(Label* label, QObject* context, F f) {
    return QObject::connect(label, &Label::clicked, context, [f]() mutable { runHandler(f); });
}

}  // namespace forms
