// The title and game-over waves: where the rows and columns land, their
// offsets from the stored Real48 products, and the wrap after the loop.
// (The waits around them are the frame tick's, tested with it.)

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/runtime/rounding.h"
#include "render/waves.h"
#include "render_fixture.h"

namespace zekra::test {
namespace {

// The offsets the rule gives, computed here step by step: the phase sum
// stored as Real48, the product stored as Real48, then halves to even.
std::vector<int> expectedOffsets(Real48 phase, long double step, long double amp, int units, Real48* end = nullptr)
{
    std::vector<int> offsets;
    for (int i = 0; i < units; ++i) {
        phase = phase + step;
        const Real48 p = amp * std::sin(static_cast<long double>(phase));
        offsets.push_back(roundHalfEven(p));
    }
    if (end != nullptr) {
        *end = phase;
    }
    return offsets;
}

class WaveTest : public RenderTest {
protected:
    // The drawing of one title frame.
    static void titleFrame()
    {
        putTitleInBuffer();
        waveTitle();
    }

    // The sideways shift at which window row 100 + i shows title row i.
    std::vector<int> rowShifts(int i)
    {
        const Surface& title = picture(PictureId::title);
        std::vector<int> found;
        for (int off = -5; off <= 5; ++off) {
            bool same = true;
            for (int x = 0; x < kClientWidth && same; ++x) {
                const int src = x - 20 - off;
                const Colour want = src >= 0 && src < 300 ? title.pixel(src, i) : black;
                same = window.surface.pixel(x, 100 + i) == want;
            }
            if (same) {
                found.push_back(off);
            }
        }
        return found;
    }
};

bool blackRow(const Surface& s, int r)
{
    for (int c = 0; c < s.width(); ++c) {
        if (s.pixel(c, r) != black) {
            return false;
        }
    }
    return true;
}

TEST_F(WaveTest, TitleShowsRows0To58AtWindowRows100To158)
{
    wavePhase = 0.0L;
    titleFrame();
    const std::vector<int> offsets = expectedOffsets(0.0L, 0.2L, 3.0L, 59);
    bool sawMinus3 = false;
    bool sawPlus3 = false;
    for (int i = 0; i <= 58; ++i) {
        ASSERT_GE(offsets[static_cast<std::size_t>(i)], -3);
        ASSERT_LE(offsets[static_cast<std::size_t>(i)], 3);
        sawMinus3 = sawMinus3 || offsets[static_cast<std::size_t>(i)] == -3;
        sawPlus3 = sawPlus3 || offsets[static_cast<std::size_t>(i)] == 3;
        const std::vector<int> shifts = rowShifts(i);
        ASSERT_FALSE(shifts.empty()) << "row " << i << " is not the title's row shifted";
        if (shifts.size() == 1) {
            ASSERT_EQ(shifts[0], offsets[static_cast<std::size_t>(i)]) << "row " << i;
        }
    }
    EXPECT_TRUE(sawMinus3 && sawPlus3) << "the wave should reach both extremes";
    EXPECT_TRUE(blackRow(window.surface, 99));
    EXPECT_TRUE(blackRow(window.surface, 159)) << "the picture's last row is never shown";
    EXPECT_EQ(static_cast<long double>(waveAmp), 3.0L);
    // The title picture is in the buffer, where the rows came from.
    EXPECT_EQ(buffer.pixel(150, 30), picture(PictureId::title).pixel(150, 30));
}

// One Real48 step up from `value` (positive values).
long double nextUp(Real48 value)
{
    const int exponent = value.bytes()[0] - 129;
    return static_cast<long double>(value) + std::ldexp(1.0L, exponent - 39);
}

struct StoredProductFixture {
    int row = -1;
    Real48 start;
    int stored = 0;
    int extended = 0;
};

// A start phase and a lettered title row whose extended product lies just
// beside a half (1.5, 2.5, 0.5 and their negatives) so that storing it as
// Real48 lands on the half and changes the whole-pixel offset.
StoredProductFixture findStoredProductFixture()
{
    constexpr long double pi = std::numbers::pi_v<long double>;
    for (int row = 13; row <= 45; ++row) {
        for (const long double half : {1.5L, -1.5L, 2.5L, -2.5L, 0.5L, -0.5L}) {
            const long double a = std::asin(half / 3.0L);
            for (const long double angle : {a, pi - a}) {
                for (int k = 1; k <= 3; ++k) {
                    Real48 start = angle + 2 * pi * k - 0.2L * (row + 1) - 1e-9L;
                    for (int n = 0; n < 2000; ++n) {
                        Real48 phase = start;
                        for (int i = 0; i <= row; ++i) {
                            phase = phase + 0.2L;
                        }
                        const long double extended = 3.0L * std::sin(static_cast<long double>(phase));
                        const Real48 stored = extended;
                        if (roundHalfEven(stored) != roundHalfEven(extended)) {
                            return {row, start, roundHalfEven(stored), roundHalfEven(extended)};
                        }
                        start = nextUp(start);
                    }
                }
            }
        }
    }
    return {};
}

TEST_F(WaveTest, TitleOffsetUsesTheStoredProductNotTheExtendedOne)
{
    const StoredProductFixture f = findStoredProductFixture();
    ASSERT_GE(f.row, 0) << "no start phase for the fixture";
    ASSERT_NE(f.stored, f.extended);
    ASSERT_EQ(expectedOffsets(f.start, 0.2L, 3.0L, f.row + 1)[static_cast<std::size_t>(f.row)], f.stored);

    wavePhase = f.start;
    titleFrame();
    const std::vector<int> shifts = rowShifts(f.row);
    ASSERT_EQ(shifts.size(), 1U) << "row " << f.row << " cannot tell the offsets apart";
    EXPECT_EQ(shifts[0], f.stored) << "row " << f.row;
}

struct WrapCase {
    const char* name;
    long double start;
    bool wraps;
};

class TitleWrapTest : public WaveTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TitleWrapTest, AfterTheLoopAbove180)
{
    const WrapCase& c = GetParam();
    Real48 end;
    const std::vector<int> offsets = expectedOffsets(c.start, 0.2L, 3.0L, 59, &end);
    wavePhase = c.start;
    titleFrame();
    if (c.wraps) {
        EXPECT_EQ(static_cast<long double>(wavePhase), 0.0L);
    } else {
        EXPECT_EQ(wavePhase, end);
    }
    // Within the loop the phase runs on past 180 undisturbed.
    for (int i = 13; i <= 45; ++i) {
        const std::vector<int> shifts = rowShifts(i);
        ASSERT_FALSE(shifts.empty()) << "row " << i;
        if (shifts.size() == 1) {
            ASSERT_EQ(shifts[0], offsets[static_cast<std::size_t>(i)]) << "row " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Each, TitleWrapTest,
                         ::testing::Values(WrapCase{"from0", 0.0L, false},        // ends near 11.8
                                           WrapCase{"from168", 168.0L, false},    // ends near 179.8
                                           WrapCase{"from168_3", 168.3L, true},   // ends near 180.1
                                           WrapCase{"from175", 175.0L, true}),    // passes 180 mid-loop
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WaveTest, FromZeroTheSixteenthTitleFrameWraps)
{
    wavePhase = 0.0L;
    for (int frame = 1; frame <= 15; ++frame) {
        titleFrame();
        ASSERT_GT(static_cast<long double>(wavePhase), 0.0L) << "frame " << frame;
    }
    titleFrame();  // the 16th passes 180
    EXPECT_EQ(static_cast<long double>(wavePhase), 0.0L);
}

class GameOverWaveTest : public WaveTest {
protected:
    void SetUp() override
    {
        WaveTest::SetUp();
        // As the game-over sequence leaves it: black, with gameov at (0, 0).
        buffer.fill(black);
        const Surface& gameov = picture(PictureId::gameov);
        blockTransfer(buffer, 0, 0, 300, 80, gameov, 0, 0, RasterOp::srcCopy);
    }
};

TEST_F(GameOverWaveTest, ColumnsAt35To335ClippedAtTheRightEdge)
{
    wavePhase = 0.0L;
    waveGameOver();
    EXPECT_EQ(static_cast<long double>(waveAmp), 4.0L);

    Real48 end;
    const std::vector<int> offsets = expectedOffsets(0.0L, 0.1L, 4.0L, 301, &end);
    EXPECT_EQ(wavePhase, end) << "all 301 columns step the phase";
    bool sawMinus4 = false;
    bool sawPlus4 = false;
    for (int i = 0; i <= 284; ++i) {
        const int off = offsets[static_cast<std::size_t>(i)];
        ASSERT_GE(off, -4);
        ASSERT_LE(off, 4);
        sawMinus4 = sawMinus4 || off == -4;
        sawPlus4 = sawPlus4 || off == 4;
        for (int r = 0; r < 80; ++r) {
            ASSERT_EQ(window.surface.pixel(35 + i, off + 100 + r), buffer.pixel(i, r)) << "column " << i << " row " << r;
        }
    }
    EXPECT_TRUE(sawMinus4 && sawPlus4);
    for (int r = 90; r < 190; ++r) {
        for (int c = 0; c < 35; ++c) {
            ASSERT_EQ(window.surface.pixel(c, r), black) << c << "," << r;
        }
    }
}

TEST_F(GameOverWaveTest, WrapsOnlyAfterTheLoop)
{
    wavePhase = 175.0L;  // passes 180 at column 50, ends near 205.1
    Real48 end;
    const std::vector<int> offsets = expectedOffsets(175.0L, 0.1L, 4.0L, 301, &end);
    waveGameOver();
    EXPECT_EQ(static_cast<long double>(wavePhase), 0.0L);
    // The columns past 180 radians kept their offsets: no wrap mid-loop.
    for (int i = 51; i <= 284; ++i) {
        const int off = offsets[static_cast<std::size_t>(i)];
        for (int r = 0; r < 80; ++r) {
            ASSERT_EQ(window.surface.pixel(35 + i, off + 100 + r), buffer.pixel(i, r)) << "column " << i << " row " << r;
        }
    }
}

}  // namespace
}  // namespace zekra::test
