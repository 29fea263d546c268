// Latency from a game controller's d-pad to the ship's move, on the real
// main window and frame tick with a virtual controller (SDL's virtual
// joystick): presses and releases at uneven moments, and for every press the
// number of play frames that started after it until the one that moved the
// ship, and the milliseconds until that frame was presented.
//
//   zekra_pad_latency [presses]
//
// It plays in a temporary game folder of its own, with our music and
// effects, removed at its end.

#include <SDL.h>
#include <time.h>

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/raster/font_faces.h"
#include "platform/toolkit/application.h"
#include "shell/windows/Unit1.h"
#include "shell/input/pad_input.h"
#include "tests/measure/measure_folder.h"
#include "tests/support/virtual_controller.h"
#include "world/world_state.h"

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace zekra;
    const int presses = argc > 1 ? std::stoi(argv[1]) : 200;
    const testing::MeasureGameFolder folder;
    toolkit::Application app(argc, argv);
    installFontSubstitutions();
    TForm1 form;
    Form1 = &form;

    SDL_Joystick* pad = SDL_JoystickOpen(testing::attachVirtualController("latency pad"));
    if (pad == nullptr) {
        std::fprintf(stderr, "no virtual controller: %s\n", SDL_GetError());
        return 1;
    }

    std::uint64_t started = 0;  // play frames started so far
    bool inFrame = false;
    struct Press {
        int direction;  // -1 left, +1 right
        std::uint64_t startedBefore;
        double at;
        bool duringFrame;
    };
    std::optional<Press> pending;
    std::vector<std::uint64_t> frames;
    std::vector<double> ms;
    int duringFrame = 0;

    std::mt19937 random(14);
    std::uniform_int_distribution<int> gap(37, 131);  // ms, uneven against the 20 ms frames
    int direction = -1;
    bool held = false;
    int done = 0;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const auto button = direction < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        held = !held;
        SDL_JoystickSetVirtualButton(pad, button, held ? 1 : 0);
        if (held) {
            pending = Press{direction, started, nowMs(), inFrame};
        } else {
            direction = -direction;
        }
        timer.start(gap(random));
    });

    auto* a = toolkit::Application::instance();
    int lastX = 0;
    a->setIdleHandler([&](bool& idleDone) {
        const bool playing = !titleMode && !gameOver;
        if (playing) {
            ++started;
            objects[0].x = std::clamp(objects[0].x, 60, 228);  // room to move either way
            lastX = objects[0].x;
        }
        inFrame = true;
        form.appidle(idleDone);
        inFrame = false;
        if (titleMode) {
            form.Button1Click();
            timer.start(gap(random));
            return;
        }
        lives = 5;
        invincible = 1000;  // no deaths: the ship must stay steerable
        if (pending && playing && (objects[0].x - lastX) * pending->direction > 0) {
            frames.push_back(started - pending->startedBefore);
            ms.push_back(nowMs() - pending->at);
            duringFrame += pending->duringFrame;
            pending.reset();
            if (++done >= presses) {
                app.quit();
            }
        }
    });
    form.show();
    app.exec();

    std::map<std::uint64_t, int> byFrames;
    for (const std::uint64_t f : frames) {
        ++byFrames[f];
    }
    std::printf("presses measured: %zu (%d of them during a frame, the rest between frames)\n", frames.size(),
                duringFrame);
    for (const auto& [f, n] : byFrames) {
        std::printf("  moved in play frame %llu after the press: %d\n", static_cast<unsigned long long>(f), n);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
        std::printf("press to the presented move: min %.1f ms, median %.1f ms, p95 %.1f ms, max %.1f ms\n",
                    ms.front(), at(0.5), at(0.95), ms.back());
    }
    std::printf("controller readings: %llu\n", static_cast<unsigned long long>(form.pads().readings()));
    SDL_JoystickClose(pad);
    Form1 = nullptr;
    return 0;
}
