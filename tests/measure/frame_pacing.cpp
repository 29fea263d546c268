// Runs the real main window and frame tick for a while and reports the
// play-frame intervals, the processor time used, and the time from process
// start to the first title frame.
//
//   zekra_frame_pacing [seconds] [title|play]
//
// Run it in the game folder (it reads and writes the score file there).

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/toolkit/application.h"
#include "shell/Unit1.h"
#include "shell/fonts.h"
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

}  // namespace

int main(int argc, char** argv)
{
    using namespace zekra;
    const double seconds = argc > 1 ? std::stod(argv[1]) : 10.0;
    const bool play = argc <= 2 || std::string(argv[2]) == "play";
    toolkit::Application app(argc, argv);
    installFontSubstitutions();
    TForm1 form;
    Form1 = &form;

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
        if (title && firstTitle < 0) {
            firstTitle = now - processStartSeconds();
            if (play) {
                form.Button1Click();
            }
            measureStart = now;
            cpuStart = cpuSeconds();
        }
        if (playing) {
            lives = 5;  // keep the game going for the whole measurement
            playFrames.push_back(now);
        }
    });
    QTimer::singleShot(static_cast<int>(seconds * 1000) + 200, &app, [&] { app.quit(); });
    form.show();
    app.exec();
    const double elapsed = monotonicSeconds() - measureStart;
    const double cpu = cpuSeconds() - cpuStart;

    std::printf("first title frame after process start: %.1f ms\n", firstTitle * 1000);
    std::printf("mode %s: %.1f s, CPU %.1f %% of one core\n", play ? "play" : "title", elapsed, 100 * cpu / elapsed);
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
    Form1 = nullptr;
    return 0;
}
