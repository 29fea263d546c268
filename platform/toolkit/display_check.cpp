/*
 * Swaps in a message handler for the lifetime of a DisplayStartCheck: ordinary messages collect in
 * a list, while a fatal one prints a line and ends the process. The destructor restores the
 * earlier handler and replays the list in order. That handler and the list are shared by the whole
 * process, so only one check may exist at a time.
 */
#include "platform/toolkit/display_check.h"

#include <unistd.h>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace zekra::toolkit {

namespace {

QtMessageHandler previousHandler = nullptr;

// The context's strings are literals of the toolkit: they outlive the wait.
struct KeptMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QList<KeptMessage>& keptMessages()
{
    static QList<KeptMessage> messages;
    return messages;
}

QString displayNames()
{
    QStringList names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const QByteArray value = qgetenv(variable);
        // An empty variable counts as unset, so DISPLAY=:0 alone gives "DISPLAY=:0".
        if (!value.isEmpty()) {
            names << QStringLiteral("%1=%2").arg(QLatin1String(variable), QString::fromLocal8Bit(value));
        }
    }
    return names.isEmpty() ? QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set")
                           : names.join(QStringLiteral(", "));
}

void startHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        keptMessages().append({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    const QByteArray line = QStringLiteral("zekra: cannot open the game window: no display could be reached (%1).\n")
                                .arg(displayNames())
                                .toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    // _exit flushes no stdio buffers and runs no destructors, so the line goes out here and the
    // kept messages are dropped.
    std::fflush(stderr);
    _exit(1);  // not abort(): a missing display is no crash
}

}  // namespace

DisplayStartCheck::DisplayStartCheck()
{
    previousHandler = qInstallMessageHandler(startHandler);
}

DisplayStartCheck::~DisplayStartCheck()
{
    // Must come before the replay: with startHandler still installed, each message would be
    // appended to the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const KeptMessage& message : keptMessages()) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
    keptMessages().clear();
}

}  // namespace zekra::toolkit
