// The controller's choices: the buttons the player chose for fire, pause
// and the shown button, the stick's dead zone, and the controls dialog
// learning a button pressed on the controller.

#include <gtest/gtest.h>

#include <SDL.h>

#include <QPushButton>

#include "platform/input/game_pads.h"
#include "shell/windows/controls_dialog.h"
#include "tests/widget/dialog_fixture.h"
#include "tests/widget/game_pad_fixture.h"
#include "world/player.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using GamePad = test::GamePadFixture;

// The buttons the player chose fire, pause and press the shown button; the
// ones they replaced no longer do.
TEST_F(GamePad, ChosenButtonsFirePauseAndPressTheShownButton)
{
    Controls chosen;
    chosen.pad.fire = input::padButtonBit(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    chosen.pad.pause = input::padButtonBit(SDL_CONTROLLER_BUTTON_Y);
    chosen.pad.start = input::padButtonBit(SDL_CONTROLLER_BUTTON_A);
    form_->setControls(chosen);
    auto tap = [this](SDL_GameControllerButton b) {
        button(b, true);
        frame();
        button(b, false);
        frame();
    };
    // Start no longer starts; A does.
    tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(titleMode);
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_FALSE(titleMode);
    invincible = 1000;
    objCount = 1;
    struct Case {
        SDL_GameControllerButton button;
        std::uint16_t keys;
        bool pauses;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, maskFire, false},
        {SDL_CONTROLLER_BUTTON_B, 0, false},
        {SDL_CONTROLLER_BUTTON_A, 0, false},
        {SDL_CONTROLLER_BUTTON_BACK, 0, false},
        {SDL_CONTROLLER_BUTTON_Y, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "button " << c.button);
        button(c.button, true);
        frame();
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(form_->playPause().paused(), c.pauses);
        button(c.button, false);
        frame();
        EXPECT_EQ(keys, 0);
        if (form_->playPause().paused()) {
            tap(c.button);  // the same button resumes
            EXPECT_FALSE(form_->playPause().paused());
        }
    }
    EXPECT_FALSE(titleMode) << "A pressed nothing during play";
}

TEST_F(GamePad, BackPausesByDefault)
{
    play();
    button(SDL_CONTROLLER_BUTTON_BACK, true);
    frame();
    EXPECT_TRUE(form_->playPause().paused());
    EXPECT_EQ(keys, 0);
    button(SDL_CONTROLLER_BUTTON_BACK, false);
    frame();
    EXPECT_TRUE(form_->playPause().paused()) << "the release does not resume";
}

TEST_F(GamePad, TheChosenDeadZoneHoldsTheStick)
{
    struct Case {
        int deadZone;
        int x;
        std::uint16_t keys;
    };
    const Case cases[] = {
        {0, 1, maskRight},         {0, 0, 0},
        {12000, 11000, 0},         {12000, 12001, maskRight},
        {12000, -12001, maskLeft}, {32000, 32767, maskRight},
        {32000, 31000, 0},
    };
    play();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dead zone " << c.deadZone << ", stick " << c.x);
        Controls chosen;
        chosen.pad.deadZone = c.deadZone;
        form_->setControls(chosen);
        stick(c.x, 0);
        frame();
        EXPECT_EQ(keys, c.keys);
        stick(0, 0);
        frame();
    }
}

// In the controls dialog a controller cell takes the button pressed next:
// a free one joins the action, one of the action leaves it, one of another
// action or of the d-pad is refused.
TEST_F(GamePad, TheDialogLearnsAButtonPressed)
{
    struct Step {
        const char* name;
        PadAction action;
        SDL_GameControllerButton button;
        input::PadButtonSet fire;  // fire's buttons after the step
        bool refused;
    };
    const auto bit = [](int b) { return input::padButtonBit(b); };
    const input::PadButtonSet abxy = Controls{}.pad.fire;
    const Step steps[] = {
        {"right shoulder joins fire", PadAction::fire, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
         abxy | bit(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), false},
        {"B leaves fire", PadAction::fire, SDL_CONTROLLER_BUTTON_B,
         (abxy | bit(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) & ~bit(SDL_CONTROLLER_BUTTON_B), false},
        {"A is fire's, not pause's", PadAction::pause, SDL_CONTROLLER_BUTTON_A,
         (abxy | bit(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) & ~bit(SDL_CONTROLLER_BUTTON_B), true},
        {"the d-pad steers", PadAction::button, SDL_CONTROLLER_BUTTON_DPAD_UP,
         (abxy | bit(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) & ~bit(SDL_CONTROLLER_BUTTON_B), true},
    };
    test::showModalAndRun(*controlsDialog, [&] {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            QPushButton* cell = controlsDialog->padCells[static_cast<std::size_t>(s.action)];
            cell->click();
            button(s.button, true);
            form_->pads().poll();
            button(s.button, false);
            form_->pads().poll();
            EXPECT_EQ(form_->controls().pad.fire, s.fire);
            EXPECT_EQ(controlsDialog->message->text().isEmpty(), !s.refused);
        }
        EXPECT_EQ(controlsDialog->padCells[0]->text(), QStringLiteral("a x y rightshoulder"));
        EXPECT_FALSE(titleMode && gameOver);
    });
    EXPECT_TRUE(titleMode) << "no button reached the game behind the dialog";
    EXPECT_EQ(keys, 0);
}

}  // namespace
}  // namespace zekra
