// Big screens: the window surface's enlarged copy (whole blocks, text drawn
// at the larger size), the client area shown zoomed with its buttons, and
// the whole scale that fullscreen picks.

#include <gtest/gtest.h>

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include "platform/raster/surface.h"
#include "platform/raster/text_stamp.h"
#include "platform/toolkit/frame_watch.h"
#include "shell/desktop/program_scale.h"
#include "shell/desktop/remembered_settings.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/pieces/stage.h"
#include "tests/widget/lone_main_window.h"

namespace zekra {
namespace {

// The picture enlarged `k` times, each pixel a k x k block.
QImage blocks(const QImage& image, int k)
{
    QImage out(image.width() * k, image.height() * k, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            out.setPixel(x, y, image.pixel(x / k, y / k));
        }
    }
    return out;
}

QFont windowFont()
{
    QFont font(QString::fromUtf8("MS 明朝"));
    font.setPixelSize(27);
    font.setItalic(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

TEST(EnlargedCopy, FollowsEveryDrawingOperationInWholeBlocks)
{
    Surface source(40, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            source.setPixel(x, y, static_cast<Colour>((x * 0x070301 + y * 0x010507) & 0xFFFFFF));
        }
    }
    for (const int k : {2, 3, 6}) {
        SCOPED_TRACE(::testing::Message() << "scale " << k);
        Surface s(64, 48);
        s.fill(0x102030);
        s.setShownScale(k);
        EXPECT_EQ(s.shownImage(), blocks(s.image(), k));  // taken over whole
        s.setPixel(3, 4, aqua);
        s.setPixel(-1, 4, aqua);  // outside: nothing
        fillRect(s, 10, 10, 20, 5, RasterOp::blackness);
        for (const RasterOp op : {RasterOp::srcCopy, RasterOp::srcAnd, RasterOp::srcInvert, RasterOp::mergePaint}) {
            blockTransfer(s, 30 + static_cast<int>(op) % 7, 20, 40, 30, source, 0, 0, op);
        }
        blockTransfer(s, 2, 2, 20, 20, s, 5, 5, RasterOp::srcCopy);         // within itself
        blockTransfer(s, -5, -5, 20, 20, source, 0, 0, RasterOp::srcCopy);  // clipped
        EXPECT_EQ(s.shownImage(), blocks(s.image(), k));
        s.fill(white);
        EXPECT_EQ(s.shownImage(), blocks(s.image(), k));
    }
}

TEST(EnlargedCopy, ScaleOneKeepsNoCopy)
{
    Surface s(10, 10);
    s.setShownScale(3);
    s.setShownScale(1);
    s.setPixel(1, 1, aqua);
    EXPECT_EQ(s.shownImage().size(), QSize(10, 10));
    EXPECT_EQ(s.shownImage().cacheKey(), s.image().cacheKey());
}

TEST(EnlargedCopy, TextIsDrawnAtTheLargerSizeNotEnlarged)
{
    const int k = 3;
    Surface s(320, 60);
    fillRect(s, 0, 0, 320, 60, RasterOp::blackness);
    s.setPixel(300, 50, 0xFF0000);  // something the text does not touch
    s.setShownScale(k);
    textOut(s, 10, 5, QStringLiteral("Score :1234"), windowFont(), 27, aqua, black);

    const QImage& shown = s.shownImage();
    // Outside the text, whole blocks as before.
    EXPECT_EQ(shown.pixel(300 * k + 2, 50 * k + 2) & 0xFFFFFFu, 0xFF0000u);
    // Inside, the glyphs have edges finer than a game pixel: some block of
    // k x k is not of one colour.
    int aquaSmall = 0, aquaShown = 0, mixedBlocks = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 320; ++x) {
            aquaSmall += (s.pixel(x, y) == aqua);
            int inBlock = 0;
            for (int j = 0; j < k; ++j) {
                for (int i = 0; i < k; ++i) {
                    inBlock += (shown.pixel(x * k + i, y * k + j) & 0xFFFFFFu) == aqua;
                }
            }
            aquaShown += inBlock;
            mixedBlocks += (inBlock != 0 && inBlock != k * k);
        }
    }
    ASSERT_GT(aquaSmall, 100);
    EXPECT_GT(mixedBlocks, 50);
    // The same text, as much ink: about k * k times the small glyphs' pixels.
    EXPECT_GT(aquaShown, aquaSmall * k * k * 6 / 10);
    EXPECT_LT(aquaShown, aquaSmall * k * k * 14 / 10);
}

// The score line is stamped from kept texts: on an enlarged surface the
// stamp gives what textOut gives, in the pixels and in the enlarged copy.
TEST(EnlargedCopy, AStampedTextEqualsTheTextDrawnAfresh)
{
    struct Case {
        const char* text;
        int x, y, scale;
    };
    for (const Case& c : {Case{"Score :0", 10, 5, 2}, Case{"P:5", 250, 5, 3}, Case{"Score :123450", 200, 5, 2},
                          Case{"YOUR SCORE", -7, 40, 4}}) {
        SCOPED_TRACE(::testing::Message() << c.text << " at " << c.x << ", " << c.y << " scale " << c.scale);
        Surface fresh(320, 80);
        fresh.fill(0x000040);
        fresh.setPixel(c.x + 3, c.y + 30, aqua);  // under the overhang
        Surface stamped = fresh;
        fresh.setShownScale(c.scale);
        stamped.setShownScale(c.scale);
        const QString text = QString::fromLatin1(c.text);
        textOut(fresh, c.x, c.y, text, windowFont(), 27, aqua, black);
        const TextStamp stamp(text, windowFont(), 27, aqua, black);
        ASSERT_TRUE(stamp.valid());
        stamp.draw(stamped, c.x, c.y);
        EXPECT_EQ(stamped.image(), fresh.image());
        EXPECT_EQ(stamped.shownImage(), fresh.shownImage());
    }
}

// A text written over the last one (the lives counter going from 5 to 4)
// leaves, in the enlarged copy too, exactly what the new text alone gives:
// nothing of the old digit, nothing of the new one cut off.
TEST(EnlargedCopy, ATextWrittenOverTheLastErasesIt)
{
    struct Case {
        const char* before;
        const char* after;
        int x;
    };
    for (const int k : {1, 2, 3, 4}) {
        for (const Case& c : {Case{"P:5", "P:4", 250}, Case{"P:1", "P:0", 250}, Case{"Score :90", "Score :100", 10}}) {
            SCOPED_TRACE(::testing::Message() << c.before << " then " << c.after << " at scale " << k);
            Surface overwritten(320, 40);
            fillRect(overwritten, 0, 0, 320, 40, RasterOp::blackness);
            Surface fresh = overwritten;
            overwritten.setShownScale(k);
            fresh.setShownScale(k);
            textOut(overwritten, c.x, 5, QString::fromLatin1(c.before), windowFont(), 27, aqua, black);
            textOut(overwritten, c.x, 5, QString::fromLatin1(c.after), windowFont(), 27, aqua, black);
            textOut(fresh, c.x, 5, QString::fromLatin1(c.after), windowFont(), 27, aqua, black);
            // What the game pixels keep of the old text (the italic lean
            // past the cells, as the window's text output leaves it) the
            // enlarged copy may keep; nothing else.
            int strayShown = 0;
            for (int y = 0; y < 40 * k; ++y) {
                for (int x = 0; x < 320 * k; ++x) {
                    strayShown += overwritten.shownImage().pixel(x, y) != fresh.shownImage().pixel(x, y) &&
                                  overwritten.image().pixel(x / k, y / k) == fresh.image().pixel(x / k, y / k);
                }
            }
            EXPECT_EQ(strayShown, 0);
        }
    }
}

// On an enlarged screen a one-pixel border rounds to no width: the title bar
// alone still makes a frame, which the window is placed by.
TEST(FrameWatch, AFrameOfNoWidthIsStillAFrame)
{
    struct Case {
        QSize frame;
        bool framed;
    };
    for (const Case& c : {Case{{2, 20}, true}, Case{{2, 11}, true}, Case{{0, 7}, true}, Case{{4, 0}, true},
                          Case{{0, 0}, false}, Case{{-320, -439}, false}, Case{{-2, 10}, false}}) {
        EXPECT_EQ(toolkit::isFramed(c.frame), c.framed) << c.frame.width() << " x " << c.frame.height();
    }
}

TEST(Fullscreen, PicksTheLargestWholeScaleThatFits)
{
    struct Case {
        QSize available, design;
        int scale;
    };
    const QSize game(320, 420);
    const Case cases[] = {
        {{1280, 1000}, game, 2},  // 1280 x 1024 under a menu bar
        {{1280, 839}, game, 1},   // one row short of twice
        {{1280, 840}, game, 2},        {{1920, 1050}, game, 2}, {{2560, 1410}, game, 3},
        {{3840, 2130}, game, 5},       {{959, 2000}, game, 2},  // the width decides
        {{200, 200}, game, 1},                                  // never below 1
        {{1280, 1000}, {599, 213}, 2},                          // the window as designed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Stage::fittingScale(c.available, c.design), c.scale)
            << c.available.width() << " x " << c.available.height();
    }
}

using ZoomedWindow = test::LoneMainWindow;

// Zoomed twice, the client area shows every game pixel as 2 x 2 screen
// pixels and its buttons at twice their size; zoom 1 gives the design back.
TEST_F(ZoomedWindow, ShowsGamePixelsAsBlocksAndButtonsEnlarged)
{
    form_->show();
    ClientArea* client = form_->client();
    Surface& surface = form_->canvas().surface;
    for (int i = 0; i < 40; ++i) {
        surface.setPixel(7 * i % 320, 3 * i + 40, static_cast<Colour>(0x3F1F0F * (i + 1) & 0xFFFFFF));
    }
    client->setZoom(2.0);
    EXPECT_EQ(client->size(), QSize(640, 840));
    EXPECT_EQ(form_->Button1->geometry(), QRect(220, 700, 200, 66));
    EXPECT_EQ(form_->Button1->font().pixelSize(), 26);
    EXPECT_EQ(form_->Button3->geometry(), QRect(160, 700, 150, 50));

    const QImage shown = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(640, 840));
    const QRect aboveTheButtons(0, 0, 320, 340);
    EXPECT_EQ(shown.copy(QRect(0, 0, 640, 680)), blocks(surface.image().copy(aboveTheButtons), 2));

    // Text drawn while zoomed is shown at the larger size: some 2 x 2 block
    // of its cells holds two colours.
    form_->canvas().textOut(10, 5, QStringLiteral("Score :0"));
    const QImage withText = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int mixed = 0;
    for (int y = 5; y < 30; ++y) {
        for (int x = 10; x < 120; ++x) {
            const QRgb c = withText.pixel(2 * x, 2 * y);
            mixed += withText.pixel(2 * x + 1, 2 * y) != c || withText.pixel(2 * x, 2 * y + 1) != c ||
                     withText.pixel(2 * x + 1, 2 * y + 1) != c;
        }
    }
    EXPECT_GT(mixed, 20);

    client->setZoom(1.0);
    EXPECT_EQ(client->size(), QSize(320, 420));
    EXPECT_EQ(form_->Button1->geometry(), QRect(110, 350, 100, 33));
    EXPECT_EQ(form_->Button1->font().pixelSize(), 13);
    EXPECT_EQ(form_->Button3->geometry(), QRect(80, 350, 75, 25));
}

// The scale menu: it says that a choice acts from the next start, holds one
// choice of 1x to 6x, and is what the settings file remembers.
TEST_F(ZoomedWindow, ScaleMenuHoldsTheNextStartsScale)
{
    QStringList texts;
    for (QAction* item : form_->scaleMenu->actions()) {
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    EXPECT_EQ(texts,
              (QStringList{QString::fromUtf8("（次回の起動から有効）"), "-", QString::fromUtf8("1倍(&1)"),
                           QString::fromUtf8("2倍(&2)"), QString::fromUtf8("3倍(&3)"), QString::fromUtf8("4倍(&4)"),
                           QString::fromUtf8("5倍(&5)"), QString::fromUtf8("6倍(&6)")}));
    EXPECT_FALSE(form_->scaleMenu->actions().constFirst()->isEnabled());
    EXPECT_EQ(form_->nextStartScale(), 1);

    form_->scaleItems.at(3)->trigger();
    EXPECT_EQ(form_->nextStartScale(), 4);
    int checked = 0;
    for (QAction* item : form_->scaleItems) {
        checked += item->isChecked();
    }
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(currentSettings().scale, 4);
    EXPECT_EQ(form_->client()->size(), QSize(320, 420));  // not in this run

    RememberedSettings remembered;
    remembered.scale = 6;
    applySettings(remembered);
    EXPECT_EQ(form_->nextStartScale(), 6);
    EXPECT_TRUE(form_->scaleItems.at(5)->isChecked());
}

TEST(ProgramScale, MultipliesTheUsersOwnFactor)
{
    struct Case {
        const char* users;
        int scale;
        const char* factor;
    };
    for (const Case& c : {Case{"", 1, "1"}, Case{"", 2, "2"}, Case{"", 6, "6"}, Case{"1.5", 2, "3"}, Case{"2", 3, "6"},
                          Case{"1.25", 6, "7.5"}, Case{"big", 2, "2"}, Case{"0", 2, "2"}, Case{"-2", 2, "2"},
                          Case{"", 9, "6"}, Case{"", 0, "1"}}) {
        EXPECT_EQ(toolkitScaleFactor(c.users, c.scale), QByteArray(c.factor)) << c.users << " x " << c.scale;
    }
    // The factor of this run, and the user's own put back for a restart.
    const QByteArray before = qgetenv("QT_SCALE_FACTOR");
    qputenv("QT_SCALE_FACTOR", "1.5");
    applyProgramScale(2);
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("3"));
    applyProgramScale(3);  // from the user's factor again, not from the last
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("4.5"));
    restoreUsersScaleFactor();
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("1.5"));
    // A desktop scale too large for the screen: the next start's factor
    // gives the whole ratio wanted, whatever part of the ratio the factor is.
    struct Next {
        const char* inUse;
        double now;
        int wanted;
        const char* factor;
    };
    for (const Next& n : {Next{"3", 3.0, 2, "2"}, Next{"3", 3.0, 1, "1"}, Next{"1.5", 3.0, 1, "0.5"},
                          Next{"", 2.0, 1, "0.5"}, Next{"2.5", 2.5, 2, "2"}}) {
        qputenv("QT_SCALE_FACTOR", n.inUse);
        scaleFactorForNextStart(n.now, n.wanted);
        EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray(n.factor)) << n.inUse << " at " << n.now;
    }
    if (before.isEmpty()) {
        qunsetenv("QT_SCALE_FACTOR");
    } else {
        qputenv("QT_SCALE_FACTOR", before);
    }
}

}  // namespace
}  // namespace zekra
