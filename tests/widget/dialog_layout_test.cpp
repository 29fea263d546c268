// The eight dialogs as designed: caption, frame, size and place on the
// screen, and every control's kind, text, font and start selection.

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <vector>

#include "tests/widget/dialog_fixture.h"

namespace zekra::test {
namespace {

// Decides which size a row states and how it is checked: fixedClient compares the area inside the
// frame and wants resizing locked, while sizeableOuter compares the window with its frame and
// wants resizing possible.
enum class Frame { fixedClient, sizeableOuter };

// The selected flag is compared for radio buttons and ignored for other kinds.
struct ControlRow {
    const char* name;
    const char* kind;  // Qt class the control must be
    const char* text;  // caption, label text or group title
    bool selected = false;
};

// One row feeds the three DialogLayout tests: the window, the controls it lists, and the count of
// controls. A control added to a dialog therefore needs a row here, or NoOthers fails.
struct DialogRow {
    const char* object;
    const char* caption;
    Frame frame;
    QSize size;      // client size for a fixed frame, outer size for a sizeable one
    QPoint topLeft;  // of the whole window; (-1, -1): centred on the screen
    int characterHeight;
    std::vector<ControlRow> controls;
};

const std::vector<DialogRow>& dialogs()
{
    // Built on the first call, so the table is ready whenever gtest asks for the parameters,
    // whatever the order of static initialisation.
    static const std::vector<DialogRow> rows = {
        {"nani", "難易度設定", Frame::fixedClient, {246, 205}, {255, 182}, 15,
         {
             {"GroupBox1", "QGroupBox", ""},
             {"RadioButton1", "QRadioButton", "      HARD"},
             {"RadioButton2", "QRadioButton", "    NORMAL", true},
             {"RadioButton3", "QRadioButton", "       EASY"},
             {"Button1", "QPushButton", "OK"},
         }},
        {"haik", "背景", Frame::fixedClient, {174, 129}, {296, 191}, 15,
         {
             {"Button1", "QPushButton", "OK"},
             {"GroupBox1", "QGroupBox", ""},
             {"RadioButton1", "QRadioButton", "有り", true},
             {"RadioButton2", "QRadioButton", "無し"},
         }},
        {"spr", "スプライト", Frame::sizeableOuter, {240, 137}, {290, 116}, 12,
         {
             {"GroupBox1", "QGroupBox", "設定"},
             {"RadioButton1", "QRadioButton", "完全", true},
             {"RadioButton2", "QRadioButton", "簡易"},
             {"Button1", "QPushButton", "OK"},
         }},
        {"Form8", "挑戦！", Frame::sizeableOuter, {315, 166}, {249, 275}, 17,
         {
             {"Label1", "QLabel", "マシンパワーに挑戦しますか？"},
             {"RadioButton1", "QRadioButton", "する"},
             {"RadioButton2", "QRadioButton", "やめとく", true},
             {"Button1", "QPushButton", "OK"},
         }},
        // Taller, for the keys as bound (the defaults here); the list is
        // filled as the dialog opens.
        {"helpf", "ＺＥＫＲＡﾍﾙﾌﾟ", Frame::fixedClient, {380, 465}, {215, 348}, 15,
         {
             {"Label1", "QLabel", "操作方法"},
             {"Label2", "QLabel", "テンキー（２、４、６、８）かカーソルキーで"},
             {"Label3", "QLabel", "自機の移動、スペースキーで弾をうちます。"},
             {"Image1", "QLabel", ""},
             {"Label4", "QLabel", "を取ると自機の武器がかわります。"},
             {"Button1", "QPushButton", "OK"},
             {"KeyAction1", "QLabel", ""}, {"KeyList1", "QLabel", ""}, {"KeyAction2", "QLabel", ""},
             {"KeyList2", "QLabel", ""}, {"KeyAction3", "QLabel", ""}, {"KeyList3", "QLabel", ""},
             {"KeyAction4", "QLabel", ""}, {"KeyList4", "QLabel", ""}, {"KeyAction5", "QLabel", ""},
             {"KeyList5", "QLabel", ""}, {"KeyAction6", "QLabel", ""}, {"KeyList6", "QLabel", ""},
             {"KeyAction7", "QLabel", ""}, {"KeyList7", "QLabel", ""}, {"KeyAction8", "QLabel", ""},
             {"KeyList8", "QLabel", ""}, {"KeyAction9", "QLabel", ""}, {"KeyList9", "QLabel", ""},
             {"KeyAction10", "QLabel", ""}, {"KeyList10", "QLabel", ""}, {"KeyAction11", "QLabel", ""},
             {"KeyList11", "QLabel", ""}, {"KeyAction12", "QLabel", ""}, {"KeyList12", "QLabel", ""},
             {"KeyAction13", "QLabel", ""}, {"KeyList13", "QLabel", ""}, {"KeyAction14", "QLabel", ""},
             {"KeyList14", "QLabel", ""},
         }},
        {"AboutBox", "ﾊﾞｰｼﾞｮﾝ情報", Frame::fixedClient, {368, 204}, {-1, -1}, 15,
         {
             {"Panel1", "QFrame", ""},
             {"ProgramIcon", "QLabel", ""},
             {"ProductName", "QLabel", "ＺＥＫＲＡ 挑戦モード付き "},
             {"Version", "QLabel", "Version 1.3"},
             {"Comments", "QLabel", ""},
             {"OKButton", "QPushButton", "OK"},
         }},
        // Widened to show the widest names whole; a play button for each place.
        {"HIGHSC", "SCORE BEST5", Frame::fixedClient, {441, 336}, {237, 170}, 15,
         {
             {"Label1", "QLabel", ""}, {"Label2", "QLabel", ""}, {"Label3", "QLabel", ""}, {"Label4", "QLabel", ""},
             {"Label5", "QLabel", ""}, {"Label6", "QLabel", ""}, {"Label7", "QLabel", ""}, {"Label8", "QLabel", ""},
             {"Label9", "QLabel", ""}, {"Label10", "QLabel", ""}, {"Button1", "QPushButton", "OK"},
             {"PlayButton1", "QPushButton", ""}, {"PlayButton2", "QPushButton", ""}, {"PlayButton3", "QPushButton", ""},
             {"PlayButton4", "QPushButton", ""}, {"PlayButton5", "QPushButton", ""},
         }},
        {"entry", "名前の入力", Frame::fixedClient, {269, 210}, {243, 152}, 15,
         {
             {"Label1", "QLabel", "ＢＥＳＴ５に入りました"},
             {"Label2", "QLabel", "名前を入力してください。"},
             {"Edit1", "QLineEdit", ""},
             {"Button1", "QPushButton", "OK"},
         }},
    };
    return rows;
}

// Push and radio buttons both come under QAbstractButton. Kinds without a caption here, such as
// the QFrame panel and the QLineEdit, give a null string, which Qt treats as equal to the empty
// text in their rows.
QString textOf(QWidget& widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) return group->title();
    return {};
}

class DialogLayout : public ::testing::TestWithParam<DialogRow> {};

TEST_P(DialogLayout, Window)
{
    const DialogRow& row = GetParam();
    auto dialog = makeDialog(row.object);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(row.caption));
    EXPECT_FALSE(dialog->isVisible()) << "created hidden";

    QRect outer;
    QSize client;
    // Measured while the dialog is open, because frameGeometry() includes the window frame only
    // once the window has been shown.
    showModalAndRun(*dialog, [&] {
        outer = dialog->frameGeometry();
        client = dialog->size();
    });
    if (row.frame == Frame::fixedClient) {
        EXPECT_EQ(client, row.size);
        // Equal minimum and maximum sizes are what stop the user from resizing the window.
        EXPECT_EQ(dialog->minimumSize(), row.size);
        EXPECT_EQ(dialog->maximumSize(), row.size);
    } else {
        EXPECT_EQ(outer.size(), row.size);
        EXPECT_NE(dialog->minimumSize(), dialog->maximumSize()) << "sizeable";
    }
    if (row.topLeft == QPoint(-1, -1)) {
        // Centring is measured on the whole screen, panels included, unlike the designed places
        // below, which keep to the available area. With an outer size of 368 x 204 on a 1280 x
        // 1024 screen the corner is at (456, 410).
        const QRect screen = dialog->screen()->geometry();
        EXPECT_EQ(outer.topLeft(), QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
    } else {
        // Moved up the least that keeps it on the screen (the tall help).
        const QRect screen = dialog->screen()->availableGeometry();
        // bottom() is the last row inside the rectangle, so adding 1 gives the first row below it.
        // If the area ends at row 800 and the help window is 495 high with its frame, 800 - 495 =
        // 305 is less than the designed 348, and 305 is expected. A dialog that fits keeps its
        // designed row. The column is expected unchanged.
        EXPECT_EQ(outer.topLeft(),
                  QPoint(row.topLeft.x(), std::min(row.topLeft.y(), screen.bottom() + 1 - outer.height())));
    }
}

TEST_P(DialogLayout, Controls)
{
    const DialogRow& row = GetParam();
    auto dialog = makeDialog(row.object);
    for (const ControlRow& c : row.controls) {
        SCOPED_TRACE(c.name);
        // Looked up as a plain QWidget, so a control of the wrong class is reported with its class
        // name below instead of as missing.
        auto* widget = control<QWidget>(*dialog, c.name);
        ASSERT_NE(widget, nullptr);
        // Compares the exact class name, so a subclass with its own meta object does not pass for
        // its base.
        EXPECT_STREQ(widget->metaObject()->className(), c.kind);
        EXPECT_EQ(textOf(*widget), QString::fromUtf8(c.text));
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            EXPECT_EQ(radio->isChecked(), c.selected);
        }
        // QFontInfo describes the font really in use after matching, while font() gives the one
        // asked for. A machine without IPAPGothic fails here instead of passing with a substitute.
        const QFontInfo font(widget->font());
        EXPECT_EQ(font.family(), QStringLiteral("IPAPGothic"));
        EXPECT_EQ(font.pixelSize(), row.characterHeight);
    }
}

TEST_P(DialogLayout, NoOthers)
{
    const DialogRow& row = GetParam();
    auto dialog = makeDialog(row.object);
    // The about dialog holds one further label of its own.
    const std::size_t own = row.object == std::string("AboutBox") ? 1 : 0;
    std::size_t controls = 0;
    // findChildren goes down through all levels. Direct children and those one level below are
    // counted, which takes in controls placed inside a group box or panel.
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        // Parts Qt adds inside a control are not controls of the dialog.
        if (child->parentWidget() == dialog.get() || child->parentWidget()->parentWidget() == dialog.get()) {
            ++controls;
        }
    }
    // For nani this is 5 rows and nothing further. For AboutBox it is 6 rows plus the one extra
    // label, 7 in all.
    EXPECT_EQ(controls, row.controls.size() + own);
}

INSTANTIATE_TEST_SUITE_P(Each, DialogLayout, ::testing::ValuesIn(dialogs()),
                         [](const auto& test) { return std::string(test.param.object); });

// The picture is cut by the control's size, which works only with scaling off and the pixmap
// aligned to the top left. Either setting changed would show another part of the 64 x 32 sheet or
// a shrunken one.
TEST(HelpDialog, ShowsThePowerSheetUnscaledFromItsTopLeft)
{
    auto dialog = makeDialog("helpf");
    auto* image = control<QLabel>(*dialog, "Image1");
    ASSERT_NE(image, nullptr);
    const QPixmap sheet = image->pixmap();
    EXPECT_EQ(sheet.size(), QSize(64, 32)) << "the whole sheet, cut by the control";
    EXPECT_FALSE(image->hasScaledContents());
    EXPECT_EQ(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // What the control shows is the sheet's left 31 x 31: the capsule, not its mask.
    const QImage shown = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Both pictures are converted to RGB32 first, since images in different formats could differ
    // in more than what is seen. The sheet is cut to columns and rows 0 to 30.
    const QImage capsule = sheet.toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 31, 31);
    EXPECT_EQ(shown.size(), QSize(31, 31));
    EXPECT_EQ(shown, capsule);
}

TEST(AboutDialog, StretchesTheLetteringAndOpensOnItsDefaultButton)
{
    auto dialog = makeDialog("AboutBox");
    auto* icon = control<QLabel>(*dialog, "ProgramIcon");
    ASSERT_NE(icon, nullptr);
    // This is the size of the stored picture; the label stretches it to its own size when
    // painting.
    EXPECT_EQ(icon->pixmap().size(), QSize(300, 60));
    EXPECT_TRUE(icon->hasScaledContents());

    // The further label that NoOthers allows for. Its text is required to be present but is not
    // compared.
    auto* own = control<QLabel>(*dialog, "Label1");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->geometry(), QRect(10, 98, 180, 18));
    EXPECT_FALSE(own->text().isEmpty());
    EXPECT_TRUE(control<QLabel>(*dialog, "Comments")->wordWrap());
    EXPECT_EQ(own->palette().color(QPalette::WindowText), QColor(Qt::black));

    auto* ok = control<QPushButton>(*dialog, "OKButton");
    EXPECT_TRUE(ok->isDefault());
    QWidget* focused = nullptr;
    // The focus is read while the dialog is open, as it is settled when the window is shown.
    showModalAndRun(*dialog, [&] { focused = dialog->focusWidget(); });
    EXPECT_EQ(focused, ok);
}

}  // namespace
}  // namespace zekra::test
