#pragma once
// The toolkit's standard error box for an error raised in a window's
// handler: the rest of the handler is skipped, the message is shown, and the
// program carries on. While the box is shown the idle handler rests, as a
// message box's own loop does not call it.

#include <QString>
#include <functional>

namespace zekra::toolkit {

void showErrorBox(const QString& message);

// Shows the box for the exception being handled; call it from a catch block.
// A standard exception shows its text with a full stop, as the run time's
// messages read ("Read beyond end of file.").
void showCurrentError();

// How showCurrentError words an exception's text, for a program that speaks
// another language than its run time; nullptr restores the full stop.
void setRaisedErrorText(std::function<QString(const QString&)> wording);

// Test seam: only the tests call this.
// Tests replace the modal box by a recorder; nullptr restores it.
void setErrorBoxHandler(std::function<void(const QString&)> handler);

// Runs a handler that no event dispatches (a window's creation and
// destruction, which run inside start-up and shutdown), or a step whose
// failure must not end the handler around it; an exception it raises ends
// it and is shown. Every dispatched event has this boundary already, in
// Application::notify.
template <class Handler>
void runHandler(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        showCurrentError();
    }
}

}  // namespace zekra::toolkit
