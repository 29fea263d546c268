#include "shell/desktop/language.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTranslator>
#include <memory>
#include <unistd.h>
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

}  // namespace

QString interfaceLanguage()
{
    return current();
}

bool setInterfaceLanguage(const QString& language)
{
    static QTranslator* installed = nullptr;
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    current() = QStringLiteral("ja");
    if (language == QLatin1String("ja")) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/zekra_%1.qm").arg(language))) {
        return false;
    }
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    current() = language;
    return true;
}

bool requestLanguageSwitch(QWidget* mainWindow, bool gameInProgress)
{
    if (gameInProgress) {
        const auto answer = QMessageBox::question(
            mainWindow, QApplication::applicationName(),
            QCoreApplication::translate("Language", "言語を切り替えて、ゲームを始めからやり直します。今のゲームは終わります。よろしいですか？"));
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
