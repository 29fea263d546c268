// One play frame's drawing, composition plus presentation, with the object
// table full: 101 objects of mixed sheets, some struck, some partly outside.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <array>

#include "render/frame_drawing.h"
#include "render/render_target.h"
#include "tests/render/test_window.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

void fillTable()
{
    constexpr std::array sheets = {SheetId::teki1, SheetId::teki2, SheetId::teki3, SheetId::tama,   SheetId::tama2,
                                   SheetId::tam1,  SheetId::tam2,  SheetId::way,   SheetId::elaser, SheetId::laser,
                                   SheetId::clash1, SheetId::ultim1, SheetId::power, SheetId::sbos, SheetId::boss};
    objects[0] = GameObject{};
    objects[0].kind = My;
    objects[0].image = SheetId::my;
    objects[0].x = 144;
    objects[0].y = 348;
    for (int i = 1; i < kObjectSlots; ++i) {
        GameObject& obj = objects[static_cast<std::size_t>(i)];
        obj = GameObject{};
        obj.image = sheets[static_cast<std::size_t>(i) % sheets.size()];
        obj.x = (i * 37) % 330 - 10;
        obj.y = (i * 53) % 420 - 20;
        obj.hit = i % 9 == 0;
    }
    objCount = kObjectSlots;
}

void BM_ComposeAndPresent(benchmark::State& state)
{
    Canvas window;
    test::attachTestWindow(window);
    settings = GameSettings{};
    settings.fullSprites = state.range(0) != 0;
    fillTable();
    score = 123450;
    lives = 3;
    invincible = 50;
    frameNo = 1;
    composeFrame();
    presentFrame();
    frameNo = 2;
    for (auto _ : state) {
        composeFrame();
        presentFrame();
        benchmark::ClobberMemory();
    }
    state.SetLabel(settings.fullSprites ? "masked" : "xor only");
}
BENCHMARK(BM_ComposeAndPresent)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zekra

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
