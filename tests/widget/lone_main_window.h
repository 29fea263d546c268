#pragma once
// The main window alone, made before each test in a game folder of its own
// and destroyed after it; no idle handler runs, so the test makes the frames.
// Error boxes are collected instead of shown.

#include <gtest/gtest.h>

#include <memory>

#include "platform/toolkit/application.h"
#include "platform/toolkit/owned_window.h"
#include "shell/windows/Unit1.h"
#include "tests/support/game_folder.h"
#include "tests/widget/error_boxes.h"

namespace zekra::test {

class LoneMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner_ = std::make_unique<toolkit::OwnedWindow<TForm1>>(Form1);
        form_ = Form1;
        toolkit::Application::instance()->setIdleHandler({});
    }
    void TearDown() override { owner_.reset(); }

    ErrorBoxes errors_;
    testing::TemporaryGameFolder folder_;
    std::unique_ptr<toolkit::OwnedWindow<TForm1>> owner_;
    TForm1* form_ = nullptr;
};

}  // namespace zekra::test
