// The sound dialog: it opens on the current volumes and mute; its sliders
// set the volumes as they move (the keyboard's steps too), and its mute box
// switches the mute through the main window.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QSlider>
#include <QTest>

#include "audio/sound_settings.h"
#include "shell/windows/sound_dialog.h"
#include "tests/widget/dialog_fixture.h"
#include "world/settings.h"

namespace zekra::test {
namespace {

// Checks that the dialog and the global sound state agree in both directions. Each test puts
// settings and the mute in a known state, then works the real controls from a callback while
// showModalAndRun has the dialog up. The results are mostly checked after that call returns,
// against settings and soundMuted().
class SoundDialogTest : public ::testing::Test {
protected:
    void SetUp() override { settings = GameSettings{}; }
    void TearDown() override
    {
        // SetUp resets only settings, so a mute left on by one test has to be cleared here. The
        // mute box test needs it off, as its first click must turn it on.
        setMuted(false);
        settings = GameSettings{};
    }
};

TEST_F(SoundDialogTest, OpensOnTheCurrentVolumesAndMute)
{
    settings.musicVolume = 35;
    settings.effectsVolume = 80;
    setMuted(true);
    SoundDialog dialog;
    // Start values no check expects, so a callback that never ran fails the test.
    int music = -1;
    int effects = -1;
    bool mute = false;
    showModalAndRun(dialog, [&] {
        music = dialog.MusicSlider->value();
        effects = dialog.EffectsSlider->value();
        mute = dialog.MuteBox->isChecked();
    });
    EXPECT_EQ(music, 35);
    EXPECT_EQ(effects, 80);
    EXPECT_TRUE(mute);
}

struct SliderCase {
    const char* name;
    Qt::Key key;
    int musicAfter;
    int effectsAfter;
};

TEST_F(SoundDialogTest, TheSlidersSetTheVolumesAsTheyMove)
{
    const SliderCase cases[] = {
        {"music: Left, a step down", Qt::Key_Left, 95, 100},
        {"music: Page Down, ten down", Qt::Key_PageDown, 90, 100},
        {"music: Home, silent", Qt::Key_Home, 0, 100},
    };
    for (const SliderCase& c : cases) {
        // Reset before the dialog is built, so every case starts from 100. Left over from the Left
        // case, 95 would make Page Down end on 85.
        settings = GameSettings{};
        SoundDialog dialog;
        showModalAndRun(dialog, [&] { QTest::keyClick(dialog.MusicSlider, c.key); });
        EXPECT_EQ(settings.musicVolume, c.musicAfter) << c.name;
        EXPECT_EQ(settings.effectsVolume, c.effectsAfter) << c.name;
    }
    SoundDialog dialog;
    settings = GameSettings{};
    showModalAndRun(dialog, [&] { dialog.EffectsSlider->setValue(40); });
    EXPECT_EQ(settings.effectsVolume, 40) << "effects";
}

TEST_F(SoundDialogTest, TheMuteBoxSwitchesTheMuteThroughTheWindow)
{
    SoundDialog dialog;
    int switches = 0;
    // The count shows that one click asks for one switch. Showing the dialog again with the mute
    // on must not ask for another, or the total would pass 2.
    dialog.setMuteSwitch([&] {
        ++switches;
        toggleMute();
    });
    showModalAndRun(dialog, [&] { dialog.MuteBox->click(); });
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(soundMuted());
    showModalAndRun(dialog, [&] {
        EXPECT_TRUE(dialog.MuteBox->isChecked()) << "shown again with the mute on";
        dialog.MuteBox->click();
    });
    EXPECT_EQ(switches, 2);
    EXPECT_FALSE(soundMuted());
}

}  // namespace
}  // namespace zekra::test
