#include "shell/desktop/remembered_settings.h"

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "audio/sound_settings.h"
#include "shell/desktop/controls_settings.h"
#include "shell/desktop/game_folder.h"
#include "shell/desktop/program_scale.h"
#include "shell/windows/pieces/option_choices.h"
#include "world/replay/replay_file.h"
#include "world/settings.h"

namespace zekra {

namespace {

using Values = RememberedSettings;

// One remembered choice: its name in the file, how it is written, and how a
// text from the file is read (false: not a value of this key).
struct Key {
    QString name;
    std::function<QString(const Values&)> write;
    std::function<bool(Values&, const QString&)> read;
};

// A key whose value is one of a few words.
template <class T>
Key choice(const char* name, T Values::*field, std::vector<std::pair<QString, T>> words)
{
    return {QLatin1String(name),
            [field, words](const Values& v) {
                for (const auto& [word, value] : words) {
                    if (v.*field == value) {
                        return word;
                    }
                }
                return words.front().first;
            },
            [field, words](Values& v, const QString& text) {
                for (const auto& [word, value] : words) {
                    if (text.compare(word, Qt::CaseInsensitive) == 0) {
                        v.*field = value;
                        return true;
                    }
                }
                return false;
            }};
}

// A key whose value is a whole number in [low, high].
Key range(const char* name, int Values::*field, int low, int high)
{
    return {QLatin1String(name), [field](const Values& v) { return QString::number(v.*field); },
            [field, low, high](Values& v, const QString& text) {
                bool ok = false;
                const int value = text.toInt(&ok);
                if (!ok || value < low || value > high) {
                    return false;
                }
                v.*field = value;
                return true;
            }};
}

// Every remembered choice. A new one is a field of RememberedSettings and a
// line here.
const std::vector<Key>& keys()
{
    static const std::vector<Key> table{
        choice<std::int32_t>(
            "difficulty", &Values::powerInterval,
            {{QStringLiteral("hard"), 2500}, {QStringLiteral("normal"), 1500}, {QStringLiteral("easy"), 400}}),
        choice<bool>("background", &Values::background, {{QStringLiteral("on"), true}, {QStringLiteral("off"), false}}),
        choice<bool>("sprites", &Values::fullSprites,
                     {{QStringLiteral("full"), true}, {QStringLiteral("simple"), false}}),
        range("musicVolume", &Values::musicVolume, 0, 100),
        range("effectsVolume", &Values::effectsVolume, 0, 100),
        choice<bool>("muted", &Values::muted, {{QStringLiteral("no"), false}, {QStringLiteral("yes"), true}}),
        choice<QString>("language", &Values::language,
                        {{QStringLiteral("ja"), QStringLiteral("ja")}, {QStringLiteral("en"), QStringLiteral("en")}}),
        range("scale", &Values::scale, smallestScale, largestScale),
    };
    return table;
}

// Difference 57: what comes from the file (its name, its keys) is shown
// with control bytes escaped, so that a line cannot rewrite the terminal.
QString shown(const QString& text)
{
    return QString::fromStdString(replay::printable(text.toStdString()));
}

QString complaintFor(const QString& file, const QString& what)
{
    return QStringLiteral("zekra: settings file %1: %2; the defaults stand for it.").arg(shown(file), shown(what));
}

// Far beyond any file of ours; a larger one is not read at all.
constexpr qint64 kLongestSettingsFile = 64 * 1024;

bool isText(const QByteArray& bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7f;
    });
}

}  // namespace

QString settingsFilePath()
{
    return QDir::cleanPath(xdgBaseFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) +
                           QStringLiteral("/zekra/zekra.conf"));
}

SettingsReading readSettings(const QString& file)
{
    SettingsReading reading;
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink()) {
        return reading;  // a first run
    }
    QFile probe(file);
    if (!info.isFile() || !probe.open(QIODevice::ReadOnly)) {
        reading.complaint = complaintFor(file, QStringLiteral("cannot be read"));
        return reading;
    }
    if (info.size() > kLongestSettingsFile) {  // Difference 57
        reading.complaint = complaintFor(file, QStringLiteral("larger than 64 KiB, not read"));
        return reading;
    }
    const bool text = isText(probe.readAll());
    probe.close();

    const QSettings stored(file, QSettings::IniFormat);
    // The toolkit's reader takes some binary garbage for a file with no keys
    // at all, without an error.
    if (stored.status() != QSettings::NoError || (!text && stored.allKeys().isEmpty())) {
        reading.complaint = complaintFor(file, QStringLiteral("damaged, not read"));
        return reading;
    }
    QStringList unread;
    QStringList known;
    for (const Key& key : keys()) {
        known << key.name;
        if (!stored.contains(key.name)) {
            continue;
        }
        const QVariant value = stored.value(key.name);
        // A list (a value with commas) or a group is no value of ours.
        if (value.typeId() != QMetaType::QString || !key.read(reading.values, value.toString().trimmed())) {
            unread << key.name;
        }
    }
    for (const QString& name : stored.allKeys()) {
        if (!known.contains(name) && !name.startsWith(controlsGroup + QLatin1Char('/'))) {
            unread << name;
        }
    }
    const ControlsReading controls = readControls(stored);
    reading.values.controls = controls.controls;
    unread << controls.unread;
    QStringList lines;
    if (!unread.isEmpty()) {
        lines << complaintFor(file, QStringLiteral("cannot read %1").arg(unread.join(QStringLiteral(", "))));
    }
    for (const QString& conflict : controls.conflicts) {
        lines << QStringLiteral("zekra: settings file %1: %2.").arg(file, conflict);
    }
    reading.complaint = lines.join(QLatin1Char('\n'));
    return reading;
}

bool writeSettings(const QString& file, const RememberedSettings& values)
{
    const QString folder = QFileInfo(file).absolutePath();
    if (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (!QDir().mkpath(parent) || mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
            return false;
        }
    }
    // Difference 57: a name of this write's own, so that no lock another
    // process left beside a fixed name can hold the save up.
    QByteArray pattern = QFile::encodeName(file) + ".new-XXXXXX";
    const int made = mkstemp(pattern.data());
    if (made < 0) {
        return false;
    }
    ::close(made);
    const QString fresh = QFile::decodeName(pattern);
    {
        QSettings out(fresh, QSettings::IniFormat);
        for (const Key& key : keys()) {
            out.setValue(key.name, key.write(values));
        }
        writeControls(out, values.controls);
        out.sync();
        if (out.status() != QSettings::NoError) {
            QFile::remove(fresh);
            return false;
        }
    }
    // rename() replaces the old file in one step, damaged or not.
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(fresh);
        return false;
    }
    return true;
}

bool settingsFileIsReadOnly(const QString& file)
{
    struct stat st {};
    return lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

RememberedSettings currentSettings()
{
    RememberedSettings values;
    const OptionChoices chosen = optionChoices();
    values.powerInterval = chosen.powerInterval;
    values.fullSprites = chosen.fullSprites;
    values.background = chosen.background;
    values.musicVolume = settings.musicVolume;
    values.effectsVolume = settings.effectsVolume;
    values.muted = soundMuted();
    values.scale = settings.nextStartScale;
    values.controls = playerControls();
    return values;
}

void applySettings(const RememberedSettings& values)
{
    chooseOptions({values.powerInterval, values.fullSprites, values.background});
    settings.musicVolume = values.musicVolume;
    settings.effectsVolume = values.effectsVolume;
    setMuted(values.muted);
    chooseNextStartScale(values.scale);
    setPlayerControls(values.controls);
}

}  // namespace zekra
