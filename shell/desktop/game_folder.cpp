#include "shell/desktop/game_folder.h"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>

#include "shell/desktop/reason_texts.h"

namespace zekra {

namespace {

QString systemReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Like mkdir -p, every folder it makes private to this user (mode 0700).
std::optional<QString> makeFolder(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString path;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        if (stat(native.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                return QCoreApplication::translate("GameFolder", "%1 is not a folder").arg(path);
            }
            continue;
        }
        if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
            return QCoreApplication::translate("GameFolder", "cannot make %1: %2").arg(path, systemReason(errno));
        }
    }
    return std::nullopt;
}

std::optional<QString> copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return QCoreApplication::translate("GameFolder", "cannot read %1: %2").arg(from, source.errorString());
    }
    // Written whole under a temporary name, then renamed: a full disk never
    // leaves half a file that would count as present next time.
    QSaveFile target(to);
    const QByteArray bytes = source.readAll();
    // A write cut short (a full disk) is no copy, though it
    // reports no error of its own.
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size()) {
        target.cancelWriting();
        return QCoreApplication::translate("GameFolder", "cannot write %1: %2").arg(to, target.errorString());
    }
    if (!target.commit()) {
        return QCoreApplication::translate("GameFolder", "cannot write %1: %2").arg(to, target.errorString());
    }
    return std::nullopt;
}

}  // namespace

const QStringList& gameDataFiles()
{
    static const QStringList files{QStringLiteral("bgm.mid"), QStringLiteral("sini.wav"), QStringLiteral("ohyeah.wav"),
                                   QStringLiteral("au.wav"),  QStringLiteral("cong.wav"), QStringLiteral("over.wav")};
    return files;
}

QString xdgBaseFolder(const char* variable, const QString& underHome)
{
    const QString base = qEnvironmentVariable(variable);
    return base.isEmpty() || !QDir::isAbsolutePath(base) ? QDir::homePath() + QLatin1Char('/') + underHome : base;
}

QString perUserGameFolder()
{
    return QDir::cleanPath(xdgBaseFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/zekra"));
}

QString installedDataFolder(const QString& programFolder)
{
    const QString current = QDir::cleanPath(programFolder + QStringLiteral("/" ZEKRA_DATA_FROM_BIN));
    const QString earlier = QDir::cleanPath(programFolder + QStringLiteral("/" ZEKRA_EARLIER_DATA_FROM_BIN));
    // A tree installed before the data moved keeps it in the earlier place.
    for (const QString& folder : {current, earlier}) {
        for (const QString& name : gameDataFiles()) {
            if (QFileInfo::exists(folder + QLatin1Char('/') + name)) {
                return folder;
            }
        }
    }
    return current;
}

QString installedDataFolder()
{
    return installedDataFolder(QCoreApplication::applicationDirPath());
}

std::optional<QString> prepareGameFolder(const QString& folder, const std::optional<QString>& copyFrom)
{
    if (auto failure = makeFolder(folder)) {
        return failure;
    }
    // Writing is tried, not guessed from the mode bits: root passes every
    // permission check yet cannot write in a read-only place.
    QTemporaryFile probe(folder + QStringLiteral("/.zekra-probe-XXXXXX"));
    if (!probe.open()) {
        return QCoreApplication::translate("GameFolder", "cannot write in it: %1").arg(probe.errorString());
    }
    probe.close();
    probe.remove();
    if (!copyFrom) {
        return std::nullopt;
    }
    for (const QString& name : gameDataFiles()) {
        const QString target = folder + QLatin1Char('/') + name;
        const QString source = *copyFrom + QLatin1Char('/') + name;
        // A file of the player's own (their bgm.mid) is never replaced.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink() || !QFileInfo::exists(source)) {
            continue;
        }
        if (auto failure = copyFile(source, target)) {
            return failure;
        }
    }
    return std::nullopt;
}

QString unusableFolderMessage(const QString& folder, const QString& reason)
{
    return QCoreApplication::translate("GameFolder", "The game folder %1 cannot be used: %2.").arg(folder, reason);
}

QString unusableFolderBox(const QString& folder, const QString& reason)
{
    return QCoreApplication::translate("GameFolder", "ゲームフォルダ %1 は使えません。").arg(folder) +
           QLatin1Char('\n') + reasonInInterfaceLanguage(reason);
}

}  // namespace zekra
