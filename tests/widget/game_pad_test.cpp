// Game controllers, through SDL's virtual joystick (no device needed): the
// pad acts on the key bits exactly as the matching keys do, its Start
// presses the shown button, and a pulled pad lets go of what it held.

#include <gtest/gtest.h>

#include <SDL.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <optional>

#include "platform/input/game_pads.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "scores/score_file.h"
#include "shell/input/pad_input.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/controls_dialog.h"
#include "shell/windows/game_windows.h"
#include "tests/support/fake_clock.h"
#include "tests/support/game_folder.h"
#include "tests/support/virtual_controller.h"
#include "tests/widget/dialog_fixture.h"
#include "world/player.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using testing::FakeClock;
using testing::TemporaryGameFolder;

// Processes events until `condition` holds or a second has passed.
template <typename Condition>
bool waitFor(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return condition();
}

class GamePad : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolkit::setErrorBoxHandler([this](const QString& m) { errors_.push_back(m); });
        windows_ = std::make_unique<GameWindows>();  // the game over fills the BEST 5 table
        form_ = Form1;
        toolkit::Application::instance()->setIdleHandler({});  // the tests make the frames
        keys = 0;
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(waitFor([this] { return form_->isActiveWindow(); }));
        plugIn();
    }
    void TearDown() override
    {
        pullOut();
        windows_.reset();
        toolkit::setErrorBoxHandler(nullptr);
        keys = 0;
    }

    // A controller plugged in while the game runs; the next reading takes it up.
    void plugIn()
    {
        const int index = testing::attachVirtualController("test pad");
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        EXPECT_EQ(form_->pads().padCount(), 0);
        form_->pads().poll();
        EXPECT_EQ(form_->pads().padCount(), 1);
    }
    void pullOut()
    {
        if (joystick_ == nullptr) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }
    void button(SDL_GameControllerButton which, bool down)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, which, down ? 1 : 0), 0) << SDL_GetError();
    }
    void stick(int x, int y)
    {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x)), 0);
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y)), 0);
    }
    void frame()
    {
        bool done = true;
        form_->appidle(done);
    }
    // Into play, with the ship alone, so nothing else moves it.
    void play()
    {
        form_->Button1Click();
        invincible = 1000;
        frame();
        objCount = 1;
    }

    TemporaryGameFolder folder_;
    std::optional<FakeClock> ticks_{std::in_place, 1000, 25};
    std::unique_ptr<GameWindows> windows_;
    TForm1* form_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;
    std::vector<QString> errors_;
};

TEST_F(GamePad, DpadLeftMovesTheShipLeftInTheNextFrame)
{
    play();
    const int x = objects[0].x;
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(keys, 0);  // not read yet: the frame reads it first
    frame();
    EXPECT_EQ(keys, maskLeft);
    EXPECT_EQ(objects[0].x, x - 6);
    frame();
    EXPECT_EQ(objects[0].x, x - 12);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    frame();
    EXPECT_EQ(keys, 0);
    EXPECT_EQ(objects[0].x, x - 12);
}

TEST_F(GamePad, StickSteersOnlyOutsideItsDeadZone)
{
    struct Case {
        int x, y;
        std::uint16_t keys;
    };
    const int dz = input::stickDeadZone;
    const Case cases[] = {
        {0, 0, 0},
        {-dz, 0, 0},
        {dz, dz, 0},
        {5000, -5000, 0},
        {-dz - 1, 0, maskLeft},
        {dz + 1, 0, maskRight},
        {0, -32768, maskUp},
        {0, 32767, maskDown},
        {-32768, -32768, maskLeft | maskUp},
        {20000, 3000, maskRight},
    };
    play();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stick " << c.x << ", " << c.y);
        objects[0].x = 144;
        objects[0].y = 200;
        stick(c.x, c.y);
        frame();
        EXPECT_EQ(keys, c.keys);
        const int dx = (c.keys & maskRight ? 6 : 0) - (c.keys & maskLeft ? 6 : 0);
        const int dy = (c.keys & maskDown ? 6 : 0) - (c.keys & maskUp ? 6 : 0);
        EXPECT_EQ(objects[0].x, 144 + dx);
        EXPECT_EQ(objects[0].y, 200 + dy);
    }
    stick(0, 0);
    frame();
    EXPECT_EQ(keys, 0);
}

TEST_F(GamePad, EveryFaceButtonFires)
{
    play();
    for (const auto face :
         {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y}) {
        SCOPED_TRACE(::testing::Message() << "button " << face);
        objCount = 1;
        shotsAlive = 0;
        shotClock = 3;
        button(face, true);
        frame();
        EXPECT_EQ(keys, maskFire);
        EXPECT_EQ(shotsAlive, 1);
        ASSERT_GE(objCount, 2);
        EXPECT_EQ(objects[1].kind, Tama);
        button(face, false);
        frame();
        EXPECT_EQ(keys, 0);
    }
    // Two face buttons are one fire key: letting go of one keeps firing.
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_B, true);
    frame();
    button(SDL_CONTROLLER_BUTTON_A, false);
    frame();
    EXPECT_EQ(keys, maskFire);
    button(SDL_CONTROLLER_BUTTON_B, false);
    frame();
    EXPECT_EQ(keys, 0);
}

TEST_F(GamePad, StartStartsFromTheTitleAndRetriesAfterAGameOver)
{
    ASSERT_TRUE(titleMode);
    button(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_FALSE(titleMode);
    EXPECT_TRUE(form_->Button1->isHidden());
    button(SDL_CONTROLLER_BUTTON_START, false);
    frame();
    // During play neither button shows, and Start does nothing.
    button(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_FALSE(titleMode);
    EXPECT_FALSE(gameOver);

    scoreRecord.hiScore = {50, 40, 30, 20, 10};  // no name to enter
    score = 0;
    lives = -1;
    frame();
    ASSERT_TRUE(gameOver);
    frame();  // a game-over frame shows End and Retry
    ASSERT_TRUE(form_->Button3->isVisible());
    button(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_TRUE(titleMode);
    EXPECT_FALSE(gameOver);
    EXPECT_TRUE(form_->Button3->isHidden());
    EXPECT_TRUE(form_->Button1->isVisible());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(GamePad, PullingThePadOutWhileHoldingLeftStopsTheShip)
{
    play();
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    frame();
    ASSERT_EQ(keys, maskLeft);
    pullOut();
    frame();
    EXPECT_EQ(form_->pads().padCount(), 0);
    EXPECT_EQ(keys, 0);
    const int x = objects[0].x;
    frame();
    EXPECT_EQ(objects[0].x, x);
}

// The pad is read during a frame's wait too, not only when the next frame
// starts: a press made while a play frame waits has reached the key bits
// by the time that frame ends.
TEST_F(GamePad, IsReadDuringTheFrameWaits)
{
    play();
    ticks_.reset();  // real milliseconds
    settings.frameInterval = 100;
    lastTick = tickCount();
    QTimer::singleShot(20, [this] { button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); });
    const std::uint64_t before = form_->pads().readings();
    frame();
    settings.frameInterval = 20;
    EXPECT_EQ(keys, maskLeft);
    // Read every few milliseconds while a pad is plugged in, not once a wait.
    EXPECT_GE(form_->pads().readings() - before, 5u);
}

// The pad and the keyboard share the key bits as two keys of one bit do.
TEST_F(GamePad, PadAndKeysShareTheBits)
{
    play();
    pressKey(vkRight);
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    frame();
    EXPECT_EQ(keys, maskRight | maskUp);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    frame();
    EXPECT_EQ(keys, maskRight | maskUp);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    frame();
    EXPECT_EQ(keys, maskUp);  // the pad's release cleared the shared bit
    releaseKey(vkUp);
    EXPECT_EQ(keys, 0);
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    frame();
    EXPECT_EQ(keys, 0);
}

// While another window has the keyboard, as a dialog does, the pad's
// presses do not reach the game (losing the keyboard let go of every held
// key); back in the main window, a press acts again.
TEST_F(GamePad, PressesReachTheGameOnlyWhileTheMainWindowHasTheKeyboard)
{
    play();
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    frame();
    ASSERT_EQ(keys, maskDown);
    auto other = std::make_unique<QWidget>();
    other->show();
    other->activateWindow();
    ASSERT_TRUE(waitFor([&] { return other->isActiveWindow(); }));
    EXPECT_EQ(keys, 0);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    button(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_EQ(keys, 0);
    EXPECT_FALSE(titleMode);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    button(SDL_CONTROLLER_BUTTON_START, false);
    frame();
    EXPECT_EQ(keys, 0);

    other.reset();
    form_->activateWindow();
    ASSERT_TRUE(waitFor([this] { return form_->isActiveWindow(); }));
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    frame();
    EXPECT_EQ(keys, maskLeft);
}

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
