#pragma once
// The main window made on a game to watch, the test making the idle calls;
// an error box fails the test. Made and ended by the test's fixture.

#include <gtest/gtest.h>

#include <memory>

#include "platform/toolkit/application.h"
#include "platform/toolkit/error_box.h"
#include "shell/play/game_watch.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/game_windows.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra::testing {

class WatchedGame {
public:
    TForm1* open(replay::ReplayScript script, WatchClaims claims = {}, int speed = kNormalWatchSpeed)
    {
        toolkit::setErrorBoxHandler([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        setGameToWatch(std::move(script), std::move(claims), speed);
        windows_ = std::make_unique<GameWindows>();
        toolkit::Application::instance()->setIdleHandler({});
        return Form1;
    }

    void close()
    {
        windows_.reset();
        toolkit::setErrorBoxHandler(nullptr);
        settings = GameSettings{};
        keys = 0;
    }

    ~WatchedGame() { close(); }

private:
    std::unique_ptr<GameWindows> windows_;
};

}  // namespace zekra::testing
