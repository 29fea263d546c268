#pragma once
// Shared helpers of the dialog tests: the eight dialogs made by name, their
// controls found by their designed names, and a modal display that runs a
// step while the dialog is open.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/toolkit/form.h"

namespace zekra::test {

// "nani", "haik", "spr", "Form8", "helpf", "AboutBox", "HIGHSC", "entry",
// "controlsDialog" or "sound".
std::unique_ptr<toolkit::Form> makeDialog(const std::string& object);

template <class Control>
Control* control(QWidget& dialog, const char* name)
{
    return dialog.findChild<Control*>(QString::fromLatin1(name));
}

// Shows the dialog modally; `whileOpen` runs from its message loop once the
// dialog is up. If it leaves the dialog open, the dialog is closed by its
// title bar. Returns the modal result.
inline int showModalAndRun(toolkit::Form& dialog, std::function<void()> whileOpen)
{
    QTimer::singleShot(0, &dialog, [&dialog, step = std::move(whileOpen)] {
        step();
        if (dialog.isVisible()) {
            dialog.close();
        }
    });
    return dialog.showModal();
}

}  // namespace zekra::test
