// The toolkit's own texts and the error boxes speak the interface language:
// the message box buttons read "はい" and "いいえ" in Japanese, a Japanese
// question wraps between its sentences, and the boxes of the start-up
// errors are in the interface language.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include "shell/desktop/game_folder.h"
#include "shell/desktop/language.h"
#include "shell/play/game_watch.h"

namespace zekra {
namespace {

// Sets an interface language, then compares what the message box and the text helpers return with
// literal UTF-8 strings. The language outlives a test, so each one ends by going back to Japanese;
// the table of languages would otherwise leave English on for whatever runs next.
class ToolkitTexts : public ::testing::Test {
protected:
    void TearDown() override { setInterfaceLanguage(QStringLiteral("ja")); }
};

// The texts expected in one language. The two box texts are first lines only; the detail is added
// where they are compared.
struct LanguageCase {
    const char* language;
    const char* yes;
    const char* no;
    const char* folderBox;
    const char* watchBox;
};

TEST_F(ToolkitTexts, EveryBoxSpeaksTheInterfaceLanguage)
{
    const LanguageCase cases[] = {
        {"ja", "はい", "いいえ", "ゲームフォルダ /x は使えません。", "記録したゲームを再生できません。"},
        {"en", "Yes", "No", "The game folder /x cannot be used.", "The recorded game cannot be played."},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the message box is built, so that its buttons are made in this language.
        ASSERT_TRUE(setInterfaceLanguage(QString::fromLatin1(c.language)));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Zekra"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
        // Looks for the word within the text, since a button may also carry a mnemonic, as in
        // "&Yes".
        EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QString::fromUtf8(c.yes)))
            << box.button(QMessageBox::Yes)->text().toStdString();
        EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QString::fromUtf8(c.no)))
            << box.button(QMessageBox::No)->text().toStdString();
        // The reason follows on a line of its own, exactly as passed in, whatever the language.
        EXPECT_EQ(unusableFolderBox(QStringLiteral("/x"), QStringLiteral("why")),
                  QString::fromUtf8(c.folderBox) + QStringLiteral("\nwhy"));
        EXPECT_EQ(unplayableWatchBox(QStringLiteral("line 3: what")),
                  QString::fromUtf8(c.watchBox) + QStringLiteral("\nline 3: what"));
    }
}

TEST_F(ToolkitTexts, AJapaneseQuestionWrapsBetweenItsSentences)
{
    // A break goes after a "。" that has more text behind it: three sentences get two breaks, and a
    // lone sentence gets none at its end. The English full stop and space cause no break.
    const std::pair<const char*, const char*> cases[] = {
        {"言語を切り替えます。今のゲームは終わります。よろしいですか？",
         "言語を切り替えます。\n今のゲームは終わります。\nよろしいですか？"},
        {"一つの文。", "一つの文。"},
        {"Switching ends the game. Go on?", "Switching ends the game. Go on?"},
    };
    for (const auto& [text, want] : cases) {
        EXPECT_EQ(linesBetweenSentences(QString::fromUtf8(text)), QString::fromUtf8(want)) << text;
    }
}

}  // namespace
}  // namespace zekra
