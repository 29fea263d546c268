// Game controllers, through SDL's virtual joystick (no device needed): the
// pad acts on the key bits exactly as the matching keys do, its Start
// presses the shown button, and a pulled pad lets go of what it held.

#include <gtest/gtest.h>

#include <SDL.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "platform/input/game_pads.h"
#include "scores/score_file.h"
#include "tests/widget/game_pad_fixture.h"
#include "world/player.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using testing::FakeClock;
using GamePad = test::GamePadFixture;
using test::waitFor;

// The buttons' names are SDL's own, though known without loading SDL: any
// case of a name gives its button, and what SDL does not name gives none.
TEST(GamePadNames, AreSdlsOwn)
{
    for (int button = -1; button <= input::padButtonCount; ++button) {
        const char* ours = input::padButtonName(button);
        const char* sdls = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
        EXPECT_STREQ(ours, sdls != nullptr ? sdls : "") << button;
    }
    for (const char* name : {"a", "B", "Start", "LEFTSHOULDER", "dpup", "touchpad", "paddle4", "", "nothing", "a "}) {
        EXPECT_EQ(input::padButtonFromName(name), SDL_GameControllerGetButtonFromString(name)) << name;
    }
    EXPECT_EQ(input::padButtonFromName(nullptr), -1);
}

// The controller layer starts only once the first frame is on the screen,
// and a controller plugged in before then is taken up by the first reading.
TEST(GamePadStart, ControllersComeUpAfterTheFirstFrameIsPainted)
{
    testing::TemporaryGameFolder folder;
    const int index = testing::attachVirtualController("early pad");
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        const GameWindows windows;
        toolkit::Application::instance()->setIdleHandler({});  // the test makes the frames
        EXPECT_FALSE(Form1->pads().pads().ready()) << "started before any frame was shown";
        bool done = true;
        Form1->appidle(done);  // the first title frame
        Form1->show();
        ASSERT_TRUE(waitFor([] { return Form1->pads().pads().ready(); }));
        Form1->pads().poll();
        EXPECT_EQ(Form1->pads().padCount(), 1);
    }
    SDL_JoystickDetachVirtual(index);
}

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
    // A long frame, so that a loaded machine's stall of a tenth of a second
    // neither puts the press past the frame's end nor starves the readings.
    settings.frameInterval = 400;
    lastTick = tickCount();
    QTimer::singleShot(20, [this] { button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); });
    const std::uint64_t before = form_->pads().readings();
    frame();
    settings.frameInterval = 20;
    EXPECT_EQ(keys, maskLeft);
    // Read every few milliseconds while a pad is plugged in, not once a wait:
    // one reading each 20 ms at least.
    EXPECT_GE(form_->pads().readings() - before, 20u);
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

}  // namespace
}  // namespace zekra
