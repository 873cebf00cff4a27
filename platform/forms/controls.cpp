/*
 * Creates the forms' controls, places them in twips, colours them, and finds, focuses and removes
 * them by name. Each add helper builds the widget as a child of PARENT, names it, places it
 * through placeTwips and shows it. removeControl renames a control to kRemoved before deleteLater,
 * so control() stops finding it at once. Label emits clicked only when a left press and release
 * both land on it, and Frame paints its own titled border. controlText reads whatever text a
 * control shows by trying its kinds in a fixed order.
 */
#include "platform/forms/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/forms/forms.h"

namespace forms {

// Controls waiting for deletion carry this name, so lookups skip them.
static const char* const kRemoved = "__removed__";

void Label::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms the click; a press of another button leaves pressed_ as it was.
    if (event->button() == Qt::LeftButton) pressed_ = true;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs an armed press and a left release inside the label: press inside, drag out and
    // release gives no clicked().
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared on every release, so the next release counts only after a new left press.
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // Emitted last, after QLabel has handled the release.
    if (click) emit clicked();
}

void Label::growToFit(bool grow) {
    growToFit_ = grow;
    fitWidth();
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The text's advance depends on the font, so a new font is measured again.
    if (event->type() == QEvent::FontChange) fitWidth();
}

void Label::fitWidth() {
    if (!growToFit_) return;
    // Text advance plus the margin on both sides plus 4 pixels of slack. Example: a 120 px text
    // with margin 0 needs 124; a 100 px label grows to 124, a 150 px one keeps its width, since it
    // never shrinks.
    const int needed = fontMetrics().horizontalAdvance(text()) + 2 * margin() + 4;
    if (needed > width()) resize(needed, height());
}

void Frame::Caption(const QString& caption) {
    caption_ = caption;
    update();
}

void Frame::paintEvent(QPaintEvent* event) {
    // With no frame shape, neither the border nor the caption is drawn.
    if (frameShape() == QFrame::NoFrame) return QFrame::paintEvent(event);
    QPainter p(this);
    const QFontMetrics fm(font());
    // With a caption, the border's top edge drops to half the text height so the line runs through
    // the caption's middle; a 16 px font gives top 8.
    const int top = caption_.isEmpty() ? 0 : fm.height() / 2;
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(QRect(0, top, width() - 1, height() - 1 - top));
    if (!caption_.isEmpty()) {
        // The caption box starts 8 px in, with 2 px on each side of the text, and is filled with
        // the window colour to blank the border line behind it.
        const QRect tr(8, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
        p.fillRect(tr, palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(tr, Qt::AlignCenter, caption_);
    }
}

// A width or height of 0 or less takes the widget's sizeHint in pixels; left and top are always
// converted from twips.
void placeTwips(QWidget* w, int left, int top, int width, int height) {
    const QSize hint = w->sizeHint();
    const int pw = width > 0 ? twips(width) : hint.width();
    const int ph = height > 0 ? twips(height) : hint.height();
    w->setGeometry(twips(left), twips(top), pw, ph);
}

template <class T>
static T* make(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    // Used only for types built from a parent alone, such as text boxes, lists and combos.
    auto* c = new T(parent);
    c->setObjectName(name);
    placeTwips(c, left, top, width, height);
    c->show();
    return c;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                       int width, int height) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // A button that is not auto-default never becomes the default button when it takes focus, so
    // Enter does not press it.
    b->setAutoDefault(false);
    placeTwips(b, left, top, width, height);
    b->show();
    return b;
}

QLineEdit* addTextBox(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                      int height) {
    auto* t = make<QLineEdit>(parent, name, left, top, width, height);
    t->setText(text);
    return t;
}

Label* addLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                int height) {
    auto* l = new Label(caption, parent);
    l->setObjectName(name);
    // Plain text, so a caption holding '<' or '&' is shown as written.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    placeTwips(l, left, top, width, height);
    l->show();
    return l;
}

Label* addLinkLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                    int width, int height) {
    Label* l = addLabel(parent, name, caption, left, top, width, height);
    // A link stays on one line and grows wider instead of wrapping.
    l->setWordWrap(false);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(pal);
    l->setCursor(Qt::PointingHandCursor);
    // Set after the underlined font, so the width is measured with that font.
    l->growToFit(true);
    return l;
}

Label* addPicture(QWidget* parent, const QString& name, const QString& imageFile, int left, int top,
                  int width, int height) {
    auto* l = new Label(parent);
    l->setObjectName(name);
    QPixmap pm;
    // With an empty file name or an image that fails to load, the label stays blank and unscaled.
    if (!imageFile.isEmpty() && pm.load(imageFile)) {
        l->setPixmap(pm);
        l->setScaledContents(true);
    }
    placeTwips(l, left, top, width, height);
    l->show();
    return l;
}

QListWidget* addListBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    return make<QListWidget>(parent, name, left, top, width, height);
}

QComboBox* addComboBox(QWidget* parent, const QString& name, int left, int top, int width, int height) {
    return make<QComboBox>(parent, name, left, top, width, height);
}

QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                       int width, int height) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    placeTwips(c, left, top, width, height);
    c->show();
    return c;
}

QRadioButton* addOptionButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                              int width, int height) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    r->setAutoExclusive(true);  // exclusive among siblings
    placeTwips(r, left, top, width, height);
    r->show();
    return r;
}

Frame* addFrame(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                int height, bool border) {
    auto* f = new Frame(parent);
    f->setObjectName(name);
    // With BORDER false, paintEvent falls back to QFrame and the caption is not drawn.
    f->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    f->Caption(caption);
    placeTwips(f, left, top, width, height);
    f->show();
    return f;
}

QColor darkBlue() { return QColor(0, 0, 128); }
QColor deepBlue() { return QColor(10, 36, 106); }

void normalBox(QWidget* w) {
    QPalette pal = w->palette();
    // The application's palette for this widget, not the coloured palette it inherits. Only the
    // field roles are copied, so Window, WindowText and Button keep the frame's colours.
    const QPalette desktop = QApplication::palette(w);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto role : {QPalette::Base, QPalette::AlternateBase, QPalette::Text, QPalette::Highlight,
                          QPalette::HighlightedText, QPalette::PlaceholderText})
            pal.setColor(group, role, desktop.color(group, role));
    w->setPalette(pal);
}

void setColors(QWidget* w, const QColor& fore, const QColor& back) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Text, fore);
    pal.setColor(QPalette::ButtonText, fore);
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Button, back);
    w->setPalette(pal);
    // Without this, the Window colour is not painted behind the control.
    w->setAutoFillBackground(true);
}

void bannerStyle(QLabel* label, const QColor& back) {
    label->setAlignment(Qt::AlignCenter);
    setColors(label, Qt::white, back);
}

void scrollIntoView(QWidget* w) {
    // Innermost page first, so that an outer one scrolls to where the inner
    // one left the control. The whole control, not the text cursor that
    // QScrollArea::ensureWidgetVisible aims at (unplaced in a box just made).
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        // Skips scroll areas whose content widget does not hold W and keeps walking outward, so
        // nested pages each get their turn.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(w)) continue;
        const QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
        // Margins of half the size plus 1 around the centre make the whole rectangle fit. Example:
        // an 80 by 20 control at (100, 300) gives centre (140, 310) and margins 41 and 11.
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 1, r.height() / 2 + 1);
    }
}

void focusControl(QWidget* w) {
    // Scrolled before the focus is given.
    scrollIntoView(w);
    w->setFocus();
}

QWidget* control(QWidget* root, const QString& name) {
    if (!root || name.isEmpty()) return nullptr;
    // Returns the first match in findChildren order; removed controls carry kRemoved, so they
    // never match.
    const auto found = root->findChildren<QWidget*>(name, Qt::FindChildrenRecursively);
    for (QWidget* w : found)
        if (w->objectName() == name) return w;
    return nullptr;
}

bool removeControl(QWidget* root, const QString& name) {
    QWidget* w = control(root, name);
    if (!w) return false;
    w->hide();
    // Renamed before deleteLater, so lookups made before the deferred deletion already skip it.
    w->setObjectName(kRemoved);
    w->deleteLater();
    return true;
}

QString controlText(QWidget* w) {
    if (!w) return {};
    // Form is checked first, since its caption is its window title; QAbstractButton covers push,
    // check and option buttons alike.
    if (auto* f = qobject_cast<Form*>(w)) return f->Caption();
    if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* lw = qobject_cast<QListWidget*>(w)) {
        const auto* it = lw->currentItem();
        // Only a current item that is also selected counts; a current but unselected item gives an
        // empty string.
        return it && it->isSelected() ? it->text() : QString();
    }
    if (auto* fr = qobject_cast<Frame*>(w)) return fr->Caption();
    // Any other widget gives its window title.
    return w->windowTitle();
}

}  // namespace forms
