// Start-up: the single-instance guard, the nine windows in their order,
// then the message loop until the main window closes.

#include "platform/kernel/instance_guard.h"
#include "platform/toolkit/application.h"
#include "shell/fonts.h"
#include "shell/game_windows.h"
#include "shell/unguarded.h"

int main(int argc, char** argv)
{
    using namespace zekra;
    const GuardOutcome guard = acquireInstanceGuard("mwcunn");
    // A copy already running: end at once, silently, with no window.
    if (guard == GuardOutcome::heldByAnother) {
        return 0;
    }
    // Difference 1: never run unguarded.
    if (guard == GuardOutcome::unavailable) {
        return refuseToRunUnguarded(argc, argv, guardUnavailableText("mwcunn"));
    }
    toolkit::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zekra"));
    installFontSubstitutions();

    // Destroying the windows at the end runs the main window's destruction,
    // which closes the music and writes the scores.
    const GameWindows windows;
    return app.run(*Form1);
}
