// The replay tool's pictures are the main window's own: the real window
// plays a game frame by frame after a title frame and Start, the tool draws
// the same replay, and every frame's client area and back buffer agree
// pixel for pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/runtime/random.h"
#include "platform/toolkit/application.h"
#include "render/render_target.h"
#include "render/stars.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/game_windows.h"
#include "tests/support/fake_clock.h"
#include "tests/support/game_folder.h"
#include "tools/replay/replay_pictures.h"
#include "world/playfield.h"
#include "world/replay/replay_run.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

using testing::FakeClock;
using testing::TemporaryGameFolder;

std::size_t fingerprint(const QImage& image)
{
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(image.constBits()),
                                                          static_cast<std::size_t>(image.sizeInBytes())));
}

struct Shown {
    std::size_t client = 0;
    std::size_t buffer = 0;
    bool operator==(const Shown&) const = default;
};

struct Case {
    const char* name;
    bool fullSprites;
    bool background;
    std::uint32_t stars;
    // The star frames run before the game, and the switches during it.
    std::uint32_t starsMoved = 0;
    std::vector<replay::SwitchChange> sprites = {};
    std::vector<replay::SwitchChange> backgrounds = {};

    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class WindowPictures : public ::testing::TestWithParam<Case> {
protected:
    static replay::ReplayScript script()
    {
        // Fire held: a kill, the ship struck in frame 124, the wreck, the
        // respawn in 173; steering left and right meanwhile.
        replay::ReplayScript s;
        s.seed = 1325;
        s.frames = 200;
        s.keyChanges = {{1, 16}, {30, 16 + 8}, {45, 16}, {150, 16 + 4}, {185, 16 + 1}};
        s.pictures.fullSprites = GetParam().fullSprites;
        s.pictures.background = GetParam().background;
        s.pictures.stars = GetParam().stars;
        s.pictures.starsMoved = GetParam().starsMoved;
        s.pictures.spritesChanges = GetParam().sprites;
        s.pictures.backgroundChanges = GetParam().backgrounds;
        return s;
    }

    // The game in the window: a title frame, Start, the play frames.
    std::vector<Shown> playInTheWindow(const replay::ReplayScript& s)
    {
        const FakeClock clock{1000, 25};
        const TemporaryGameFolder folder;
        const GameWindows windows;
        toolkit::Application::instance()->setIdleHandler({});
        // The settings as the dialogs leave them, the stars as creation
        // prepares them, the world reset with the replay's seed.
        settings.fullSprites = s.pictures.fullSprites;
        settings.background = s.pictures.background;
        settings.powerInterval = s.powerInterval;
        randSeed = *s.pictures.stars;
        initStars();
        // Earlier games' star frames, drawn in the window as they were, and
        // then blackened with the whole window by their game-over sequence.
        for (std::uint32_t k = 0; k < s.pictures.starsMoved; ++k) {
            drawStars();
        }
        fillRect(Form1->canvas().surface, 0, 0, kClientWidth, kClientHeight, RasterOp::blackness);
        keys = 0;
        resetWorldWithSeed(lastTick, s.seed);
        placePlayerShip();
        bool done = false;
        Form1->appidle(done);  // the title waves in the window
        Form1->Button1Click();
        std::vector<Shown> shown;
        auto change = s.keyChanges.begin();
        auto sprites = s.pictures.spritesChanges.begin();
        auto background = s.pictures.backgroundChanges.begin();
        for (int n = 1; n <= s.frames; ++n) {
            if (change != s.keyChanges.end() && change->frame == n) {
                keys = change->keys;
                ++change;
            }
            // A dialog's switch before the frame: its composition and its
            // stars read it.
            if (sprites != s.pictures.spritesChanges.end() && sprites->frame == n) {
                settings.fullSprites = (sprites++)->on;
            }
            if (background != s.pictures.backgroundChanges.end() && background->frame == n) {
                settings.background = (background++)->on;
            }
            Form1->appidle(done);
            EXPECT_GE(lives, 0) << "the game must not end: its sequence waits for a name";
            shown.push_back({fingerprint(Form1->canvas().surface.image()), fingerprint(buffer.image())});
        }
        settings = GameSettings{};
        return shown;
    }

    static std::vector<Shown> drawnByTheTool(const replay::ReplayScript& s)
    {
        replay::HeadlessWindow window(s.pictures);
        std::vector<Shown> shown;
        replay::ReplayWatch watch;
        watch.draw = [&](std::int32_t) {
            Shown now;
            window.drawFrame([&] { now.buffer = fingerprint(replay::HeadlessWindow::backBuffer()); });
            now.client = fingerprint(window.clientArea());
            shown.push_back(now);
        };
        replay::runReplay(s, nullptr, watch);
        settings = GameSettings{};
        return shown;
    }
};

TEST_P(WindowPictures, EveryFrameIsTheWindowsOwn)
{
    const replay::ReplayScript s = script();
    const std::vector<Shown> window = playInTheWindow(s);
    const std::vector<Shown> tool = drawnByTheTool(s);
    ASSERT_EQ(window.size(), tool.size());
    for (std::size_t i = 0; i < window.size(); ++i) {
        ASSERT_EQ(window[i].buffer, tool[i].buffer) << "back buffer of frame " << i + 1;
        ASSERT_EQ(window[i].client, tool[i].client) << "client area of frame " << i + 1;
    }
    // The pictures move: not one frame shown throughout.
    EXPECT_NE(window.front().client, window.back().client);
}

INSTANTIATE_TEST_SUITE_P(Settings, WindowPictures,
                         ::testing::Values(Case{"Masked", true, false, 0}, Case{"XorWithStars", false, true, 77},
                                           Case{"MaskedWithStars", true, true, 4294967295u},
                                           Case{"SwitchedMidGame",
                                                true,
                                                false,
                                                1234,
                                                61,
                                                {{60, false}, {124, true}, {140, false}},
                                                {{30, true}, {100, false}, {150, true}}}),
                         [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace zekra
