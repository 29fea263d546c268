// The six dialogs as designed: caption, frame, size and place on the screen,
// and every control's kind, rectangle, text, font and start selection.

#include <gtest/gtest.h>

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

enum class Frame { fixedClient, sizeableOuter };

struct ControlRow {
    const char* name;
    const char* kind;  // Qt class the control must be
    QRect rect;        // relative to its parent
    const char* text;  // caption, label text or group title
    bool selected = false;
};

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
    static const std::vector<DialogRow> rows = {
        {"nani", "難易度設定", Frame::fixedClient, {246, 205}, {255, 182}, 15,
         {
             {"GroupBox1", "QGroupBox", {20, 10, 201, 131}, ""},
             {"RadioButton1", "QRadioButton", {20, 20, 141, 21}, "      HARD"},
             {"RadioButton2", "QRadioButton", {20, 50, 141, 21}, "    NORMAL", true},
             {"RadioButton3", "QRadioButton", {20, 80, 141, 21}, "       EASY"},
             {"Button1", "QPushButton", {80, 160, 81, 31}, "OK"},
         }},
        {"haik", "背景", Frame::fixedClient, {174, 129}, {296, 191}, 15,
         {
             {"Button1", "QPushButton", {56, 96, 75, 25}, "OK"},
             {"GroupBox1", "QGroupBox", {40, 8, 105, 81}, ""},
             {"RadioButton1", "QRadioButton", {8, 24, 65, 17}, "有り", true},
             {"RadioButton2", "QRadioButton", {8, 48, 73, 17}, "無し"},
         }},
        {"spr", "スプライト", Frame::sizeableOuter, {240, 137}, {290, 116}, 12,
         {
             {"GroupBox1", "QGroupBox", {8, 8, 113, 81}, "設定"},
             {"RadioButton1", "QRadioButton", {16, 16, 113, 17}, "完全", true},
             {"RadioButton2", "QRadioButton", {16, 48, 113, 17}, "簡易"},
             {"Button1", "QPushButton", {136, 40, 57, 25}, "OK"},
         }},
        {"Form8", "挑戦！", Frame::sizeableOuter, {315, 166}, {249, 275}, 17,
         {
             {"Label1", "QLabel", {24, 8, 222, 17}, "マシンパワーに挑戦しますか？"},
             {"RadioButton1", "QRadioButton", {72, 40, 113, 17}, "する"},
             {"RadioButton2", "QRadioButton", {72, 80, 113, 17}, "やめとく", true},
             {"Button1", "QPushButton", {216, 56, 75, 25}, "OK"},
         }},
        {"helpf", "ＺＥＫＲＡﾍﾙﾌﾟ", Frame::fixedClient, {380, 201}, {215, 348}, 15,
         {
             {"Label1", "QLabel", {135, 20, 75, 19}, "操作方法"},
             {"Label2", "QLabel", {50, 50, 313, 19}, "テンキー（２、４、６、８）かカーソルキーで"},
             {"Label3", "QLabel", {50, 70, 339, 19}, "自機の移動、スペースキーで弾をうちます。"},
             {"Image1", "QLabel", {58, 98, 31, 31}, ""},
             {"Label4", "QLabel", {100, 120, 274, 19}, "を取ると自機の武器がかわります。"},
             {"Button1", "QPushButton", {130, 160, 94, 31}, "OK"},
         }},
        {"AboutBox", "ﾊﾞｰｼﾞｮﾝ情報", Frame::fixedClient, {368, 204}, {-1, -1}, 15,
         {
             {"Panel1", "QFrame", {10, 10, 346, 131}, ""},
             {"ProgramIcon", "QLabel", {0, 2, 153, 87}, ""},
             {"ProductName", "QLabel", {156, 20, 162, 15}, "ＺＥＫＲＡ 挑戦モード付き "},
             {"Version", "QLabel", {172, 57, 73, 15}, "Version 1.3"},
             {"Comments", "QLabel", {10, 128, 6, 18}, ""},
             {"OKButton", "QPushButton", {148, 149, 80, 41}, "OK"},
         }},
    };
    return rows;
}

QString textOf(QWidget& widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) return group->title();
    return {};
}

class DialogLayout : public ::testing::TestWithParam<DialogRow> {};

TEST_P(DialogLayout, WindowHasItsCaptionFrameSizeAndPlace)
{
    const DialogRow& row = GetParam();
    auto dialog = makeDialog(row.object);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(row.caption));
    EXPECT_FALSE(dialog->isVisible()) << "created hidden";

    QRect outer;
    QSize client;
    showModalAndRun(*dialog, [&] {
        outer = dialog->frameGeometry();
        client = dialog->size();
    });
    if (row.frame == Frame::fixedClient) {
        EXPECT_EQ(client, row.size);
        EXPECT_EQ(dialog->minimumSize(), row.size);
        EXPECT_EQ(dialog->maximumSize(), row.size);
    } else {
        EXPECT_EQ(outer.size(), row.size);
        EXPECT_NE(dialog->minimumSize(), dialog->maximumSize()) << "sizeable";
    }
    if (row.topLeft == QPoint(-1, -1)) {
        const QRect screen = dialog->screen()->geometry();
        EXPECT_EQ(outer.topLeft(), QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
    } else {
        EXPECT_EQ(outer.topLeft(), row.topLeft);
    }
}

TEST_P(DialogLayout, EveryControlAsDesigned)
{
    const DialogRow& row = GetParam();
    auto dialog = makeDialog(row.object);
    for (const ControlRow& c : row.controls) {
        SCOPED_TRACE(c.name);
        auto* widget = control<QWidget>(*dialog, c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), c.kind);
        EXPECT_EQ(widget->geometry(), c.rect);
        EXPECT_EQ(textOf(*widget), QString::fromUtf8(c.text));
        if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
            EXPECT_EQ(radio->isChecked(), c.selected);
        }
        const QFontInfo font(widget->font());
        EXPECT_EQ(font.family(), QStringLiteral("IPAPGothic"));
        EXPECT_EQ(font.pixelSize(), row.characterHeight);
    }
}

TEST_P(DialogLayout, NoControlBeyondTheDesignedOnes)
{
    const DialogRow& row = GetParam();
    auto dialog = makeDialog(row.object);
    // The about dialog holds one further label of its own.
    const std::size_t own = row.object == std::string("AboutBox") ? 1 : 0;
    std::size_t controls = 0;
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        // Parts Qt adds inside a control are not controls of the dialog.
        if (child->parentWidget() == dialog.get() || child->parentWidget()->parentWidget() == dialog.get()) {
            ++controls;
        }
    }
    EXPECT_EQ(controls, row.controls.size() + own);
}

INSTANTIATE_TEST_SUITE_P(SixDialogs, DialogLayout, ::testing::ValuesIn(dialogs()),
                         [](const auto& test) { return std::string(test.param.object); });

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
    const QImage capsule = sheet.toImage().convertToFormat(QImage::Format_RGB32).copy(0, 0, 31, 31);
    EXPECT_EQ(shown.size(), QSize(31, 31));
    EXPECT_EQ(shown, capsule);
}

TEST(AboutDialog, StretchesTheLetteringAndOpensOnItsDefaultButton)
{
    auto dialog = makeDialog("AboutBox");
    auto* icon = control<QLabel>(*dialog, "ProgramIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(300, 60));
    EXPECT_TRUE(icon->hasScaledContents());

    auto* own = control<QLabel>(*dialog, "Label1");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->geometry(), QRect(10, 98, 180, 18));
    EXPECT_FALSE(own->text().isEmpty());
    EXPECT_TRUE(control<QLabel>(*dialog, "Comments")->wordWrap());
    EXPECT_EQ(own->palette().color(QPalette::WindowText), QColor(Qt::black));

    auto* ok = control<QPushButton>(*dialog, "OKButton");
    EXPECT_TRUE(ok->isDefault());
    QWidget* focused = nullptr;
    showModalAndRun(*dialog, [&] { focused = dialog->focusWidget(); });
    EXPECT_EQ(focused, ok);
}

}  // namespace
}  // namespace zekra::test
