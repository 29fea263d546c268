// The game folder: made for this user alone, filled with the music and
// effects that are missing (never over the player's own), refused with a
// reason when it cannot be made or written.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "shell/desktop/game_folder.h"
#include "tests/support/player_child.h"

namespace zekra {
namespace {

// A file that is missing or cannot be opened gives the marker text, not an empty array. A
// comparison with "" therefore passes only for a file that exists and holds nothing, which the
// au.wav check below relies on.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Truncates a file that is already there; its folder must exist. A failed ASSERT_TRUE returns from
// this helper only, so the calling test is marked as failed but runs on.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The mask drops the file type bits: a folder's 040700 becomes 0700. If stat fails, the zeroed
// struct gives 0, which matches none of the modes expected here.
mode_t modeOf(const QString& path)
{
    struct stat st{};
    stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

class GameFolder : public ::testing::Test {
protected:
    // Each source file's text carries its own name, such as "installed sini.wav", so a check can
    // tell an installed copy from the player's file and also from a copy made under the wrong
    // name.
    void SetUp() override
    {
        data_ = root_.path() + QStringLiteral("/share/zekra");
        ASSERT_TRUE(QDir().mkpath(data_));
        for (const QString& name : gameDataFiles()) {
            write(data_ + QLatin1Char('/') + name, "installed " + name.toUtf8());
        }
    }

    // Holds both the source and the target folders, and deletes them with the fixture; every test
    // starts from a new one.
    QTemporaryDir root_;
    QString data_;
};

TEST_F(GameFolder, NewFolderIsPrivateWithEveryParentAndGetsTheData)
{
    // Nothing from "home" down exists yet, so the call has to make each level itself; the mode is
    // checked on the last folder and on one in between.
    const QString folder = root_.path() + QStringLiteral("/home/.local/share/zekra");
    EXPECT_EQ(prepareGameFolder(folder, data_), std::nullopt);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(root_.path() + QStringLiteral("/home/.local")), 0700u);
    for (const QString& name : gameDataFiles()) {
        EXPECT_EQ(contentsOf(folder + QLatin1Char('/') + name), "installed " + name.toUtf8()) << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/VELKORA.dta"))) << "the score file is the game's to make";
    // Hidden files are counted too, so a leftover with a dot name would make the count too large.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), gameDataFiles().size()) << "no stray files";
}

TEST_F(GameFolder, OnlyMissingFilesAreCopiedAndThePlayersOwnStay)
{
    const QString folder = root_.path() + QStringLiteral("/game");
    ASSERT_TRUE(QDir().mkpath(folder));
    write(folder + QStringLiteral("/bgm.mid"), "my own tune");
    write(folder + QStringLiteral("/au.wav"), "");  // even an empty file is the player's
    // Set explicitly because the mode mkpath gives depends on the umask. 0755 also differs from
    // the 0700 of a newly made folder, so a changed mode would show.
    chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(prepareGameFolder(folder, data_), std::nullopt);
    EXPECT_EQ(contentsOf(folder + QStringLiteral("/bgm.mid")), "my own tune");
    EXPECT_EQ(contentsOf(folder + QStringLiteral("/au.wav")), "");
    EXPECT_EQ(contentsOf(folder + QStringLiteral("/sini.wav")), "installed sini.wav");
    EXPECT_EQ(modeOf(folder), 0755u) << "an existing folder keeps its mode";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), gameDataFiles().size()) << "no probe left";
}

// A disk that fills during the first run's copies (here the file size
// limit, in a child): every file there is whole, none is cut short.
TEST_F(GameFolder, AFullDiskLeavesNoFileCutShort)
{
    const QString folder = root_.path() + QStringLiteral("/game");
    write(data_ + QStringLiteral("/cong.wav"), QByteArray(64 * 1024, 'c'));  // past the limit below
    // The limit holds for a whole process and, with its hard value lowered too, cannot be raised
    // again without privilege, so a child takes it. SIGXFSZ would end that child by default; when
    // ignored, the write past the limit fails with an error that the copying code can report.
    // Status 0 means a reason was returned.
    const int status = test::inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // 16 KiB lies between the short "installed ..." files and the 64 KiB cong.wav, so only
        // that one copy hits the limit.
        const rlimit limit{16 * 1024, 16 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return prepareGameFolder(folder, data_).has_value() ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the failed copy was not told";
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(gameDataFiles().contains(name)) << "a stray temporary file";
        EXPECT_EQ(contentsOf(folder + QLatin1Char('/') + name), contentsOf(data_ + QLatin1Char('/') + name));
    }
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/cong.wav")));
    // The parent never had the limit, so the same call can now finish the folder the child left
    // incomplete.
    EXPECT_EQ(prepareGameFolder(folder, data_), std::nullopt) << "the next run copies what is missing";
    EXPECT_EQ(contentsOf(folder + QStringLiteral("/cong.wav")), QByteArray(64 * 1024, 'c'));
}

TEST_F(GameFolder, WithoutASourceNothingIsCopied)
{
    const QString folder = root_.path() + QStringLiteral("/plain");
    // The two nullopts differ: as the argument it means there is no source, as the result it means
    // there is no reason to refuse.
    EXPECT_EQ(prepareGameFolder(folder, std::nullopt), std::nullopt);
    EXPECT_TRUE(QDir(folder).isEmpty());
    // A source folder that is missing (a moved build) copies nothing either.
    EXPECT_EQ(prepareGameFolder(folder, root_.path() + QStringLiteral("/nowhere")), std::nullopt);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(GameFolder, UnusableFoldersGiveAReasonAndAreLeftAlone)
{
    const QString file = root_.path() + QStringLiteral("/a-file");
    write(file, "x");
    const auto underFile = prepareGameFolder(file + QStringLiteral("/zekra"), data_);
    ASSERT_TRUE(underFile.has_value());
    EXPECT_TRUE(underFile->contains(QStringLiteral("is not a folder"))) << underFile->toStdString();
    EXPECT_EQ(contentsOf(file), "x");

    const auto isFile = prepareGameFolder(file, data_);
    ASSERT_TRUE(isFile.has_value());
    EXPECT_TRUE(isFile->contains(QStringLiteral("is not a folder"))) << isFile->toStdString();

    // Places no one may write in, not even root.
    const auto readOnly = prepareGameFolder(QStringLiteral("/proc/self"), data_);
    // This folder exists, so the refusal has to come from the attempt to write, not from making
    // the folder.
    ASSERT_TRUE(readOnly.has_value());
    EXPECT_TRUE(readOnly->contains(QStringLiteral("cannot write in it"))) << readOnly->toStdString();
    // Two levels are missing here, and the reason must name the first one that could not be made,
    // /proc/zekra-game.
    const auto beneath = prepareGameFolder(QStringLiteral("/proc/zekra-game/folder"), data_);
    ASSERT_TRUE(beneath.has_value());
    EXPECT_TRUE(beneath->contains(QStringLiteral("cannot make /proc/zekra-game"))) << beneath->toStdString();
}

// The installed data as the program finds it from its folder (bin/ or
// games/): share/games/zekra, or share/zekra in a tree installed before.
TEST(InstalledData, IsFoundBesideTheProgramInTheCurrentOrTheEarlierPlace)
{
    struct Case {
        const char* name;
        QStringList holding;  // data folders, under the prefix, holding a file
        QString found;
    };
    const QString current = QStringLiteral("share/games/zekra");
    const QString earlier = QStringLiteral("share/zekra");
    // The case with both folders creates the earlier one first, so the order of creation cannot be
    // what makes the current one win.
    for (const Case& c : {Case{"installed now", {current}, current}, Case{"installed before", {earlier}, earlier},
                          Case{"both: the current wins", {earlier, current}, current},
                          Case{"neither: the current", {}, current}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir prefix;
        for (const QString& folder : c.holding) {
            ASSERT_TRUE(QDir().mkpath(prefix.filePath(folder)));
            write(prefix.filePath(folder + QStringLiteral("/over.wav")), "effect");
        }
        // An empty current folder, as a package removed without purging leaves it.
        ASSERT_TRUE(QDir().mkpath(prefix.filePath(QStringLiteral("share/games"))));
        for (const char* bin : {"bin", "games"}) {
            // Paths are compared as text, so the result must not keep a step such as "bin/.." in
            // it. The program folder itself is not created here; only its path is passed.
            EXPECT_EQ(installedDataFolder(prefix.filePath(QString::fromLatin1(bin))).toStdString(),
                      prefix.filePath(c.found).toStdString())
                << bin;
        }
    }
}

TEST(GameFolderPlace, FollowsXdgDataHomeWhenAbsolute)
{
    // A null array means the variable was unset, which differs from set but empty; the end of the
    // test restores it only if it was set.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    struct Case {
        const char* value;
        QString expected;
    };
    // A trailing slash must not double the separator, and an empty or relative value counts as no
    // value, giving the folder under the home directory.
    for (const Case& c : {Case{"/srv/player/data", QStringLiteral("/srv/player/data/zekra")},
                          Case{"/srv/player/data/", QStringLiteral("/srv/player/data/zekra")},
                          Case{"", QDir::homePath() + QStringLiteral("/.local/share/zekra")},
                          Case{"relative/data", QDir::homePath() + QStringLiteral("/.local/share/zekra")}}) {
        qputenv("XDG_DATA_HOME", c.value);
        EXPECT_EQ(perUserGameFolder(), c.expected) << c.value;
    }
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(perUserGameFolder(), QDir::homePath() + QStringLiteral("/.local/share/zekra"));
    if (!saved.isNull()) {
        qputenv("XDG_DATA_HOME", saved);
    }
}

}  // namespace
}  // namespace zekra
