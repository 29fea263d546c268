// The remembered settings: what each kind of file gives, the complaint line,
// the round trip, and the dialogs' buttons selected from them and read back.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSysInfo>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <random>
#include <sys/stat.h>

#include "shell/windows/Unit5.h"
#include "shell/windows/Unit6.h"
#include "shell/windows/Unit7.h"
#include "shell/windows/Unit8.h"
#include "shell/desktop/remembered_settings.h"
#include "shell/desktop/settings_keeper.h"
#include "tests/support/standard_error.h"
#include "world/settings.h"

namespace zekra {
namespace {

// Drives the settings code from both ends: files with chosen contents go through readSettings, and
// chosen values go through applySettings into the dialogs and come back from currentSettings.
// Expected values are the defaults plus the fields a case changes, so whatever a case leaves out
// must come back at its default. The file tests work in temporary folders of their own. The dialog
// tests depend on global dialog pointers and the global settings, which their fixture sets up and
// clears.
RememberedSettings with(std::function<void(RememberedSettings&)> change)
{
    RememberedSettings values;
    change(values);
    return values;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The complaint is a piece to be found in the line, not the whole line.
struct FileCase {
    const char* name;
    std::optional<QByteArray> contents;  // nullopt: no file at all
    RememberedSettings expected;
    const char* complaint;  // "" when there must be none
};

// The generator's sequence is fixed by the C++ standard, so seed 13 gives the same 4096 bytes on
// every run. That is well below the 64 KiB limit, so the bytes are refused for what they are and
// not for their size.
QByteArray garbage()
{
    std::mt19937 random(13);
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes.append(static_cast<char>(random() & 0xff));
    }
    return bytes;
}

const std::vector<FileCase>& fileCases()
{
    // One bad entry does not spoil the rest: badValues loses four entries and still takes
    // sprites=simple. In handEdited a missing section header, spaces and a capital letter are
    // accepted, and musicVolume=100 equals the default, so only powerInterval differs. The
    // tooLarge file has 71695 bytes against a limit of 65536, and even the valid first line is
    // ignored.
    static const std::vector<FileCase> cases{
        {"missing", std::nullopt, {}, ""},
        {"empty", QByteArray(), {}, ""},
        {"every", "[General]\ndifficulty=hard\nbackground=off\nsprites=simple\nmusicVolume=0\neffectsVolume=55\nlanguage=en\n",
         with([](auto& v) {
             // The word hard is held as the interval 2500, as easy is held as 400 in the next
             // case.
             v.powerInterval = 2500;
             v.background = false;
             v.fullSprites = false;
             // Zero is a valid volume and must not be taken for a missing one.
             v.musicVolume = 0;
             v.effectsVolume = 55;
             v.language = QStringLiteral("en");
         }),
         ""},
        {"handEdited", "difficulty = Easy \nmusicVolume=100\n", with([](auto& v) { v.powerInterval = 400; }), ""},
        {"badValues", "[General]\ndifficulty=impossible\nmusicVolume=101\neffectsVolume=-1\nlanguage=fr\nsprites=simple\n",
         with([](auto& v) { v.fullSprites = false; }), "cannot read difficulty, musicVolume, effectsVolume, language"},
        {"notANumber", "musicVolume=loud\neffectsVolume=12\n", with([](auto& v) { v.effectsVolume = 12; }),
         "cannot read musicVolume"},
        {"list", "difficulty=hard, easy\n", {}, "cannot read difficulty"},
        {"unknownKey", "dificulty=hard\nbackground=off\n", with([](auto& v) { v.background = false; }),
         "cannot read dificulty"},
        {"challengeNotKept", "challenge=on\n", {}, "cannot read challenge"},
        {"scale", "scale=3\n", with([](auto& v) { v.scale = 3; }), ""},
        {"scaleOutOfRange", "scale=7\nbackground=off\n", with([](auto& v) { v.background = false; }),
         "cannot read scale"},
        {"scaleFraction", "scale=1.5\n", {}, "cannot read scale"},
        {"binary", garbage(), {}, "settings file"},
        // Bytes the toolkit's reader takes for a file with no keys, without an error.
        {"binaryNoKeys", QByteArray("\x01\x02\xff\xfe no keys here\n\x7f\x80\x03\n"), {}, "damaged, not read"},
        // Keys from the file are shown with their control bytes escaped.
        {"controlBytes", "bad\x1bkey\x07=1\nbackground=off\n", with([](auto& v) { v.background = false; }),
         "cannot read bad\\x1bkey\\x07"},
        {"tooLarge", QByteArray("background=off\n") + QByteArray(70 * 1024, '#'), {}, "larger than 64 KiB, not read"},
    };
    return cases;
}

// Each case gets a new fixture object and with it an empty folder.
class SettingsFile : public ::testing::TestWithParam<FileCase> {
protected:
    QTemporaryDir dir_;
    // Built from dir_, which therefore has to be declared before it. The zekra folder in this path
    // does not exist until the test makes it.
    QString file_ = dir_.path() + QStringLiteral("/zekra/zekra.conf");
};

TEST_P(SettingsFile, GivesWhatItCanComplainsOnce)
{
    const FileCase& c = GetParam();
    // Without contents even the folder is missing, while an empty array makes a file of zero
    // bytes. Both give the defaults without a complaint.
    if (c.contents) {
        ASSERT_TRUE(QDir().mkpath(dir_.path() + QStringLiteral("/zekra")));
        // The file is flushed and closed when this block ends, which has to happen before
        // readSettings opens it.
        QFile out(file_);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(*c.contents);
    }
    const SettingsReading reading = readSettings(file_);
    EXPECT_EQ(reading.values, c.expected);
    if (*c.complaint == '\0') {
        EXPECT_TRUE(reading.complaint.isEmpty()) << reading.complaint.toStdString();
    } else {
        EXPECT_TRUE(reading.complaint.contains(QString::fromUtf8(c.complaint))) << reading.complaint.toStdString();
        EXPECT_TRUE(reading.complaint.startsWith(QStringLiteral("zekra: settings file ") + file_));
        EXPECT_FALSE(reading.complaint.contains(QLatin1Char('\n'))) << "one line";
        // Control characters lie below 0x20. The byte 0x1b in a key must arrive as the four
        // visible characters \x1b, since a raw one could act on the terminal that prints the line.
        for (const QChar ch : reading.complaint) {
            EXPECT_GE(ch.unicode(), 0x20) << "a raw control byte in the complaint";
        }
    }
}

// The case's name replaces the running number, so a failure shows which kind of file it was.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsFile, ::testing::ValuesIn(fileCases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SettingsFileKinds, AFolderOrALinkToNowhereInItsPlaceGivesDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/zekra.conf");
    ASSERT_TRUE(QDir().mkpath(file));  // a folder where the file should be
    SettingsReading reading = readSettings(file);
    EXPECT_EQ(reading.values, RememberedSettings{});
    EXPECT_TRUE(reading.complaint.contains(QStringLiteral("cannot be read")));
    // The folder has to go before a link can take its name.
    ASSERT_TRUE(QDir().rmdir(file));
    // The first argument is the target, which is never made. Unlike a file that is simply missing,
    // a link leading nowhere must bring a complaint.
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/nowhere"), file));
    reading = readSettings(file);
    EXPECT_EQ(reading.values, RememberedSettings{});
    EXPECT_FALSE(reading.complaint.isEmpty());
}

TEST(SettingsFileKinds, WritesAPrivateFolderAndReadsBackWhatItWrote)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/config/zekra/zekra.conf");
    const RememberedSettings values = with([](auto& v) {
        v.powerInterval = 400;
        v.fullSprites = false;
        v.musicVolume = 7;
        v.language = QStringLiteral("en");
        v.scale = 6;
    });
    // Neither config nor zekra exists yet, so the write has to make both folders.
    ASSERT_TRUE(writeSettings(file, values));
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(dir.path() + QStringLiteral("/config/zekra")).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: 0700 lets only the owner in.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const SettingsReading reading = readSettings(file);
    EXPECT_EQ(reading.values, values);
    EXPECT_TRUE(reading.complaint.isEmpty());

    // A damaged file is replaced whole, leaving nothing of it behind.
    QFile damaged(file);
    // Opening for writing empties the file, so it holds nothing but the garbage afterwards.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(garbage());
    damaged.close();
    // The defaults differ from the values written first, so an old entry that survived would show
    // up in the comparison.
    ASSERT_TRUE(writeSettings(file, RememberedSettings{}));
    EXPECT_EQ(readSettings(file).values, RememberedSettings{});
    EXPECT_TRUE(readSettings(file).complaint.isEmpty());
    // The settings file alone remains, with no temporary file beside it.
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/config/zekra")).entryList(QDir::Files).size(), 1);
}

// A lock left beside the old fixed temporary name by a live process (our
// own, here) must not hold the save up: the write takes a name of its own.
TEST(SettingsFileKinds, ALockLeftByALiveProcessDoesNotHoldTheSaveUp)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/zekra.conf");
    QFile lock(file + QStringLiteral(".new.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // Process id, program name and host name, one to a line. All are true of the running test, so
    // the lock cannot pass for one left by a dead process.
    lock.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
               QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
               QSysInfo::machineHostName().toUtf8() + '\n');
    lock.close();
    QElapsedTimer took;
    took.start();
    // A volume other than the default, so reading it back proves that the file was written.
    const RememberedSettings values = with([](auto& v) { v.musicVolume = 33; });
    ASSERT_TRUE(writeSettings(file, values));
    EXPECT_LT(took.elapsed(), 1000) << "the save waited on a lock";
    EXPECT_EQ(readSettings(file).values, values);
    // The two files are the settings and the lock made above. Hidden files are counted as well, so
    // a temporary name with a leading dot would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file was left";
}

TEST(SettingsFileKinds, AReadOnlyFileIsSeenAsTheUsersChoice)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/zekra.conf");
    // A missing file does not count as read-only, otherwise the first save could never make it.
    EXPECT_FALSE(settingsFileIsReadOnly(file)) << "missing";
    ASSERT_TRUE(writeSettings(file, RememberedSettings{}));
    EXPECT_FALSE(settingsFileIsReadOnly(file));
    // Takes the right to write from the owner too.
    ASSERT_EQ(chmod(QFile::encodeName(file).constData(), 0444), 0);
    EXPECT_TRUE(settingsFileIsReadOnly(file));

    // The keeper leaves it as it is, and says so once however often it saves.
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    // Has to exist before the keeper does, to catch what the keeper says from its start.
    test::StandardError said;
    {
        // Volume 5 differs from the default in the file, so a save that went through would change
        // the bytes. The block ends the keeper before the text is read, so its destructor is
        // covered by both checks.
        SettingsKeeper keeper(file, SettingsReading{with([](auto& v) { v.musicVolume = 5; }), {}});
        keeper.save();
        keeper.save();
    }
    const std::string text = said.text();
    // The whole output is compared: two saves, one line.
    EXPECT_EQ(text, "zekra: the settings file " + file.toStdString() +
                        " is read-only; the choices made now hold for this run only\n");
    // Putting a new file in place by renaming needs rights on the folder and not on the old file,
    // so mode 0444 alone would not keep these bytes.
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes) << "a read-only file was replaced";
}

TEST(SettingsFileKinds, WriteFailsCleanlyWhereNoFolderCanBeMade)
{
    // Nobody can make a folder under /proc, so the failure does not depend on the user, and it
    // comes back as false.
    EXPECT_FALSE(writeSettings(QStringLiteral("/proc/zekra-settings/zekra.conf"), RememberedSettings{}));
}

// The option dialogs carry the remembered choices.
class SettingsDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = GameSettings{};
        // The dialogs go into the global pointers because applySettings and currentSettings are
        // given no dialog and have to find them there.
        nani = new Tnani;
        spr = new Tspr;
        haik = new Thaik;
        Form8 = new TForm8;
    }
    void TearDown() override
    {
        for (QWidget* w : std::initializer_list<QWidget*>{nani, spr, haik, Form8}) {
            delete w;
        }
        // Cleared after the deletion so that no later test finds a pointer to a deleted dialog.
        nani = nullptr;
        spr = nullptr;
        haik = nullptr;
        Form8 = nullptr;
        settings = GameSettings{};
    }
};

TEST_F(SettingsDialogs, ApplyingSelectsTheButtonsWithTheirEffects)
{
    // The member pointer names the button expected to be checked: RadioButton1 for 2500,
    // RadioButton2 for 1500 and RadioButton3 for 400.
    struct Case {
        std::int32_t powerInterval;
        bool fullSprites;
        bool background;
        QRadioButton* Tnani::*difficulty;
    };
    // The same dialogs serve all three cases. The last goes back to 1500, the default interval, so
    // a default must be selected again and not merely left alone.
    for (const Case& c : {Case{2500, false, false, &Tnani::RadioButton1}, Case{400, true, false, &Tnani::RadioButton3},
                          Case{1500, false, true, &Tnani::RadioButton2}}) {
        // Language and scale are not set here, so they must come back from currentSettings at
        // their defaults for the final comparison to hold.
        RememberedSettings values;
        values.powerInterval = c.powerInterval;
        values.fullSprites = c.fullSprites;
        values.background = c.background;
        values.musicVolume = 30;
        values.effectsVolume = 60;
        applySettings(values);
        // The parentheses are needed: without them isChecked would be applied to the member
        // pointer before the dialog is.
        EXPECT_TRUE((nani->*c.difficulty)->isChecked());
        EXPECT_EQ(settings.powerInterval, c.powerInterval);
        EXPECT_EQ(spr->RadioButton1->isChecked(), c.fullSprites);
        EXPECT_EQ(settings.fullSprites, c.fullSprites);
        EXPECT_EQ(haik->RadioButton1->isChecked(), c.background);
        EXPECT_EQ(settings.background, c.background);
        EXPECT_EQ(settings.musicVolume, 30);
        EXPECT_EQ(settings.effectsVolume, 60);
        EXPECT_EQ(currentSettings(), values) << "read back as applied";
    }
}

TEST_F(SettingsDialogs, ChallengeModeIsNotRememberedNorTheStarsItTurnedOff)
{
    // Checking the button takes effect at once, without a click or an event loop, as the next line
    // confirms.
    Form8->RadioButton1->setChecked(true);  // "する": stars off, no pacing
    ASSERT_FALSE(settings.background);
    // At this point settings.background is false while the background dialog still has the stars
    // on, so the value has to come from the dialog.
    const RememberedSettings values = currentSettings();
    EXPECT_TRUE(values.background) << "the background dialog's choice, not challenge mode's side effect";
    // Turning the stars off in their own dialog is a choice of the player, and that one is kept.
    haik->RadioButton2->setChecked(true);
    EXPECT_FALSE(currentSettings().background);
}

}  // namespace
}  // namespace zekra
