#pragma once
// The toolkit's standard error box for an error raised in a window's
// handler: the rest of the handler is skipped, the message is shown, and the
// program carries on.

#include <QString>
#include <exception>
#include <functional>

namespace zekra::toolkit {

void showErrorBox(const QString& message);

// Tests replace the modal box by a recorder; nullptr restores it.
void setErrorBoxHandler(std::function<void(const QString&)> handler);

// Runs a handler; an exception it raises ends it and is shown in the box.
template <class Handler>
void runHandler(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        showErrorBox(QString::fromStdString(error.what()) + QStringLiteral("."));
    }
}

}  // namespace zekra::toolkit
