// The group "controls" of the settings file: what each entry gives, the
// defaults for what is missing or cannot be read (one line naming them),
// keys and buttons given twice (the later action loses them, a line each),
// and the round trip of what the game writes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "shell/desktop/remembered_settings.h"

namespace zekra {
namespace {

using A = KeyAction;

// Adds the keypad flag to the key's number, so that kp(Qt::Key_5), written "Num+5" in the file, is
// a different code from the 5 of the main keyboard.
constexpr KeyCode kp(int key)
{
    return key | static_cast<int>(Qt::KeypadModifier);
}

// Starts from the default controls and applies one change, so a row states only how its result
// differs from the defaults.
Controls with(std::function<void(Controls&)> change)
{
    Controls c;
    change(c);
    return c;
}

// One settings group with the controls it must give and the two kinds of complaint, which the test
// tells apart by position: a single line for all unread entries comes first, then one line for
// each conflict.
struct ControlsCase {
    const char* name;
    const char* group;  // the lines after [controls]
    Controls expected;
    std::vector<const char*> unread;     // named in the one line of what was not read
    std::vector<const char*> conflicts;  // one line each, in this order
};

const std::vector<ControlsCase>& cases()
{
    // In "damaged" the expected controls are the plain defaults although ten entries are given.
    // Each must be named as unread, including "jump", which is no action, and a dead zone of
    // 40000.
    static const std::vector<ControlsCase> rows{
        {"fireF", "fire=F\n", with([](auto& c) { c.keys.setKeys(A::fire, {Qt::Key_F}); }), {}, {}},
        {"listAsWritten",
         "left=Left,A\nright = L , Num+5\n",
         with([](auto& c) {
             // Spaces around the equals sign and the comma do not count, and left=Left,A changes
             // nothing because it repeats the default.
             c.keys.setKeys(A::right, {Qt::Key_L, kp(Qt::Key_5)});
         }),
         {},
         {}},
        {"damaged",
         "up=nonsense\ndown=Ctrl+S\nleft=A,B,C\nright=Tab\nfire=\nmute=@Invalid()\npadFire=zz\npadPause=dpup\n"
         "padDeadZone=40000\njump=J\n",
         {},
         {"controls/up", "controls/down", "controls/left", "controls/right", "controls/fire", "controls/mute",
          "controls/padFire", "controls/padPause", "controls/padDeadZone", "controls/jump"},
         {}},
        {"laterEntryLoses",
         "mute=P, N\n",
         with([](auto& c) { c.keys.setKeys(A::mute, {Qt::Key_N}); }),
         {},
         {"controls/mute: P is pause's already"}},
        {"laterDefaultLoses",
         "up=Up, Space\n",
         with([](auto& c) {
             // Space is fire's default, but the file gives it to up, which comes earlier, so fire
             // is left with no key. In the next row fire asks for S and loses it to down's
             // default: the order of the actions decides, not whether the file named the key.
             c.keys.clear(A::fire);
             c.keys.setKeys(A::up, {Qt::Key_Up, Qt::Key_Space});
         }),
         {},
         {"controls/fire: Space is up's already"}},
        {"earlierDefaultKeeps",
         "fire=S\n",
         with([](auto& c) { c.keys.clear(A::fire); }),
         {},
         {"controls/fire: S is down's already"}},
        {"fixedKeyLost",
         "button=Num+8, B\n",
         with([](auto& c) { c.keys.setKeys(A::button, {Qt::Key_B}); }),
         {},
         {"controls/button: Num+8 is up's already"}},
        {"freedThenTaken",
         "down=Down\nfire=S\n",
         with([](auto& c) {
             // Down no longer lists S, so fire may take it and no conflict is reported.
             c.keys.setKeys(A::down, {Qt::Key_Down});
             c.keys.setKeys(A::fire, {Qt::Key_S});
         }),
         {},
         {}},
        {"pad",
         "padFire=a\npadPause=a, back\npadButton=start,leftshoulder\npadDeadZone=12000\n",
         with([](auto& c) {
             c.pad.fire = input::padButtonBit(0);
             // Button a already fires, so pause keeps only back, bit 4.
             c.pad.pause = input::padButtonBit(4);
             // Several buttons for one action are joined into one mask.
             c.pad.start = input::padButtonBit(6) | input::padButtonBit(9);
             c.pad.deadZone = 12000;
         }),
         {},
         {"controls/padPause: a is padFire's already"}},
        {"padWithoutPause", "padPause=\n", with([](auto& c) { c.pad.pause = 0; }), {}, {}},
    };
    return rows;
}

class ControlsFile : public ::testing::TestWithParam<ControlsCase> {
protected:
    // Declared before file_, whose initialiser reads its path; swapping the two would use a folder
    // not yet made.
    QTemporaryDir dir_;
    QString file_ = dir_.path() + QStringLiteral("/zekra.conf");
};

TEST_P(ControlsFile, GivesTheDefaultsForWhatItCannotUse)
{
    const ControlsCase& c = GetParam();
    QFile out(file_);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // An entry of another group comes first, so that the powerInterval check below can show that
    // trouble in the controls leaves the rest readable.
    out.write(QByteArray("[General]\ndifficulty=easy\n[controls]\n") + c.group);
    // Closing writes out the buffered bytes before readSettings opens the same file.
    out.close();
    const SettingsReading reading = readSettings(file_);
    EXPECT_EQ(reading.values.controls, c.expected);
    EXPECT_EQ(reading.values.powerInterval, 400) << "the other settings are read as ever";
    // Splitting an empty text would give a list with one empty line, and the count below would be
    // off by one, so no complaint becomes an empty list.
    QStringList lines = reading.complaint.isEmpty() ? QStringList() : reading.complaint.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(QStringLiteral("zekra: settings file ") + file_)) << line.toStdString();
    }
    if (!c.unread.empty()) {
        ASSERT_FALSE(lines.isEmpty());
        // Taking the line out leaves only the conflict lines, which are then counted and matched
        // in order.
        const QString first = lines.takeFirst();
        for (const char* entry : c.unread) {
            EXPECT_TRUE(first.contains(QLatin1String(entry))) << entry << " in " << first.toStdString();
        }
    }
    // This must stop the test on a mismatch, because the loop indexes lines by the number of
    // conflicts.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(c.conflicts.size())) << reading.complaint.toStdString();
    for (std::size_t i = 0; i < c.conflicts.size(); ++i) {
        EXPECT_TRUE(lines[static_cast<qsizetype>(i)].contains(QLatin1String(c.conflicts[i])))
            << lines[static_cast<qsizetype>(i)].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlsFile, ::testing::ValuesIn(cases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ControlsFileKinds, ReadsBackWhatItWrote)
{
    QTemporaryDir dir;
    // The folder zekra does not exist inside the new temporary one, so the write succeeds only if
    // it is created too.
    const QString file = dir.path() + QStringLiteral("/zekra/zekra.conf");
    RememberedSettings values;
    values.controls.keys.setKeys(A::fire, {Qt::Key_F});
    // A comma also separates the keys of a list, so this key shows that its written form survives
    // the reading.
    values.controls.keys.setKeys(A::left, {Qt::Key_Comma, kp(Qt::Key_7)});
    values.controls.keys.setKeys(A::button, {Qt::Key_Control});
    // No button at all must come back as none and not as the default; the dead zone of 0 below
    // tests the same for a number.
    values.controls.pad.pause = 0;
    values.controls.pad.start = input::padButtonBit(10);
    values.controls.pad.deadZone = 0;
    ASSERT_TRUE(writeSettings(file, values));
    const SettingsReading reading = readSettings(file);
    EXPECT_EQ(reading.values, values);
    EXPECT_TRUE(reading.complaint.isEmpty()) << reading.complaint.toStdString();
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray text = in.readAll();
    // The line breaks on both sides make each piece match a whole line. The entries for up and
    // padFire were not changed above, so defaults are written out as well.
    for (const char* line : {"\nfire=F\n", "\nup=Up, W\n", "\nbutton=Control\n", "\npadFire=a, b, x, y\n",
                             "\npadButton=rightshoulder\n", "\npadDeadZone=0\n"}) {
        EXPECT_TRUE(text.contains(line)) << line << " in\n" << text.toStdString();
    }
}

}  // namespace
}  // namespace zekra
