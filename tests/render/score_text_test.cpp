// The score line from kept texts: pixel for pixel what drawing the text
// afresh gives, over busy pixels under and beside the cells (the italic
// overhang lands on them), when the numbers change and when they do not.

#include <QFontMetrics>
#include <random>

#include "platform/raster/text_stamp.h"
#include "render/score_text.h"
#include "render_fixture.h"

namespace zekra::test {
namespace {

// Every pixel a different colour, so a pixel drawn or left wrongly shows.
void fillNoise(Surface& s, unsigned seed)
{
    std::mt19937 random(seed);
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            s.setPixel(x, y, random() & 0xFFFFFF);
        }
    }
}

// The first pixel where two surfaces differ, or "" when none does.
std::string firstDifference(const Surface& a, const Surface& b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return "";
}

struct Line {
    std::int32_t score;
    std::int32_t lives;
};

class KeptScoreText : public RenderTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        attachTestWindow(window, QString::fromLatin1(GetParam()));
    }
};

// A game's score line frame after frame: numbers that change, stay, fall
// back (a new game), grow to many digits, go negative.
TEST_P(KeptScoreText, EqualsTextDrawnAfreshFrameAfterFrame)
{
    const Line lines[] = {{0, 5},     {0, 5},       {10, 5},        {10, 4},      {4070, 4},   {4070, 4},
                          {99999, 3}, {1234560, 1}, {1234560, 0},   {90, -1},     {0, 5},      {7, 5},
                          {-5, 12},   {2147483647, 5}, {-2147483647 - 1, -2147483647 - 1}, {0, 5}};
    NumberText scoreText(QStringLiteral("Score :"));
    NumberText livesText(QStringLiteral("P:"));
    unsigned seed = 1;
    for (const Line& line : lines) {
        fillNoise(window.surface, seed++);
        Canvas fresh = window;
        scoreText.draw(window, 10, 5, line.score);
        livesText.draw(window, 250, 5, line.lives);
        fresh.textOut(10, 5, QStringLiteral("Score :") + QString::number(line.score));
        fresh.textOut(250, 5, QStringLiteral("P:") + QString::number(line.lives));
        ASSERT_EQ(firstDifference(window.surface, fresh.surface), "") << line.score << " " << line.lives;
    }
}

TEST_P(KeptScoreText, IsKeptForTheGamesFaceAndStampsClippedAtTheEdges)
{
    const QString text = QStringLiteral("Score :1234560");
    const TextStamp stamp(text, window.font(), window.cellHeight, window.fontColour, window.brushColour);
    // The unsmoothed face sets whole pixels only, so the kept form is used,
    // not the fallback that draws afresh.
    ASSERT_TRUE(stamp.valid());
    const int advance = QFontMetrics(window.font()).horizontalAdvance(text);
    for (const QPoint at : {QPoint(10, 5), QPoint(-20, -10), QPoint(320 - advance + 8, 400), QPoint(-advance, 0),
                            QPoint(0, 419)}) {
        fillNoise(window.surface, 77);
        Canvas fresh = window;
        stamp.draw(window.surface, at.x(), at.y());
        fresh.textOut(at.x(), at.y(), text);
        ASSERT_EQ(firstDifference(window.surface, fresh.surface), "") << at.x() << "," << at.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, KeptScoreText, ::testing::Values("DejaVu Serif", "IPAMincho"),
                         [](const ::testing::TestParamInfo<const char*>& face) {
                             QString name = QString::fromLatin1(face.param);
                             return name.remove(QLatin1Char(' ')).toStdString();
                         });

}  // namespace
}  // namespace zekra::test
