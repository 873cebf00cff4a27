// Controls of the forms, created by name and placed in twips.
//
// Every helper creates the control as a child of PARENT (a form or a frame),
// names it (setObjectName), places it at LEFT, TOP with WIDTH by HEIGHT
// twips (a width or height of 0 lets the control take its natural size),
// shows it and returns it. Fonts are inherited from the parent unless set
// with setFont(forms::fuente(...)).
//
// Labels and pictures are forms::Label, which emits clicked() on a left
// click, so labels, link labels and pictures all have a Click.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

namespace forms {

class Label : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // A link shows its whole address: it grows to the right when the text is
    // wider than the box the form gives it (substitute fonts run wider).
    void growToFit(bool grow);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitWidth();
    bool pressed_ = false;
    bool growToFit_ = false;
};

// A frame that groups controls; its children are placed relative to it.
// With a caption it draws a titled border; BORDER false draws none.
class Frame : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
    void Caption(const QString& caption);
    QString Caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                       int width, int height);
QLineEdit* addTextBox(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                      int height);
Label* addLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                int height);
// Blue, underlined, hand pointer; its Click opens something.
Label* addLinkLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height);
// A picture from an image file (a missing file leaves it empty); scaled to fit.
Label* addPicture(QWidget* parent, const QString& name, const QString& imageFile, int left, int top,
                  int width, int height);
QListWidget* addListBox(QWidget* parent, const QString& name, int left, int top, int width, int height);
QComboBox* addComboBox(QWidget* parent, const QString& name, int left, int top, int width, int height);
QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                       int width, int height);
// Option buttons are exclusive among the option buttons of the same parent.
QRadioButton* addOptionButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                              int width, int height);
Frame* addFrame(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                int height, bool border = true);

// Foreground and background colours (e.g. white on dark blue banners).
void setColors(QWidget* w, const QColor& fore, const QColor& back);
// Banner label: centred caption, white on BACK (dark blue unless given).
void bannerStyle(QLabel* label, const QColor& back = QColor(0, 0, 128));
// Dark blue of the start menu's and the regular plans' banners: RGB(0, 0, 128).
QColor darkBlue();
// The deeper blue of the later dialogs' banners, frames and headings:
// RGB(10, 36, 106).
QColor deepBlue();
// A text box, check box or list inside a coloured frame keeps the desktop's
// own box (white field, black text, a visible square to tick); a check
// box's caption keeps the frame's colours.
void normalBox(QWidget* w);

// Places or resizes an existing control in twips.
void placeTwips(QWidget* w, int left, int top, int width, int height);

// The control named NAME anywhere inside ROOT (nested frames included), or
// nullptr; controls waiting for deletion are never found.
QWidget* control(QWidget* root, const QString& name);
template <class T>
T* control(QWidget* root, const QString& name) {
    return qobject_cast<T*>(control(root, name));
}

// Scrolls every scrolled page W lies on until the whole of W is in view.
void scrollIntoView(QWidget* w);
// Gives W the focus, scrolled into view (as the user's Tab does), so that a
// control a check refuses can be seen.
void focusControl(QWidget* w);

// Run-time controls: a control of type T (QLineEdit, QPushButton, ...)
// created as addButton and friends do, and removed by name.
template <class T>
T* createControl(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    auto* c = new T(parent);
    c->setObjectName(name);
    placeTwips(c, left, top, width, height);
    c->show();
    return c;
}
// Removes the control named NAME from ROOT: it disappears and is no longer
// found at once, and is destroyed from the event loop (so a control may
// remove itself from its own handler). Returns false when there was none.
bool removeControl(QWidget* root, const QString& name);

// The text a control shows: a text box's text, a button's, label's, check
// box's or option button's caption, a list's or combo's selected item, a
// frame's caption, a form's caption.
QString controlText(QWidget* w);

}  // namespace forms
