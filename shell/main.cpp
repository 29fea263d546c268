// Start-up: the single-instance guard, the nine windows in their order,
// then the message loop until the main window closes.

#include "platform/kernel/instance_guard.h"
#include "platform/toolkit/application.h"
#include "shell/About.h"
#include "shell/Unit1.h"
#include "shell/Unit2.h"
#include "shell/Unit3.h"
#include "shell/Unit4.h"
#include "shell/Unit5.h"
#include "shell/Unit6.h"
#include "shell/Unit7.h"
#include "shell/Unit8.h"
#include "shell/fonts.h"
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

    Form1 = new TForm1;
    AboutBox = new TAboutBox;
    helpf = new Thelpf;
    HIGHSC = new THIGHSC;
    entry = new Tentry;
    nani = new Tnani;
    spr = new Tspr;
    haik = new Thaik;
    Form8 = new TForm8;

    const int status = app.run(*Form1);

    delete Form8;
    delete haik;
    delete spr;
    delete nani;
    delete entry;
    delete HIGHSC;
    delete helpf;
    delete AboutBox;
    delete Form1;  // its destruction closes the music and writes the scores
    return status;
}
