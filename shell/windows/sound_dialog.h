#pragma once
// The sound dialog of the options menu: the volumes of the music and of the
// effects, heard as their sliders move, and the mute.

#include <functional>

#include "platform/toolkit/form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace zekra {

class SoundDialog : public toolkit::Form {
    Q_OBJECT

public:
    SoundDialog();

    // The mute box asks the main window to switch, which shows it there too.
    void setMuteSwitch(std::function<void()> switchMute) { switchMute_ = std::move(switchMute); }

    QGroupBox* GroupBox1 = nullptr;
    QLabel* MusicLabel = nullptr;
    QSlider* MusicSlider = nullptr;
    QLabel* EffectsLabel = nullptr;
    QSlider* EffectsSlider = nullptr;
    QCheckBox* MuteBox = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    // Opens on the current volumes and mute.
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> switchMute_;
};

extern SoundDialog* soundDialog;

}  // namespace zekra
