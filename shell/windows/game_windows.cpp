#include "shell/windows/game_windows.h"

#include <utility>

#include "shell/windows/pieces/dialog_places.h"
#include "shell/windows/pieces/option_choices.h"

namespace zekra {

// The dialogs in their order of creation, destroyed in reverse.
struct GameWindows::Dialogs {
    Dialogs()
    {
        soundDialog->setMuteSwitch([] { Form1->switchMute(); });
        showChosenOptions();
    }

    DialogPlaces places_{*Form1};
    toolkit::OwnedWindow<TAboutBox> aboutBox_{AboutBox};
    toolkit::OwnedWindow<Thelpf> helpf_{helpf};
    toolkit::OwnedWindow<THIGHSC> highsc_{HIGHSC};
    toolkit::OwnedWindow<Tentry> entry_{entry};
    toolkit::OwnedWindow<Tnani> nani_{nani};
    toolkit::OwnedWindow<Tspr> spr_{spr};
    toolkit::OwnedWindow<Thaik> haik_{haik};
    toolkit::OwnedWindow<TForm8> form8_{Form8};
    toolkit::OwnedWindow<TControls> controls_{controlsDialog};
    // The sound dialog, ours: the volumes and the mute.
    toolkit::OwnedWindow<SoundDialog> sound_{soundDialog};
};

// Difference 74: the dialogs are made once the main window's first frame is
// on the screen (every command that opens one makes them first, should it
// come sooner), so that the title shows without waiting for them.
GameWindows::GameWindows()
{
    forgetOptionChoices();
    Form1->setDialogMaker([this] { makeDialogs(); });
}

GameWindows::~GameWindows()
{
    Form1->setDialogMaker({});
}

void GameWindows::makeDialogs()
{
    if (dialogs_ != nullptr || making_) {
        return;
    }
    making_ = true;
    dialogs_ = std::make_unique<Dialogs>();
    making_ = false;
    for (const std::function<void()>& made : std::exchange(whenMade_, {})) {
        made();
    }
}

void GameWindows::whenDialogsMade(std::function<void()> made)
{
    if (dialogs_ != nullptr) {
        made();
    } else {
        whenMade_.push_back(std::move(made));
    }
}

}  // namespace zekra
