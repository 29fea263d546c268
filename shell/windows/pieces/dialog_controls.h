#pragma once
// Building blocks of every dialog: their Gothic font, controls placed at
// their designed rectangles under their designed names, radio buttons that
// act when they become selected, and OK buttons that close with a modal
// result.

#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

#include "platform/toolkit/form.h"

namespace zekra::dialog {

// "ＭＳ Ｐゴシック" with the given character height in pixels.
QFont gothic(int characterHeight);

// What a dialog's design gives its frame: the caption, the character height
// of its font, its size (of the client area, or where the design gives that
// of the whole frame) and the place of its frame.
struct Design {
    QString caption;
    int fontHeight = 0;
    QSize clientSize{};  // empty when the outer size is given
    QSize outerSize{};
    QPoint framePosition;
};
void design(toolkit::Form& form, const Design& frame);

template <class Control>
Control* place(QWidget* parent, const char* name, QRect rect)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(rect);
    return control;
}

// A label with its text from the top-left corner, as designed.
QLabel* label(QWidget* parent, const char* name, QRect rect, const QString& text);
QLabel* label(QWidget* parent, const char* name, QRect rect, const char* text);

// A radio button whose action runs when it becomes selected; a click on the
// button already selected does nothing.
QRadioButton* radio(QWidget* parent, const char* name, QRect rect, const QString& caption, bool selected,
                    std::function<void()> onSelected);
QRadioButton* radio(QWidget* parent, const char* name, QRect rect, const char* caption, bool selected,
                    std::function<void()> onSelected);

// "OK": ends the form's modal display with the given result, as Escape then
// does too.
QPushButton* okButton(toolkit::Form& form, QWidget* parent, const char* name, QRect rect, int modalResult);

}  // namespace zekra::dialog
