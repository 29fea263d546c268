#include "shell/desktop/language.h"

#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <memory>
#include <vector>

#include "shell/desktop/command_line.h"

namespace zekra {

namespace {

QString& current()
{
    static QString language = QStringLiteral("ja");
    return language;
}

std::optional<QString>& pending()
{
    static std::optional<QString> language;
    return language;
}

// Puts `file` (in `folder`, or a resource path) in the place of the
// translator `slot` held; nothing for an empty file. False when it cannot be
// loaded.
bool replaceTranslator(QTranslator*& slot, const QString& file, const QString& folder = QString())
{
    if (slot != nullptr) {
        QCoreApplication::removeTranslator(slot);
        delete slot;
        slot = nullptr;
    }
    if (file.isEmpty()) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder)) {
        return false;
    }
    slot = translator.release();
    QCoreApplication::installTranslator(slot);
    return true;
}

// The toolkit's own texts (the buttons of its message boxes, its edit
// menus) in Japanese, from the system's Qt translations; in English the
// toolkit speaks by itself.
void useToolkitTexts(const QString& language)
{
    static QTranslator* installed = nullptr;
    replaceTranslator(installed, language == QLatin1String("ja") ? QStringLiteral("qtbase_ja") : QString(),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace

QString interfaceLanguage()
{
    return current();
}

bool setInterfaceLanguage(const QString& language)
{
    static QTranslator* installed = nullptr;
    replaceTranslator(installed, QString());
    current() = QStringLiteral("ja");
    if (language != QLatin1String("ja") &&
        replaceTranslator(installed, QStringLiteral(":/i18n/zekra_%1.qm").arg(language))) {
        current() = language;
    }
    useToolkitTexts(current());
    return current() == language;
}

QString linesBetweenSentences(const QString& text)
{
    // A Japanese text has no spaces to wrap at: the toolkit would break it
    // anywhere, even inside a word. Each sentence gets a line of its own.
    QString lines = text;
    lines.replace(QString::fromUtf8("。"), QString::fromUtf8("。\n"));
    return lines.trimmed();
}

bool requestLanguageSwitch(QWidget* mainWindow, bool gameInProgress)
{
    if (gameInProgress) {
        const auto answer = QMessageBox::question(
            mainWindow, QApplication::applicationName(),
            linesBetweenSentences(QCoreApplication::translate(
                "Language",
                "言語を切り替えて、ゲームを始めからやり直します。今のゲームは終わります。よろしいですか？")));
        if (answer != QMessageBox::Yes) {
            return false;
        }
    }
    pending() = current() == QLatin1String("en") ? QStringLiteral("ja") : QStringLiteral("en");
    if (mainWindow != nullptr) {
        mainWindow->close();
    }
    return true;
}

std::optional<QString> languageAfterRestart()
{
    return pending();
}

QStringList restartArguments(const QStringList& arguments)
{
    return argumentsWithout(arguments, QStringLiteral("--lang"));
}

void restartProgram(const QStringList& arguments)
{
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments) {
        bytes.push_back(QFile::encodeName(argument));
    }
    std::vector<char*> argv;
    for (QByteArray& argument : bytes) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // The running executable itself, wherever it was started from.
    execv("/proc/self/exe", argv.data());
}

}  // namespace zekra
