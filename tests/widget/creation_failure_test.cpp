// A score file that cannot be loaded leaves the main window as designed,
// shows the run time's error, and the exit, with no entry made, leaves the
// file as it is.

#include <gtest/gtest.h>

#include <optional>

#include "platform/toolkit/owned_window.h"
#include "scores/score_file.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/Unit3.h"
#include "shell/play/best5_menu.h"
#include "tests/widget/error_boxes.h"
#include "tests/widget/score_dir.h"

namespace zekra {
namespace {

class CreationFailure : public test::InScoreDir {
protected:
    void SetUp() override
    {
        InScoreDir::SetUp();
        scoreRecord = {};
    }
    test::ErrorBoxes errors_;
};

TEST_F(CreationFailure, ShortFileStopsCreationAndTheExitLeavesIt)
{
    QByteArray shortFile(60, '\0');
    shortFile[0] = char(0x39);  // place 1: 0x3039 = 12345
    shortFile[1] = char(0x30);
    shortFile[20] = 3;
    shortFile.replace(21, 3, "abc");
    writeScoreFile(shortFile);

    std::optional<toolkit::OwnedWindow<TForm1>> form(std::in_place, Form1);
    EXPECT_EQ(errors_.texts(), (std::vector<std::string>{"Read beyond end of file."}));
    EXPECT_EQ(Form1->client()->size(), QSize(599, 213)) << "the designed window stays";
    EXPECT_EQ(Form1->client()->colour(), 0x008000u);
    EXPECT_EQ(Form1->Button1->pos(), QPoint(448, 80));

    {
        // The BEST 5 table shows what was read.
        const toolkit::OwnedWindow<THIGHSC> table(HIGHSC);
        fillBest5Labels();
        EXPECT_EQ(HIGHSC->Label1->text(), QStringLiteral("12345"));
        EXPECT_EQ(HIGHSC->Label2->text(), QStringLiteral("abc"));
    }

    form.reset();  // both destruction steps run; a short file is no table to write
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(errors_.texts().size(), 1u);
    EXPECT_EQ(scoreFile(), shortFile);
}

TEST_F(CreationFailure, FileThatIsADirectoryShowsItsCodeAtBothEnds)
{
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("VELKORA.dta")));
    { const toolkit::OwnedWindow<TForm1> form(Form1); }
    const std::string text = "I/O error " + std::to_string(EISDIR) + ".";
    EXPECT_EQ(errors_.texts(), (std::vector<std::string>{text, text}));
}

}  // namespace
}  // namespace zekra
