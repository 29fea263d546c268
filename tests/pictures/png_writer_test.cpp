// The pictures' PNG files: a palette of the picture's own colours up to 256
// of them and full colour beyond, the same pixels either way, and as many
// writers as the processors the process may run on.

#include <gtest/gtest.h>
#include <sched.h>

#include <QDir>
#include <QTemporaryDir>
#include <thread>

#include "tools/replay/png_writer.h"

namespace zekra::replay {
namespace {

// A 320 x 420 picture in `colours` colours: black, with bands of the others.
QImage pictureOf(int colours)
{
    QImage image(320, 420, QImage::Format_RGB32);
    image.fill(0xFF000000u);
    for (int i = 1; i < colours; ++i) {
        const QRgb colour = 0xFF000000u | static_cast<QRgb>(i * 0x010305);
        for (int x = 0; x < 16; ++x) {
            image.setPixel((i * 16 + x) % 320, (i * 16) / 320, colour);
        }
    }
    return image;
}

TEST(PngPictures, APaletteUpTo256ColoursFullColourBeyond)
{
    const QTemporaryDir dir;
    struct Case {
        int colours;
        bool palette;
    };
    const Case cases[] = {{1, true}, {3, true}, {200, true}, {256, true}, {257, false}, {400, false}};
    PngWriter writer(3);
    for (const Case& c : cases) {
        const QImage picture = pictureOf(c.colours);
        const QImage indexed = withPalette(picture);
        EXPECT_EQ(!indexed.isNull(), c.palette) << c.colours;
        if (c.palette) {
            EXPECT_EQ(indexed.colorCount(), c.colours);
            EXPECT_EQ(indexed.convertToFormat(QImage::Format_RGB32), picture) << c.colours;
        }
        ASSERT_TRUE(writer.write(picture, dir.filePath(QString::number(c.colours) + QStringLiteral(".png"))));
    }
    ASSERT_EQ(writer.finish(), std::nullopt);
    for (const Case& c : cases) {
        const QImage read(dir.filePath(QString::number(c.colours) + QStringLiteral(".png")));
        // A palette of greys alone may be written as a grey picture: a byte a pixel too.
        EXPECT_EQ(read.depth() <= 8, c.palette) << c.colours << " colours, format " << read.format();
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), pictureOf(c.colours)) << c.colours;
    }
}

TEST(PngPictures, AFailedWriteIsNamedAndEndsTheQueue)
{
    const QTemporaryDir dir;
    PngWriter writer(2);
    ASSERT_TRUE(writer.write(pictureOf(3), dir.filePath(QStringLiteral("none/a.png"))));
    EXPECT_EQ(writer.finish(), dir.filePath(QStringLiteral("none/a.png")));
    EXPECT_FALSE(writer.write(pictureOf(3), dir.filePath(QStringLiteral("b.png"))));
    EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("b.png")));
}

// The affinity is the calling thread's; a thread of its own is pinned.
TEST(PngPictures, WritersFollowTheProcessorsThisProcessMayUse)
{
    int all = 0;
    int pinned = 0;
    std::thread probe([&] {
        all = usableProcessors();
        cpu_set_t set;
        ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
        int first = 0;
        while (!CPU_ISSET(first, &set)) {
            ++first;
        }
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        pinned = usableProcessors();
    });
    probe.join();
    EXPECT_EQ(pinned, 1);
    cpu_set_t set;
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    EXPECT_EQ(all, CPU_COUNT(&set));
}

}  // namespace
}  // namespace zekra::replay
