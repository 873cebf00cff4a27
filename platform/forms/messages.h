// The message-box service: every message the program shows goes through
// mostrarMensaje. In the program it is a QMessageBox; tests and the scenario
// driver install a handler that answers instead.
//
// TEXT's lines are separated by CR, LF or CR LF; the box shows one line per
// line, and handlers receive the text with its lines joined by "\n".
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace forms {

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// How a box looks beyond its text and buttons. Icon: by default information
// with OK alone, a question mark with Yes and No; a warning for what failed.
// defaultAnswer: the button Enter presses, which has the focus when the box
// opens (by default Yes, or OK); a question whose Yes destroys something
// (replaces a file, drops part of a drawing) makes it No.
enum class Icon { Auto, Information, Question, Warning };
// labels: the buttons' own words, in the box's order (Yes, No, Cancel),
// where "Sí" and "No" would not say what each does; empty: the box's own.
struct BoxStyle {
    Icon icon = Icon::Auto;
    std::optional<Answer> defaultAnswer;
    QStringList labels = {};
};
// A failure told; a question whose Yes destroys something.
inline const BoxStyle kBoxWarning{Icon::Warning, std::nullopt};
inline const BoxStyle kBoxDefaultNo{Icon::Auto, Answer::No};

Answer mostrarMensaje(const QString& text, Buttons buttons = Buttons::Ok, BoxStyle style = {});
Answer mostrarMensaje(const std::string& text, Buttons buttons = Buttons::Ok, BoxStyle style = {});  // UTF-8
Answer mostrarMensaje(const char* text, Buttons buttons = Buttons::Ok, BoxStyle style = {});         // UTF-8

// TEXT with CR LF, CR and LF line breaks all turned into "\n".
QString normalizeLines(const QString& text);

QString answerName(Answer a);                               // "OK", "Yes", "No", "Cancel"
std::optional<Answer> answerFromName(const QString& name);  // case-insensitive

// Who answers the boxes: (text with "\n" line breaks, buttons) -> answer.
using MessageHandler = std::function<Answer(const QString& text, Buttons buttons)>;

// Installs HANDLER for its lifetime and restores the previous one after.
class MessageHandlerScope {
public:
    explicit MessageHandlerScope(MessageHandler handler);
    ~MessageHandlerScope();
    MessageHandlerScope(const MessageHandlerScope&) = delete;
    MessageHandlerScope& operator=(const MessageHandlerScope&) = delete;

private:
    MessageHandler previous_;
};

// Scripted answers for tests, installed for the object's lifetime.
// A box that arrives with no answer queued, or whose text differs from the
// expected one, is a failure: it is recorded (failures()), written to
// stderr, and answered with the box's last button (No / OK / Cancel).
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();

    // Queues ANSWER for the next box; with EXPECTED, the box must show
    // exactly that text (lines joined by "\n").
    void answer(Answer answer, std::optional<QString> expected = std::nullopt);
    int pending() const { return static_cast<int>(queue_.size()); }
    const QStringList& shown() const { return shown_; }        // every box's text
    const QStringList& failures() const { return failures_; }  // empty when all went as scripted

private:
    struct Queued {
        Answer answer;
        std::optional<QString> expected;
    };
    Answer handle(const QString& text, Buttons buttons);
    std::deque<Queued> queue_;
    QStringList shown_;
    QStringList failures_;
    MessageHandlerScope scope_;
};

}  // namespace forms
