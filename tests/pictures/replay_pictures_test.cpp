// The tool's run with pictures: the world is the same as without them, the
// chosen frames are written under their names, and the animated picture
// shows exactly the PNG pictures, one per 1/50 s.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "tests/pictures/gif_reader.h"
#include "tools/replay/replay_pictures.h"
#include "world/replay/replay_run.h"
#include "world/settings.h"

namespace zekra::replay {
namespace {

// A game with kills, power-ups and weapon changes, a death and a respawn.
ReplayScript busyGame()
{
    ReplayScript s;
    s.seed = 8;
    s.frames = 400;
    s.powerInterval = 60;
    // Each pair is a frame and the keys held from it until the next pair: 20 from frame 40 to 89,
    // then 18. Bit 16 stays set throughout.
    s.keyChanges = {{1, 17}, {40, 16 + 4}, {90, 18}, {200, 16 + 8}, {320, 16}};
    return s;
}

// The trace goes through a temporary file because the run writes to a C stream; the position after
// the run is the text's length.
std::string traceOf(const ReplayScript& s, const ReplayWatch& watch)
{
    std::FILE* out = std::tmpfile();
    runReplay(s, out, watch);
    std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
    std::rewind(out);
    // Cut to what was really read, so a short read shows as a difference in length and not as
    // trailing zero bytes.
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    // The settings are global and outlive the run; without this reset one run's choices could
    // reach the next.
    settings = GameSettings{};
    return text;
}

TEST(ReplayPictures, DrawingLeavesTheWorldAlone)
{
    const PictureSettings cases[] = {
        {true, false, std::nullopt},
        {false, true, 7u},
        {true, true, 0u},
    };
    // The reference run has an empty watch, so nothing is drawn in it.
    const std::string plain = traceOf(busyGame(), {});
    // Two empty traces would also be equal; 400 frames at 40 characters each ask for more than
    // 16000.
    ASSERT_GT(plain.size(), 400u * 40u);
    for (const PictureSettings& p : cases) {
        SCOPED_TRACE(std::to_string(p.fullSprites) + std::to_string(p.background));
        ReplayScript s = busyGame();
        s.pictures = p;
        // The window and the script get the same settings, and both are made anew for each case.
        HeadlessWindow window(p);
        int drawn = 0;
        ReplayWatch watch;
        watch.draw = [&](std::int32_t) {
            window.drawFrame([] {});
            ++drawn;
        };
        EXPECT_EQ(traceOf(s, watch), plain);
        // Shows that the drawing really took place in every frame, without which the equal traces
        // would prove nothing.
        EXPECT_EQ(drawn, 400);
    }
}

TEST(ReplayPictures, ChosenFramesAreWrittenAndTheAnimationShowsThem)
{
    const QTemporaryDir dir;
    PictureRequest request;
    // Neither level of this folder exists yet, so the call has to make both. The GIF goes outside
    // it, which keeps the listing below to PNG files.
    request.folder = dir.filePath(QStringLiteral("made/here"));
    request.buffers = true;
    request.gif = dir.filePath(QStringLiteral("game.gif"));
    request.from = 120;
    request.to = 180;
    ReplayScript s = busyGame();
    s.pictures = {false, true, 99u};
    const PictureResult result = writeReplayPictures(s, request);
    settings = GameSettings{};
    // Both ends count: 180 - 120 + 1 = 61. The script itself goes on to frame 400.
    EXPECT_EQ(result.chosen, 61);
    EXPECT_EQ(result.lastFrame, 180);

    QStringList wanted;
    for (int f = 120; f <= 180; ++f) {
        wanted << pictureName('b', f) << pictureName('f', f);
    }
    wanted.sort();
    // The whole listing is compared, so a stray file fails as surely as a missing one: 61 names
    // with b, then 61 with f.
    EXPECT_EQ(QDir(request.folder).entryList(QDir::Files, QDir::Name), wanted);

    const zekra::testing::PlayedGif played = zekra::testing::playGif(request.gif.toStdString());
    ASSERT_EQ(played.problem, "");
    // Must hold before the loop, which takes frame 120 from step 0 and frame 180 from step 60.
    ASSERT_EQ(played.steps.size(), 61u);
    EXPECT_EQ(played.width, 320);
    EXPECT_EQ(played.height, 420);
    for (int f = 120; f <= 180; ++f) {
        const QImage png(QDir(request.folder).filePath(pictureName('f', f)));
        ASSERT_EQ(png.size(), QSize(320, 420));
        // A PNG may load with a palette, and images of different formats never compare equal,
        // hence the conversion.
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), played.steps[static_cast<std::size_t>(f - 120)])
            << "frame " << f;
        // The animation shows the f pictures, so the b pictures are checked for their size alone.
        const QImage back(QDir(request.folder).filePath(pictureName('b', f)));
        EXPECT_EQ(back.size(), QSize(320, 420));
    }
}

TEST(ReplayPictures, NamesCarryTheFrameNumber)
{
    // Zeros pad the number to six digits; a longer one keeps all its digits, as the last case does
    // with ten.
    EXPECT_EQ(pictureName('f', 1), QStringLiteral("f000001.png"));
    EXPECT_EQ(pictureName('b', 123456), QStringLiteral("b123456.png"));
    EXPECT_EQ(pictureName('f', 2147483647), QStringLiteral("f2147483647.png"));
}

TEST(ReplayPictures, AFolderThatCannotBeMadeIsAnError)
{
    const QTemporaryDir dir;
    // A plain file stands where a parent folder would be needed, so neither a folder nor a GIF can
    // be created beneath it.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    PictureRequest request;
    request.folder = dir.filePath(QStringLiteral("file/pictures"));
    EXPECT_THROW(writeReplayPictures(busyGame(), request), PictureError);
    // With no folder asked for, the second error can come from the GIF's path alone.
    request.folder.clear();
    request.gif = dir.filePath(QStringLiteral("file/game.gif"));
    EXPECT_THROW(writeReplayPictures(busyGame(), request), PictureError);
    settings = GameSettings{};
}

}  // namespace
}  // namespace zekra::replay
