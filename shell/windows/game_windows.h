#pragma once
// The ten windows of the run, created once each in their order (the main
// window first, which makes it the application's main window), reachable
// through their global references, and destroyed in the reverse order with
// the references cleared.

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
#include "shell/windows/pieces/dialog_places.h"
#include "shell/windows/sound_dialog.h"

namespace zekra {

class GameWindows {
public:
    GameWindows()
    {
        soundDialog->setMuteSwitch([] { Form1->switchMute(); });
    }

private:
    // Members are made in the order declared and destroyed in reverse.
    toolkit::OwnedWindow<TForm1> form1_{Form1};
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

}  // namespace zekra
