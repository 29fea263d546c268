#pragma once
// The ten windows of the run, created once each in their order (the main
// window first, which makes it the application's main window), reachable
// through their global references, and destroyed in the reverse order with
// the references cleared. The dialogs follow the main window once its first
// frame is on the screen, or sooner, the moment anything needs one.

#include <functional>
#include <memory>
#include <vector>

#include "platform/toolkit/owned_window.h"
#include "shell/windows/About.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/Unit2.h"
#include "shell/windows/Unit3.h"
#include "shell/windows/Unit4.h"
#include "shell/windows/Unit5.h"
#include "shell/windows/Unit6.h"
#include "shell/windows/Unit7.h"
#include "shell/windows/Unit8.h"
#include "shell/windows/controls_dialog.h"
#include "shell/windows/sound_dialog.h"

namespace zekra {

class GameWindows {
public:
    // The main window; the dialogs come later.
    GameWindows();
    ~GameWindows();
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    // Makes the dialogs now, in their order, unless they are made already.
    void makeDialogs();
    bool dialogsMade() const { return dialogs_ != nullptr; }
    // Runs once the dialogs are made, at once if they are.
    void whenDialogsMade(std::function<void()> made);

private:
    struct Dialogs;

    // Members are made in the order declared and destroyed in reverse: the
    // dialogs go before the main window.
    toolkit::OwnedWindow<TForm1> form1_{Form1};
    std::unique_ptr<Dialogs> dialogs_;
    bool making_ = false;
    std::vector<std::function<void()>> whenMade_;
};

}  // namespace zekra
