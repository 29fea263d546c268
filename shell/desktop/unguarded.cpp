#include "shell/desktop/unguarded.h"

#include <QApplication>
#include <QString>
#include <cstdio>

#include "platform/toolkit/error_box.h"
#include "shell/desktop/language.h"
#include "shell/desktop/reason_texts.h"

namespace zekra {

int refuseToRunUnguarded(int& argc, char** argv, const std::string& text, const QString& language)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    // Without a display the toolkit could not start; the message above is all
    // there is to show.
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (display) {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Zekra"));
        setInterfaceLanguage(language);
        toolkit::showErrorBox(reasonInInterfaceLanguage(QString::fromStdString(text)));
    }
    return 1;
}

}  // namespace zekra
