// Unpaced frames kept back from the window: whenever the window is shown
// (or drawn on by anyone else) it holds exactly what drawing every frame
// would have made it, and frames never shown do not draw their objects.

#include <QImage>
#include <vector>

#include "render_fixture.h"

namespace zekra::test {
namespace {

// A game's frames as a script: the objects move, enter through the score
// band and leave at the bottom; the score grows (its text sometimes
// narrower), a life goes, the banner runs out and comes back.
struct Script {
    static GameObject& add(SheetId sheet, int x, int y)
    {
        GameObject& obj = objects[static_cast<std::size_t>(objCount++)];
        obj = GameObject{};
        obj.image = sheet;
        obj.x = x;
        obj.y = y;
        return obj;
    }

    void apply(int n)
    {
        objCount = 0;
        const SheetId sheets[] = {SheetId::my,    SheetId::boss,  SheetId::clash1, SheetId::laser,
                                  SheetId::power, SheetId::teki2, SheetId::tama,   SheetId::elaser};
        const int count = 3 + (n * 7) % 6;
        for (int i = 0; i < count; ++i) {
            GameObject& obj = add(sheets[static_cast<std::size_t>(i) % std::size(sheets)],
                                  (i * 53 + n * (3 + i)) % 340 - 10, (i * 71 + n * (5 + 2 * i)) % 460 - 40);
            obj.hit = (n + i) % 11 == 0;
        }
        // 1 then 111 then 121...: "1" is narrower than the digits after it;
        // the wide 88888 gives way to a narrow 7 while a boss crosses the
        // score band.
        score = n < 4 ? 0 : n < 9 ? 1 : n < 15 ? 111 : 111 + 10 * (n / 15);
        if (n >= 44 && n < 48) {
            score = 88888;
            const int across[] = {200, 150, 120, 20};
            add(SheetId::boss, across[n - 44], -25);
        } else if (n == 48) {
            score = 7;
        }
        lives = n < 40 ? 5 : 4;
        // The banner runs out (10 at frame 38), comes back with the new
        // life, and is once taken away at a stroke (frame 56).
        invincible = n < 40 ? 48 - n : n < 56 ? 120 - (n - 40) : 0;
        frameNo = n;
    }
};

class KeptFrames : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        settings.challenge = true;
        settings.frameInterval = 0;
        settings.background = false;
    }
    void TearDown() override { setFrameShowRequest({}); }

    // The window after each of frames 1 to `last`, every frame drawn.
    std::vector<QImage> everyFrameDrawn(int last)
    {
        std::vector<QImage> shots;
        for (int n = 1; n <= last; ++n) {
            script.apply(n);
            composeFrame();
            presentFrame();
            shots.push_back(window.surface.image().copy());
        }
        return shots;
    }

    void restart()
    {
        window.surface.fill(0x202020);
        dirtyRects.count = 0;
        buffer.fill(black);
    }

    Script script;
};

TEST_F(KeptFrames, ShownWindowIsTheNewestFrameAsIfEveryFrameWereDrawn)
{
    constexpr int kLast = 60;
    restart();
    const std::vector<QImage> expected = everyFrameDrawn(kLast);

    // Shown after these frames; the others are left out, in runs of one to
    // many frames, across score, lives and banner changes.
    const std::vector<int> shown = {1, 2, 3, 7, 8, 12, 13, 14, 21, 28, 33, 34, 35, 36, 39, 40, 43, 48, 49, 52, 56, 60};
    restart();
    int requests = 0;
    setFrameShowRequest([&] { ++requests; });
    std::size_t next = 0;
    for (int n = 1; n <= kLast; ++n) {
        script.apply(n);
        composeFrame();
        presentFrame();
        if (next < shown.size() && shown[next] == n) {
            showPendingFrame();
            ++next;
            const QImage& got = window.surface.image();
            const QImage& want = expected[static_cast<std::size_t>(n - 1)];
            for (int r = 0; r < got.height(); ++r) {
                for (int c = 0; c < got.width(); ++c) {
                    ASSERT_EQ(got.pixel(c, r), want.pixel(c, r)) << "frame " << n << " at " << c << "," << r;
                }
            }
        }
    }
    EXPECT_EQ(requests, kLast - 1) << "every frame but the first asks to be shown";
}

TEST_F(KeptFrames, FramesNeverShownDrawNothingWhileTheScoreLineStays)
{
    restart();
    setFrameShowRequest([] {});
    script.apply(20);  // score and banner stay the same from here to frame 28
    composeFrame();
    presentFrame();
    showPendingFrame();
    const std::uint64_t before = window.surface.revision();
    for (int n = 21; n < 29; ++n) {
        script.apply(n);
        composeFrame();
        presentFrame();
    }
    EXPECT_EQ(window.surface.revision(), before);
    // Drawing by anyone else first brings the window up to date.
    const QImage kept = window.surface.image().copy();
    windowCanvas().surface.setPixel(0, 419, black);
    EXPECT_NE(window.surface.image(), kept);
}

TEST_F(KeptFrames, PacedFramesAndStarsAreDrawnAtOnce)
{
    struct Case {
        bool challenge;
        bool background;
        std::int32_t frameInterval;
    };
    for (const Case c : {Case{false, false, 20}, Case{true, true, 0}, Case{true, false, 20}}) {
        restart();
        settings.challenge = c.challenge;
        settings.background = c.background;
        settings.frameInterval = c.frameInterval;
        setFrameShowRequest([] { FAIL() << "no frame is kept"; });
        script.apply(5);
        composeFrame();
        const std::uint64_t before = window.surface.revision();
        presentFrame();
        EXPECT_NE(window.surface.revision(), before);
    }
}

}  // namespace
}  // namespace zekra::test
