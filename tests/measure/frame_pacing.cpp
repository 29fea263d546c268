// Runs the real main window and frame tick for a while and reports the
// play-frame intervals, the processor time used, and the time from process
// start to the first title frame.
//
//   zekra_frame_pacing [seconds] [title|play|challenge|handsoff]
//
// challenge: after the first title frame, runs the same play frames headless
// for the given time (world, composition and presentation into a surface no
// window shows), then challenge mode in the real window for as long, fire
// held in both, and reports both frame rates and their ratio.
//
// handsoff: a challenge game from Start, nothing pressed and no lives kept,
// from the same seed every time; reports the milliseconds from Start to the
// game over and the frames played (seconds: the most to wait).
//
// It plays in a temporary game folder of its own, with our music and
// effects, removed at its end.

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/tick_counter.h"
#include "platform/raster/font_faces.h"
#include "platform/toolkit/application.h"
#include "render/frame_drawing.h"
#include "render/render_target.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/Unit4.h"
#include "tests/measure/measure_folder.h"
#include "world/behaviours.h"
#include "world/collisions.h"
#include "world/frame_counters.h"
#include "world/player.h"
#include "world/settings.h"
#include "world/spawner.h"
#include "world/world_state.h"

namespace {

double processStartSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double monotonicSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);  // the clock of /proc's start time
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

constexpr std::uint16_t kFireBit = 16;

void startGame(zekra::TForm1& form)
{
    using namespace zekra;
    resetWorld(tickCount());
    placePlayerShip();
    form.Button1Click();
}

// The play frame of the frame tick without its wait, sound and music, drawn
// into a canvas no window shows; returns frames per second.
double headlessRate(zekra::TForm1& form, double seconds)
{
    using namespace zekra;
    Canvas offscreen = form.canvas();
    offscreen.surface = Surface(form.canvas().surface.width(), form.canvas().surface.height());
    setWindowCanvas(offscreen);
    startGame(form);
    std::uint64_t frames = 0;
    const double start = monotonicSeconds();
    double now = start;
    while (now - start < seconds) {
        for (int i = 0; i < 100; ++i, ++frames) {
            keys = kFireBit;
            lives = 5;
            updatePlayer();
            updateObjects();
            resolveCollisions();
            cullObjects();
            compactObjects();
            composeFrame();
            presentFrame();
            clearHitFlags();
            alternateSprites();
            spawnEnemies();
            dropPowerUp();
            advanceFrameCounters();
        }
        now = monotonicSeconds();
    }
    setWindowCanvas(form.canvas());
    return static_cast<double>(frames) / (now - start);
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace zekra;
    const double seconds = argc > 1 ? std::stod(argv[1]) : 10.0;
    const std::string mode = argc > 2 ? argv[2] : "play";
    const bool challenge = mode == "challenge";
    const bool play = mode == "play" || challenge;
    std::optional<testing::MeasureGameFolder> folder;
    folder.emplace();
    toolkit::Application app(argc, argv);
    installFontSubstitutions();
    TForm1 form;
    Form1 = &form;

    double headless = 0;
    const bool handsOff = mode == "handsoff";
    std::unique_ptr<Tentry> nameEntry;  // the game over asks for a name
    if (handsOff) {
        nameEntry = std::make_unique<Tentry>();
        entry = nameEntry.get();
        settings.challenge = true;
        settings.frameInterval = 0;
        settings.background = false;
    }
    double firstTitle = -1;
    std::vector<double> playFrames;
    double measureStart = 0;
    double cpuStart = 0;
    auto* a = toolkit::Application::instance();
    a->setIdleHandler([&](bool& done) {
        const bool title = titleMode;
        const bool playing = !titleMode && !gameOver;
        form.appidle(done);
        const double now = monotonicSeconds();
        if (handsOff && !title && gameOver) {
            std::printf("hands-off challenge game: %.1f ms from Start to game over, %zu frames\n",
                        (now - measureStart) * 1000, playFrames.size());
            std::fflush(stdout);
            folder.reset();
            _exit(0);  // the game-over sequence's dialogs are not waited for
        }
        if (title && firstTitle < 0) {
            firstTitle = now - processStartSeconds();
            if (challenge) {
                // After the first title frame, so that its figure is the start-up alone.
                settings.challenge = true;
                settings.frameInterval = 0;
                settings.background = false;
                headless = headlessRate(form, seconds);
                form.Button3Click();  // Retry: back to the title, as a player would start again
            }
            if (handsOff) {
                resetWorldWithSeed(tickCount(), 1995);
                form.Button1Click();
            } else if (play) {
                form.Button1Click();
            }
            measureStart = monotonicSeconds();
            cpuStart = cpuSeconds();
            QTimer::singleShot(static_cast<int>(seconds * 1000) + 200, &app, [&] { app.quit(); });
        }
        if (playing && handsOff) {
            playFrames.push_back(now);
        } else if (playing) {
            lives = 5;  // keep the game going for the whole measurement
            if (challenge) {
                keys = kFireBit;
            }
            playFrames.push_back(now);
        }
    });
    form.show();
    app.exec();
    const double elapsed = monotonicSeconds() - measureStart;
    const double cpu = cpuSeconds() - cpuStart;

    std::printf("first title frame after process start: %.1f ms\n", firstTitle * 1000);
    std::printf("mode %s: %.1f s, CPU %.1f %% of one core\n", mode.c_str(), elapsed, 100 * cpu / elapsed);
    if (playFrames.size() > 2) {
        std::vector<double> gaps;
        for (std::size_t i = 1; i < playFrames.size(); ++i) {
            gaps.push_back((playFrames[i] - playFrames[i - 1]) * 1000);
        }
        std::sort(gaps.begin(), gaps.end());
        auto at = [&](double q) { return gaps[static_cast<std::size_t>(q * static_cast<double>(gaps.size() - 1))]; };
        std::printf("play frames %zu, interval median %.2f ms, p95 %.2f ms, max %.2f ms\n", gaps.size() + 1, at(0.5),
                    at(0.95), gaps.back());
    }
    if (challenge && playFrames.size() > 1) {
        const double windowRate =
            static_cast<double>(playFrames.size() - 1) / (playFrames.back() - playFrames.front());
        std::printf("challenge frames/s: window %.0f, headless %.0f, window/headless %.3f\n", windowRate, headless,
                    windowRate / headless);
    }
    Form1 = nullptr;
    return 0;
}
