#pragma once
// A game controller through SDL's virtual joystick (no device needed),
// plugged into the game's windows before each test and pulled out after it;
// the tests make the frames.

#include <gtest/gtest.h>

#include <SDL.h>

#include <QApplication>
#include <QElapsedTimer>
#include <memory>
#include <optional>
#include <vector>

#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "shell/input/pad_input.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/game_windows.h"
#include "tests/support/fake_clock.h"
#include "tests/support/game_folder.h"
#include "tests/support/virtual_controller.h"
#include "world/world_state.h"

namespace zekra::test {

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

class GamePadFixture : public ::testing::Test {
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
        // The controllers come up once the first frame has been painted.
        ASSERT_TRUE(waitFor([this] { return form_->pads().pads().ready(); }));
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

}  // namespace zekra::test
