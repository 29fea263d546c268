/*
 * Checks the game's main window against real state: properties, buttons, menu, mode switches, and
 * the pixels on its drawing surface. Each test gets a window freshly created by the fixture, then
 * calls click handlers or drawing functions directly and reads the outcome from the form and from
 * world globals such as settings, score and objCount. Those globals outlive a single test, so a
 * test sets the ones it depends on or relies on window creation to reset them. No idle handler
 * runs, so the surface changes only when a test draws or composes a frame.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <memory>

#include "render/frame_drawing.h"
#include "shell/windows/Unit1.h"
#include "world/player.h"
#include "world/settings.h"
#include "world/world_state.h"
#include "tests/support/settings_print.h"
#include "tests/widget/lone_main_window.h"

namespace zekra {
namespace {

// The base SetUp makes the form and fills form_, so the override has to call it; otherwise form_
// stays null and every test here dereferences it.
class MainWindow : public test::LoneMainWindow {
protected:
    void SetUp() override
    {
        // Each value differs from the one expected after creation (1 against 1500, 99 against 20,
        // each flag inverted), so a field that creation skips shows up. It has to come before the
        // base SetUp, which creates the window.
        settings = GameSettings{1, false, false, 99, true};  // creation must set every one
        LoneMainWindow::SetUp();
    }
};

TEST_F(MainWindow, IsCreatedWithItsProperties)
{
    EXPECT_TRUE(errors_.texts().empty());
    EXPECT_EQ(form_->windowTitle(), QString("Zekra for Windows"));
    EXPECT_EQ(form_->client()->size(), QSize(320, 420));
    EXPECT_EQ(form_->canvas().surface.width(), 320);
    EXPECT_EQ(form_->canvas().surface.height(), 420);
    EXPECT_EQ(form_->canvas().surface.pixel(160, 200), black);
    // Centred across the screen: 160 is half the 320-pixel client width, so a screen 800 wide
    // gives x = 240.
    EXPECT_EQ(form_->pos(), QPoint(toolkit::screenWidth() / 2 - 160, 50));
    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    form_->show();
    EXPECT_EQ(form_->minimumSize(), form_->maximumSize());  // fixed size
    EXPECT_EQ(form_->client()->geometry().size(), QSize(320, 420));

    const QFont& font = form_->canvas().font();
    EXPECT_EQ(font.family(), QString::fromUtf8("MS 明朝"));
    EXPECT_EQ(form_->canvas().cellHeight, 27);
    // The face fills the 27-row cell as far as it can: one pixel larger and
    // its ascent plus descent would not fit.
    const QFontMetrics metrics(font);
    EXPECT_LE(metrics.ascent() + metrics.descent(), 27);
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).ascent() + QFontMetrics(larger).descent(), 27);
    EXPECT_TRUE(font.italic());
    EXPECT_EQ(form_->canvas().fontColour, aqua);
    EXPECT_EQ(form_->canvas().brushColour, black);

    EXPECT_EQ(settings, (GameSettings{1500, true, true, 20, false}));
    EXPECT_TRUE(titleMode);
    EXPECT_EQ(objCount, 1);
    EXPECT_EQ(objects[0].x, 144);
    EXPECT_EQ(objects[0].y, 348);
}

TEST_F(MainWindow, ButtonsHaveTheirCaptionsPlacesAndFont)
{
    struct Case {
        QPushButton* button;
        const char* caption;
        QRect geometry;
        bool hidden;
    };
    // Geometry is relative to the client area, the buttons' parent. Button1 is centred there: 110
    // plus half of 100 is 160, half of 320. isHidden is used rather than isVisible, which would
    // also be false for a button whose window is not shown yet.
    for (const Case& c : {Case{form_->Button1, "&Start!", QRect(110, 350, 100, 33), false},
                          Case{form_->Button2, "&End", QRect(180, 350, 75, 25), true},
                          Case{form_->Button3, "&Retry", QRect(80, 350, 75, 25), true}}) {
        EXPECT_EQ(c.button->text(), QString(c.caption));
        EXPECT_EQ(c.button->geometry(), c.geometry) << c.caption;
        EXPECT_EQ(c.button->isHidden(), c.hidden) << c.caption;
        EXPECT_EQ(c.button->font().family(), QString("System"));
        EXPECT_EQ(c.button->font().pixelSize(), 13);
        EXPECT_EQ(c.button->parentWidget(), form_->client());
    }
}

TEST_F(MainWindow, MenuHasEveryItemInOrder)
{
    QStringList seen;
    // Flattens the menu bar into one list, each menu's title followed by its items, with "-" for a
    // separator. Every top-level action must own a menu, because its pointer is used unchecked;
    // submenus are not entered.
    for (QAction* top : form_->menuBar()->actions()) {
        seen << top->text();
        for (QAction* item : top->menu()->actions()) {
            seen << (item->isSeparator() ? QString("-") : item->text());
        }
    }
    const QStringList expected{QString::fromUtf8("ｹﾞｰﾑ(&G)"),       QString::fromUtf8("BEST 5(&B)"),
                               QString("-"),                         QString::fromUtf8("終了(&X)"),
                               QString::fromUtf8("ｵﾌﾟｼｮﾝ(&O)"),     QString::fromUtf8("難易度設定(&C)"),
                               QString::fromUtf8("背景設定(&B)"),    QString::fromUtf8("スプライト設定(&S)"),
                               QString::fromUtf8("キー設定(&K)"),
                               QString("-"),                         QString::fromUtf8("挑戦！！"),
                               QString::fromUtf8("ﾊﾞｰｼﾞｮﾝ情報(&V)"), QString("-"),
                               QString::fromUtf8("全画面表示(&F)"),  QString::fromUtf8("表示倍率(&Z)"),
                               QString::fromUtf8("サウンド(&U)"),    QString::fromUtf8("消音(&M)"),
                               QString("-"),
                               QString("English(&E)"),               QString::fromUtf8("ﾍﾙﾌﾟ(&H)"),
                               QString::fromUtf8("表示(&P)")};
    EXPECT_EQ(seen, expected);
}

TEST_F(MainWindow, StartAndRetrySwitchModesAndButtons)
{
    form_->Button1Click();
    EXPECT_FALSE(titleMode);
    EXPECT_TRUE(form_->Button1->isHidden());
    // Leaves the state of a finished game, each value unlike what Retry must restore, so a missed
    // reset is seen. The 400 also differs from the 1500 set at creation, which would return if
    // Retry reapplied the defaults.
    score = 1234;
    lives = -1;
    gameOver = true;
    objCount = 7;
    settings.powerInterval = 400;  // a setting chosen in a dialog
    form_->Button3Click();
    EXPECT_TRUE(titleMode);
    EXPECT_FALSE(gameOver);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(lives, 5);
    EXPECT_EQ(objCount, 1);
    EXPECT_EQ(settings.powerInterval, 400);  // Retry keeps the settings
    EXPECT_FALSE(form_->Button1->isHidden());
    EXPECT_TRUE(form_->Button2->isHidden());
    EXPECT_TRUE(form_->Button3->isHidden());
}

}  // namespace
}  // namespace zekra

namespace zekra {
namespace {

// The client area keeps what the game drew: a repaint (after a dialog or
// another window covered it) shows the drawing again, not a blank.
TEST_F(MainWindow, RepaintShowsWhatTheGameDrew)
{
    form_->show();
    // Drawn on the surface only, so the pixel can reach the grabbed image only through the
    // client's own painting.
    form_->canvas().surface.setPixel(5, 7, aqua);
    form_->canvas().textOut(10, 100, QStringLiteral("Score :0"));
    // QImage comparison also compares formats, hence the conversion before the two are matched.
    const QImage shown = form_->client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = form_->canvas().surface.image();
    ASSERT_EQ(shown.size(), drawn.size());
    // QImage::pixel returns an opaque alpha in the top byte; the mask leaves the 24-bit colour.
    EXPECT_EQ(shown.pixel(5, 7) & 0xFFFFFFu, aqua);
    // Rows 0 to 339 stop short of the button at row 350 and still hold both the pixel and the
    // text.
    const QRect aboveTheButtons(0, 0, 320, 340);  // the Start button is a child widget of its own
    EXPECT_EQ(shown.copy(aboveTheButtons), drawn.copy(aboveTheButtons));
}

}  // namespace
}  // namespace zekra

namespace zekra {
namespace {

// The score line's opaque cells are the window font's 27-row cells, rows 5
// to 31, whatever height the substituted face's letters have.
TEST_F(MainWindow, ScoreTextIsDrawnOnCells27RowsHigh)
{
    // Neither the text's aqua nor the cells' black, so a cell's background counts as drawn too.
    constexpr Colour kGrey = 0x404040;
    Surface& window = form_->canvas().surface;
    window.fill(kGrey);
    frameNo = 2;  // no full erase: only the objects and the text are drawn
    dirtyRects.count = 0;
    score = 0;
    composeFrame();
    presentFrame();
    const int advance = QFontMetrics(form_->canvas().font()).horizontalAdvance(QStringLiteral("Score :0"));
    // A zero width would leave the column loops below with nothing to check.
    ASSERT_GT(advance, 20);
    int first = -1;
    int last = -1;
    // Scans past row 31 so that text spilling below its cell is noticed. first keeps the earliest
    // drawn row, while last moves on with each one; 27 rows from row 5 end at 31.
    for (int r = 0; r < 35; ++r) {
        bool drawn = false;
        for (int c = 10; c < 10 + advance; ++c) {
            drawn = drawn || window.pixel(c, r) != kGrey;
        }
        if (drawn) {
            first = first < 0 ? r : first;
            last = r;
        }
    }
    EXPECT_EQ(first, 5);
    EXPECT_EQ(last, 31);
    // The scan above needs just one changed pixel per row; this requires every pixel of the cells
    // to be covered, gaps between letters included.
    for (int r = 5; r <= 31; ++r) {
        for (int c = 10; c < 10 + advance; ++c) {
            ASSERT_NE(window.pixel(c, r), kGrey) << c << "," << r;
        }
    }
}

}  // namespace
}  // namespace zekra
