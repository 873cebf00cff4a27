/*
 * Routes every message box through one service: mostrarMensaje turns CR LF and CR into "\n", then
 * hands the text to the installed handler if there is one, or else shows a modal QMessageBox.
 * MessageHandlerScope swaps a function-static handler in and restores the previous one when it is
 * destroyed, so scopes nest last-in, first-out. ScriptedMessages is such a scope: it answers each
 * box from a queue and records every text shown and every mismatch.
 */
#include "platform/forms/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

namespace forms {

// A function-local static, built on first use; while it is empty, boxes are really shown.
static MessageHandler& currentHandler() {
    static MessageHandler h;
    return h;
}

QString normalizeLines(const QString& text) {
    QString t = text;
    // CR LF must be replaced before a lone CR, or "\r\n" would become "\n\n", a blank line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

static QMessageBox::StandardButton botonDe(Answer a) {
    switch (a) {
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Cancel:
            return QMessageBox::Cancel;
    }
    // Only reached for a value outside the enum; NoButton makes box.button() return null, so
    // callers skip it.
    return QMessageBox::NoButton;
}

static Answer showBox(const QString& text, Buttons buttons, const BoxStyle& style) {
    QMessageBox box;
    box.setWindowTitle(QApplication::applicationName());
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    // Question suits YesNo and YesNoCancel; Ok switches to Information, and a non-Auto style.icon
    // overrides either.
    QMessageBox::Icon icono = QMessageBox::Question;
    switch (buttons) {
        case Buttons::Ok:
            icono = QMessageBox::Information;
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Esc or the title bar's close then answers No instead of leaving the result
            // undefined.
            box.setEscapeButton(QMessageBox::No);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
    }
    switch (style.icon) {
        case Icon::Auto:
            break;
        case Icon::Information:
            icono = QMessageBox::Information;
            break;
        case Icon::Question:
            icono = QMessageBox::Question;
            break;
        case Icon::Warning:
            icono = QMessageBox::Warning;
            break;
    }
    box.setIcon(icono);
    // Labels apply by position: labels[0] to Yes, [1] to No, [2] to Cancel. On an Ok box there is
    // no Yes button, so labels change nothing, and labels past the third are ignored.
    const Answer order[] = {Answer::Yes, Answer::No, Answer::Cancel};
    for (int i = 0; i < style.labels.size() && i < 3; ++i)
        if (QAbstractButton* b = box.button(botonDe(order[i]))) b->setText(style.labels[i]);
    // A default the box does not offer is no default: the box's own stays.
    if (style.defaultAnswer)
        if (box.button(botonDe(*style.defaultAnswer))) box.setDefaultButton(botonDe(*style.defaultAnswer));
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        // An Ok box returns its Ok result here; anything else unexpected counts as Cancel.
        default:
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

Answer mostrarMensaje(const QString& text, Buttons buttons, BoxStyle style) {
    const QString t = normalizeLines(text);
    // A handler gets the normalised text and buttons but not the style.
    if (const MessageHandler& h = currentHandler()) return h(t, buttons);
    return showBox(t, buttons, style);
}

Answer mostrarMensaje(const std::string& text, Buttons buttons, BoxStyle style) {
    return mostrarMensaje(QString::fromStdString(text), buttons, style);
}

Answer mostrarMensaje(const char* text, Buttons buttons, BoxStyle style) {
    return mostrarMensaje(QString::fromUtf8(text), buttons, style);
}

QString answerName(Answer a) {
    switch (a) {
        case Answer::Ok:
            return "OK";
        case Answer::Yes:
            return "Yes";
        case Answer::No:
            return "No";
        case Answer::Cancel:
            return "Cancel";
    }
    return {};
}

std::optional<Answer> answerFromName(const QString& name) {
    for (Answer a : {Answer::Ok, Answer::Yes, Answer::No, Answer::Cancel})
        if (answerName(a).compare(name, Qt::CaseInsensitive) == 0) return a;
    return std::nullopt;
}

// The previous handler is moved out before the new one goes in; the destructor moves it back.
MessageHandlerScope::MessageHandlerScope(MessageHandler handler) : previous_(std::move(currentHandler())) {
    currentHandler() = std::move(handler);
}

MessageHandlerScope::~MessageHandlerScope() { currentHandler() = std::move(previous_); }

// The answer a failed scripted box gets: No, OK or Cancel, the last button of each set.
static Answer lastButton(Buttons b) {
    switch (b) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::YesNoCancel:
            return Answer::Cancel;
    }
    return Answer::Ok;
}

static bool fits(Answer a, Buttons b) {
    switch (b) {
        case Buttons::Ok:
            return a == Answer::Ok;
        case Buttons::YesNo:
            return a == Answer::Yes || a == Answer::No;
        case Buttons::YesNoCancel:
            // Everything but Ok fits, since the box offers Yes, No and Cancel.
            return a != Answer::Ok;
    }
    return false;
}

ScriptedMessages::ScriptedMessages()
    : scope_([this](const QString& text, Buttons buttons) { return handle(text, buttons); }) {}

// Unused answers are only printed, because failures_ dies with this object.
ScriptedMessages::~ScriptedMessages() {
    for (const Queued& q : queue_)
        std::fprintf(stderr, "ScriptedMessages: answer %s never used\n",
                     answerName(q.answer).toUtf8().constData());
}

void ScriptedMessages::answer(Answer a, std::optional<QString> expected) {
    if (expected) expected = normalizeLines(*expected);
    queue_.push_back({a, std::move(expected)});
}

// Every text goes into shown_, even for a failing box.
Answer ScriptedMessages::handle(const QString& text, Buttons buttons) {
    shown_ << text;
    auto fail = [&](const QString& why) {
        failures_ << why;
        std::fprintf(stderr, "ScriptedMessages: %s\n", why.toUtf8().constData());
        return lastButton(buttons);
    };
    if (queue_.empty()) return fail(QString("unexpected message box: \"%1\"").arg(text));
    // The queued answer is consumed even when the box then fails, so the next box gets the next
    // answer.
    Queued q = queue_.front();
    queue_.pop_front();
    if (q.expected && *q.expected != text)
        return fail(QString("message box shows \"%1\", expected \"%2\"").arg(text, *q.expected));
    if (!fits(q.answer, buttons))
        return fail(QString("answer %1 does not fit the box \"%2\"").arg(answerName(q.answer), text));
    return q.answer;
}

}  // namespace forms
