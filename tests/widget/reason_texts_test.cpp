// The error boxes give their reasons in the interface language: the
// recorded game's file errors, the game folder's and the lock's, the system's
// error texts and the score file's errors raised in a handler. Standard
// error keeps the English the reasons are made in.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kernel/instance_guard.h"
#include "platform/runtime/io_error.h"
#include "platform/toolkit/error_box.h"
#include "shell/desktop/game_folder.h"
#include "shell/desktop/language.h"
#include "shell/desktop/reason_texts.h"
#include "shell/play/game_watch.h"
#include "tests/support/game_folder.h"

namespace zekra {
namespace {

using testing::TemporaryGameFolder;

// Follows a reason from the failure that makes it to the text a player reads. The tests provoke
// real failures in a temporary folder, raise errors by code, or hand over a fixed English reason,
// then compare the translated text with the exact words expected. Interface language and toolkit
// hooks outlive a single test, so the fixture begins each one in Japanese and puts the hooks back
// at its end.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// A failed ASSERT in SetUp keeps the test body from running, so no Japanese text is compared under
// another language.
class ReasonTexts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("ja"))); }
    // Runs after a failed ASSERT too, so a test that stopped while in English does not pass that
    // language on.
    void TearDown() override
    {
        setInterfaceLanguage(QStringLiteral("ja"));
        // The handler set by a test may hold a reference to one of its local variables, so it must
        // not outlive the test.
        toolkit::setErrorBoxHandler(nullptr);
        toolkit::setRaisedErrorText(nullptr);
    }
};

// The name is relative to the current folder, and mode "w" empties an existing file first. A
// failed ASSERT leaves only this function: the caller goes on.
void writeFile(const char* name, const char* text)
{
    std::FILE* f = std::fopen(name, "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
}

struct WatchCase {
    const char* replay;  // the file's text; nullptr: no such file
    const char* shown;   // the reason under the box's sentence
};

TEST_F(ReasonTexts, TheWatchsFileErrorsAreGivenInJapanese)
{
    TemporaryGameFolder folder;
    const WatchCase cases[] = {
        {nullptr, "bad.replay を開けません"},
        {"seed 1\nframes 10\nkeys 5\n", "bad.replay の 3 行目: keys: フレームとキーの組が要ります"},
        {"seed 1\nframes 10\nkeys 1 99\n",
         "bad.replay の 3 行目: keys: キーの組は 0 から 31 までの数でなければなりません"},
        {"seed 1\nframes 10\nkeys 0 1\n",
         "bad.replay の 3 行目: keys: フレームは 1 から 2147483647 までの数でなければなりません"},
        {"seed 1\nframes 10\nkeys 5 1\nkeys 3 1\n",
         "bad.replay の 4 行目: keys: フレームは前の keys の行のフレームより大きくなければなりません"},
        {"seed 1\nseed 2\n", "bad.replay の 2 行目: seed が二度あります"},
        {"seed\n", "bad.replay の 1 行目: seed: 値が一つ要ります"},
        {"bogus 1\n", "bad.replay の 1 行目: 知らない指示 'bogus' です"},
        {"seed 1\n", "bad.replay の 2 行目: frames の行がありません"},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.shown);
        // Takes away the previous case's file, so that a case without text really finds none.
        // Removing a missing file only returns false, which makes the first pass harmless.
        std::filesystem::remove("bad.replay");
        if (c.replay != nullptr) {
            writeFile("bad.replay", c.replay);
        }
        const WatchFile file = readWatchFile("bad.replay");
        ASSERT_FALSE(file.script.has_value());
        EXPECT_EQ(unplayableWatchBox(QString::fromStdString(file.error)),
                  utf8("記録したゲームを再生できません。\n") + utf8(c.shown))
            << file.error;
    }
    // The name holds a space and must come through the translation whole.
    std::filesystem::create_directory("a folder");
    EXPECT_EQ(reasonInInterfaceLanguage(QString::fromStdString(readWatchFile("a folder").error)),
              utf8("a folder を読めません: 普通のファイルではありません"));
    std::fclose(std::fopen("huge.replay", "w"));
    // (64 << 20) + 1 is 67108865 bytes, one more than 64 MiB. Growing the empty file by truncate
    // reaches that size without writing the data.
    ASSERT_EQ(::truncate("huge.replay", (64 << 20) + 1), 0);
    EXPECT_EQ(reasonInInterfaceLanguage(QString::fromStdString(readWatchFile("huge.replay").error)),
              utf8("huge.replay を読めません: 64 MiB より大きいファイルです"));
}

struct SystemCase {
    int err;
    const char* japanese;  // nullptr: no Japanese text of ours, the system's stays
};

TEST_F(ReasonTexts, TheSystemsErrorsAreGivenInJapaneseWhereKnown)
{
    const SystemCase cases[] = {
        {ENOENT, "そのようなファイルやフォルダはありません"},
        {EACCES, "アクセスが許可されていません"},
        {EPERM, "その操作は許可されていません"},
        {ENOSPC, "ディスクに空きがありません"},
        {EROFS, "読み出し専用のファイルシステムです"},
        {EISDIR, "フォルダです"},
        {ELOOP, "シンボリックリンクの段が多すぎます"},
        {ENOTDIR, "フォルダではありません"},
        {EEXIST, "ファイルがもうあります"},
        {EIO, "入出力エラーです"},
        {EMFILE, "開いているファイルが多すぎます"},
        {EXDEV, nullptr},
    };
    for (const SystemCase& c : cases) {
        // The expected English comes from the system at run time, so the test holds no wording of
        // its own. It is copied at once because a later strerror call may overwrite the buffer.
        const QString system = QString::fromLocal8Bit(std::strerror(c.err));
        SCOPED_TRACE(system.toStdString());
        EXPECT_EQ(systemErrorText(c.err), c.japanese != nullptr ? utf8(c.japanese) : system);
        // Inside a reason of ours too.
        EXPECT_EQ(reasonInInterfaceLanguage(QStringLiteral("cannot make /g: ") + system),
                  utf8("/g を作れません: ") + (c.japanese != nullptr ? utf8(c.japanese) : system));
        ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("en")));
        EXPECT_EQ(systemErrorText(c.err), system);
        // The next pass expects Japanese again.
        ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("ja")));
    }
}

TEST_F(ReasonTexts, TheGameFoldersAndTheLocksErrorsAreGivenInJapanese)
{
    TemporaryGameFolder folder;
    writeFile("plain", "");
    const QString here = QDir::currentPath();
    // The path exists but is a plain file. A returned value is the reason for the refusal.
    const auto notAFolder = prepareGameFolder(here + QStringLiteral("/plain"), std::nullopt);
    ASSERT_TRUE(notAFolder.has_value());
    // The sentence names the folder given to the box, /g, while the reason keeps the path it was
    // made with.
    EXPECT_EQ(unusableFolderBox(QStringLiteral("/g"), *notAFolder),
              utf8("ゲームフォルダ /g は使えません。\n") + here + utf8("/plain はフォルダではありません"));
    // /proc lets nobody make a folder, root included, so this fails whoever runs the test. Only
    // the start of the reason is compared, leaving the system's part open.
    const auto beneath = prepareGameFolder(QStringLiteral("/proc/zekra-game"), std::nullopt);
    ASSERT_TRUE(beneath.has_value());
    EXPECT_TRUE(reasonInInterfaceLanguage(*beneath).startsWith(utf8("/proc/zekra-game を作れません: ")))
        << reasonInInterfaceLanguage(*beneath).toStdString();

    // A game folder others may write in holds no lock.
    std::filesystem::create_directory("open");
    // The mode given at creation is cut by the umask; chmod sets 0777 exactly.
    ASSERT_EQ(::chmod("open", 0777), 0);
    const std::string open = (here + QStringLiteral("/open")).toStdString();
    const GuardPlace places[] = {{open, false, true}};
    ASSERT_EQ(acquireInstanceGuard("zekra-words", places), GuardOutcome::unavailable);
    // Only the lock's name is passed, yet the text lists the refused place, so the attempt to
    // acquire the guard has to come first.
    const QString box = reasonInInterfaceLanguage(QString::fromStdString(guardUnavailableText("zekra-words")));
    EXPECT_EQ(box,
              utf8("ゲームを始められません。二つ目のゲームが動いてスコアを上書きしないためのロック zekra-words.lock "
                   "を置ける安全な場所がありません。\n") +
                  QString::fromStdString(open) + utf8(": ほかのユーザーも書き込めます"))
        << box.toStdString();
}

struct RaisedCase {
    int code;
    const char* japanese;
    const char* english;
};

TEST_F(ReasonTexts, AnErrorRaisedInAHandlerIsBoxedInTheInterfaceLanguage)
{
    installReasonTexts();
    QString shown;
    toolkit::setErrorBoxHandler([&shown](const QString& message) { shown = message; });
    // Code 28 has no sentence of its own here and gets the general one with its number in it.
    const RaisedCase cases[] = {
        {ioFileNotFound, "ファイルが見つかりません。", "File not found."},
        {ioAccessDenied, "アクセスが拒否されました。", "Access denied."},
        {ioReadBeyondEnd, "ファイルの終わりを越えて読もうとしました。", "Read beyond end of file."},
        {28, "入出力エラー 28。", "I/O error 28."},
    };
    for (const RaisedCase& c : cases) {
        SCOPED_TRACE(c.english);
        // The texts are installed once, before the loop, so the language must be looked up when an
        // error is raised and not when they are installed.
        for (const char* language : {"ja", "en"}) {
            ASSERT_TRUE(setInterfaceLanguage(QString::fromLatin1(language)));
            // The exception must end inside runHandler and reach the box handler as text. If
            // nothing were shown, the previous text would remain and fail the comparison, since
            // neighbouring expectations differ.
            toolkit::runHandler([&c] { throw IoError(c.code); });
            EXPECT_EQ(shown, utf8(language == std::string("ja") ? c.japanese : c.english));
        }
    }
}

TEST_F(ReasonTexts, InEnglishEveryReasonStaysAsGiven)
{
    ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("en")));
    for (const char* reason : {"cannot open bad.replay", "bad.replay: line 3: seed given twice", "/x is not a folder",
                               "something we never said"}) {
        EXPECT_EQ(reasonInInterfaceLanguage(utf8(reason)), utf8(reason));
    }
    ASSERT_TRUE(setInterfaceLanguage(QStringLiteral("ja")));
    // A reason with no known translation is shown as it came, even in Japanese, so it is never
    // lost.
    EXPECT_EQ(reasonInInterfaceLanguage(utf8("something we never said")), utf8("something we never said"));
}

}  // namespace
}  // namespace zekra
