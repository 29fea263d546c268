// The animated GIF played back step by step shows exactly the frames given,
// whatever their colours, with runs of equal frames stored once.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <random>
#include <string>
#include <vector>

#include "tests/pictures/gif_reader.h"
#include "tools/replay/gif_movie.h"

namespace zekra::replay {
namespace {

using testing::playGif;

QImage filled(QRgb colour, int w = 16, int h = 12)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage with(QImage image, int x, int y, QRgb colour)
{
    image.setPixel(x, y, colour);
    return image;
}

// Every pixel a colour of its own: more than a colour table holds.
QImage manyColours(int w = 32, int h = 16)
{
    QImage image(w, h, QImage::Format_RGB32);
    std::mt19937 random(5);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
        }
    }
    return image;
}

// Black but for the first row's first eight pixels.
QImage partOf(const QImage& image)
{
    QImage part = filled(qRgb(0, 0, 0), image.width(), image.height());
    for (int x = 0; x < 8; ++x) {
        part.setPixel(x, 0, image.pixel(x, 0));
    }
    return part;
}

struct Sequence {
    const char* name;
    std::vector<Colour> palette;
    std::vector<QImage> frames;
    int stored;  // frames the file must hold
};

std::vector<Sequence> sequences()
{
    const QImage black = filled(qRgb(0, 0, 0));
    const QImage dot = with(black, 3, 4, qRgb(0, 255, 255));
    const QImage twoDots = with(dot, 15, 11, qRgb(255, 255, 255));
    return {
        {"one frame", {0x000000}, {black}, 1},
        {"equal frames are one", {0x000000, 0x00FFFF}, {black, black, black, dot, dot, black}, 3},
        {"changes at the corners", {0x000000, 0x00FFFF, 0xFFFFFF}, {black, dot, twoDots, dot, black}, 5},
        // XORed overlaps make colours outside the table: those frames carry
        // their own.
        {"colours outside the table", {0x000000}, {black, with(black, 0, 0, qRgb(1, 2, 3)), dot, filled(qRgb(9, 8, 7))}, 4},
        {"first frame outside the table", {}, {filled(qRgb(200, 100, 50)), black}, 2},
        // Too many colours for one frame are reduced; the next frame that
        // fits the table is shown exactly again, everywhere.
        {"reduced, then exact again", {0x000000}, {filled(qRgb(0, 0, 0), 32, 16), manyColours(32, 16), filled(qRgb(0, 0, 0), 32, 16)}, 3},
        // Pixels the reduced frame showed near their colours are written
        // again where the next frame has those colours exactly.
        {"reduced, then part of it exact", {0x000000}, {filled(qRgb(0, 0, 0), 32, 16), manyColours(32, 16), partOf(manyColours(32, 16))}, 3},
    };
}

TEST(GifMovie, PlaysBackEveryFrameAt50PerSecond)
{
    for (const Sequence& s : sequences()) {
        SCOPED_TRACE(s.name);
        const QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("movie.gif")).toStdString();
        {
            GifMovie movie(path, s.frames.front().width(), s.frames.front().height(), s.palette);
            for (const QImage& f : s.frames) {
                movie.add(f);
            }
            movie.finish();
            EXPECT_EQ(movie.framesWritten(), s.stored);
        }
        const testing::PlayedGif played = playGif(path);
        ASSERT_EQ(played.problem, "");
        EXPECT_TRUE(played.loops);
        EXPECT_EQ(played.frames, s.stored);
        ASSERT_EQ(played.steps.size(), s.frames.size());
        for (std::size_t i = 0; i < s.frames.size(); ++i) {
            if (std::string(s.name).starts_with("reduced") && i == 1) {
                continue;  // the reduced frame is near, not equal
            }
            EXPECT_EQ(played.steps[i], s.frames[i]) << "step " << i;
        }
    }
}

TEST(GifMovie, LongStillRunIsSplitBelowTheLongestDelay)
{
    const QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("still.gif")).toStdString();
    const QImage black = filled(qRgb(0, 0, 0), 2, 2);
    constexpr int kSteps = 40000;  // 800 s, more than a 16-bit delay in hundredths
    {
        GifMovie movie(path, 2, 2, {0x000000});
        for (int i = 0; i < kSteps; ++i) {
            movie.add(black);
        }
        movie.finish();
        EXPECT_EQ(movie.framesWritten(), 2);
    }
    const testing::PlayedGif played = playGif(path);
    ASSERT_EQ(played.problem, "");
    EXPECT_EQ(played.steps.size(), static_cast<std::size_t>(kSteps));
}

TEST(GifMovie, FailuresAreErrorsNotSilence)
{
    EXPECT_THROW(GifMovie("/nonexistent-folder/x.gif", 4, 4, {}), GifError);
    const QTemporaryDir dir;
    GifMovie movie(dir.filePath(QStringLiteral("a.gif")).toStdString(), 4, 4, {});
    EXPECT_THROW(movie.add(filled(0xFF000000u, 5, 4)), GifError);
    const std::vector<Colour> tooMany(256, 0);
    EXPECT_THROW(GifMovie(dir.filePath(QStringLiteral("b.gif")).toStdString(), 4, 4, tooMany), GifError);
}

}  // namespace
}  // namespace zekra::replay
