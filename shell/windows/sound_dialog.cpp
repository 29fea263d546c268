/*
 * Lays out two volume sliders, a mute box and an OK button, and ties them to the shared settings.
 * A moved slider writes its value into the settings and applies it at once, so OK has nothing left
 * to apply. The mute box changes no setting itself but calls the function given to setMuteSwitch.
 * Each showing loads the current values first, with the signals held back.
 */
#include "shell/windows/sound_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSlider>

#include "audio/sound_effects.h"
#include "audio/sound_settings.h"
#include "shell/windows/pieces/dialog_controls.h"
#include "world/settings.h"

namespace zekra {

SoundDialog* soundDialog = nullptr;

namespace {

QSlider* volumeSlider(QWidget* parent, const char* name, QRect rect)
{
    auto* slider = dialog::place<QSlider>(parent, name, rect);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setSingleStep(5);
    slider->setPageStep(10);
    return slider;
}

}  // namespace

// Difference 42: the volumes and the mute in a dialog of the options menu.
SoundDialog::SoundDialog()
{
    using namespace dialog;
    setWindowTitle(tr("サウンド"));
    setFont(gothic(15));
    setFixedClientSize(246, 205);
    setFramePosition(255, 182);  // where the difficulty dialog stands

    GroupBox1 = place<QGroupBox>(this, "GroupBox1", {20, 10, 201, 131});
    MusicLabel = label(GroupBox1, "MusicLabel", {16, 14, 170, 19}, tr("音楽"));
    MusicSlider = volumeSlider(GroupBox1, "MusicSlider", {16, 34, 170, 21});
    EffectsLabel = label(GroupBox1, "EffectsLabel", {16, 62, 170, 19}, tr("効果音"));
    EffectsSlider = volumeSlider(GroupBox1, "EffectsSlider", {16, 82, 170, 21});
    MuteBox = place<QCheckBox>(GroupBox1, "MuteBox", {16, 106, 170, 21});
    MuteBox->setText(tr("消音"));
    Button1 = okButton(*this, this, "Button1", {80, 160, 81, 31}, toolkit::mrOk);

    // The music plays on at its new loudness; an effect sounds at its own
    // once the slider rests (not at every step of a drag).
    connect(MusicSlider, &QSlider::valueChanged, this, [](int value) {
        settings.musicVolume = value;
        applySoundSettings();
    });
    connect(EffectsSlider, &QSlider::valueChanged, this, [this](int value) {
        settings.effectsVolume = value;
        applySoundSettings();
        // An arrow key changes the value with the handle not held, so the effect plays here;
        // during a drag the handle is down and sliderReleased plays it instead.
        if (!EffectsSlider->isSliderDown()) {
            playWave("au.wav");
        }
    });
    connect(EffectsSlider, &QSlider::sliderReleased, this, [] { playWave("au.wav"); });
    connect(MuteBox, &QCheckBox::toggled, this, [this](bool checked) {
        // The callback toggles rather than sets, so calling it when the box already agrees with
        // soundMuted() would undo the mute. An empty std::function throws when called, hence the
        // second test.
        if (checked != soundMuted() && switchMute_) {
            switchMute_();
        }
    });
}

void SoundDialog::showEvent(QShowEvent* event)
{
    {
        // Without the blockers setValue would run the handlers above, and opening the dialog could
        // play au.wav. They lift at the closing brace, before the user can touch anything.
        const QSignalBlocker music(MusicSlider);
        const QSignalBlocker effects(EffectsSlider);
        const QSignalBlocker mute(MuteBox);
        MusicSlider->setValue(settings.musicVolume);
        EffectsSlider->setValue(settings.effectsVolume);
        MuteBox->setChecked(soundMuted());
    }
    MusicSlider->setFocus(Qt::OtherFocusReason);
    Form::showEvent(event);
}

}  // namespace zekra
