// One play frame's drawing, composition plus presentation, with 1, 10, 50
// and 101 objects of mixed sheets (some struck, some partly outside); the
// memory traffic of the same frame (each fill a memset, each block transfer
// a memcpy of the same rows) as the reference to read it against, in the
// same run; and whole challenge-mode frames (world, composition,
// presentation to an offscreen window, a turn of the event loop).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/kernel/tick_counter.h"
#include "render/frame_drawing.h"
#include "render/render_target.h"
#include "render/sprite_sheets.h"
#include "shell/windows/pieces/client_area.h"
#include "tests/render/test_window.h"
#include "world/play_frame.h"
#include "world/player.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace zekra {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 420;

void fillTable(int count)
{
    constexpr std::array sheets = {SheetId::teki1, SheetId::teki2, SheetId::teki3, SheetId::tama,   SheetId::tama2,
                                   SheetId::tam1,  SheetId::tam2,  SheetId::way,   SheetId::elaser, SheetId::laser,
                                   SheetId::clash1, SheetId::ultim1, SheetId::power, SheetId::sbos, SheetId::boss};
    objects[0] = GameObject{};
    objects[0].kind = My;
    objects[0].image = SheetId::my;
    objects[0].x = 144;
    objects[0].y = 348;
    for (int i = 1; i < count; ++i) {
        GameObject& obj = objects[static_cast<std::size_t>(i)];
        obj = GameObject{};
        obj.image = sheets[static_cast<std::size_t>(i) % sheets.size()];
        obj.x = (i * 37) % 330 - 10;
        obj.y = (i * 53) % 420 - 20;
        obj.hit = i % 9 == 0;
    }
    objCount = count;
}

void setUpFrame(int count, bool fullSprites)
{
    settings = GameSettings{};
    settings.fullSprites = fullSprites;
    fillTable(count);
    score = 123450;
    lives = 3;
    invincible = 50;
    frameNo = 1;
    composeFrame();
    presentFrame();
    frameNo = 2;
}

void BM_ComposeAndPresent(benchmark::State& state)
{
    Canvas window;
    test::attachTestWindow(window);
    setUpFrame(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        composeFrame();
        presentFrame();
        benchmark::ClobberMemory();
    }
    state.SetLabel(settings.fullSprites ? "masked" : "xor only");
}
BENCHMARK(BM_ComposeAndPresent)
    ->ArgsProduct({{1, 10, 50, 101}, {1}})
    ->Args({101, 0})
    ->Unit(benchmark::kMicrosecond);

// The bytes a frame writes, as plain memory operations on pictures of the
// same sizes: a rectangle clipped to its destination (and its source).
class Traffic {
public:
    Traffic() : buffer_(kWidth * kHeight), window_(kWidth * kHeight) {}

    void frame(const std::vector<QRect>& textCells)
    {
        // Composition: the rectangles drawn last time cleared, then one or
        // two transfers per object from its sheet.
        for (int i = 0; i < objCount; ++i) {
            const QRect r = rectOf(i);
            fill(buffer_, r.intersected(QRect(0, 0, kWidth, 400)));
        }
        for (int i = 0; i < objCount; ++i) {
            const GameObject& obj = objects[static_cast<std::size_t>(i)];
            const Surface& sheet = sheetSurface(obj.image);
            const int transfers = obj.hit || !settings.fullSprites ? 1 : 2;
            for (int t = 0; t < transfers; ++t) {
                copy(buffer_, rectOf(i), sheet, QPoint(0, 0));
            }
        }
        // Presentation: last frame's rectangles blackened, this frame's
        // copied 35 rows down, the two texts' cells, the banner.
        for (int i = 0; i < objCount; ++i) {
            fill(window_, rectOf(i).translated(0, kPlayfieldTop).intersected(QRect(0, 0, kWidth, kHeight)));
        }
        for (int i = 0; i < objCount; ++i) {
            copyWithin(rectOf(i));
        }
        for (const QRect& cells : textCells) {
            fill(window_, cells);
        }
        if (invincible >= 10) {
            fill(window_, QRect(85, 100, 150, 50));
        }
        if (invincible >= 11) {
            copy(window_, QRect(85, 100, 150, 50), picture(PictureId::ready), QPoint(0, 0));
        }
    }

private:
    static QRect rectOf(int i)
    {
        const GameObject& obj = objects[static_cast<std::size_t>(i)];
        return QRect(obj.x, obj.y, sheetWidth(obj.image) / 2, sheetHeight(obj.image));
    }

    static void fill(std::vector<std::uint32_t>& pixels, const QRect& r)
    {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::memset(pixels.data() + y * kWidth + r.left(), 0, static_cast<std::size_t>(r.width()) * 4);
        }
    }

    static void copy(std::vector<std::uint32_t>& pixels, const QRect& to, const Surface& from, QPoint origin)
    {
        const QRect r = to.intersected(QRect(0, 0, kWidth, kHeight));
        const QImage& image = from.image();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const int sy = y - to.top() + origin.y();
            const int sx = r.left() - to.left() + origin.x();
            const int n = std::min(r.width(), image.width() - sx);
            if (sy < image.height() && n > 0) {
                std::memcpy(pixels.data() + y * kWidth + r.left(), image.constScanLine(sy) + sx * 4,
                            static_cast<std::size_t>(n) * 4);
            }
        }
    }

    void copyWithin(const QRect& object)
    {
        const QRect r = object.intersected(QRect(0, 0, kWidth, kHeight)).intersected(
            QRect(0, -kPlayfieldTop, kWidth, kHeight));
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::memcpy(window_.data() + (y + kPlayfieldTop) * kWidth + r.left(), buffer_.data() + y * kWidth + r.left(),
                        static_cast<std::size_t>(r.width()) * 4);
        }
    }

    std::vector<std::uint32_t> buffer_;
    std::vector<std::uint32_t> window_;
};

void BM_MemoryTraffic(benchmark::State& state)
{
    Canvas window;
    test::attachTestWindow(window);
    setUpFrame(static_cast<int>(state.range(0)), true);
    const QFontMetrics metrics(window.font());
    const std::vector<QRect> cells = {
        QRect(10, 5, metrics.horizontalAdvance(QStringLiteral("Score :123450")), window.cellHeight),
        QRect(250, 5, metrics.horizontalAdvance(QStringLiteral("P:3")), window.cellHeight)};
    Traffic traffic;
    for (auto _ : state) {
        traffic.frame(cells);
        benchmark::ClobberMemory();
    }
    state.SetLabel("memset and memcpy of the same rows");
}
BENCHMARK(BM_MemoryTraffic)->Arg(1)->Arg(10)->Arg(50)->Arg(101)->Unit(benchmark::kMicrosecond);

// Challenge mode: the world with fire held and the game kept going,
// composition, presentation into the client area of a shown window, and
// the turn of the event loop that shows it at the display's pace.
void BM_ChallengeFrame(benchmark::State& state)
{
    ClientArea area(nullptr);
    area.setClientSize(kWidth, kHeight);
    test::attachTestWindow(area.canvas());
    area.show();
    settings = GameSettings{};
    settings.challenge = true;
    settings.frameInterval = 0;
    settings.background = false;
    resetWorldWithSeed(tickCount(), 1995);
    placePlayerShip();
    titleMode = false;
    struct Drawn : PlayFrameSteps {
        void draw() override
        {
            composeFrame();
            presentFrame();
        }
    } steps;
    double objectsSeen = 0;
    for (auto _ : state) {
        keys = 16;  // fire
        lives = 5;
        runPlayFrame(steps);
        QCoreApplication::processEvents();
        objectsSeen += objCount;
    }
    state.counters["objects"] = benchmark::Counter(objectsSeen, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChallengeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zekra

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
