#include "shell/desktop/settings_keeper.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

#include "shell/desktop/language.h"

namespace zekra {

SettingsKeeper::SettingsKeeper(QString file, const SettingsReading& start)
    : file_(std::move(file)), written_(start.values), fileIsSound_(start.complaint.isEmpty())
{
    QCoreApplication::instance()->installEventFilter(this);
}

SettingsKeeper::~SettingsKeeper()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void SettingsKeeper::save()
{
    RememberedSettings now = currentSettings();
    now.language = languageAfterRestart().value_or(written_.language);
    if (now == written_ && fileIsSound_) {
        return;
    }
    if (writeSettings(file_, now)) {
        written_ = now;
        fileIsSound_ = true;
    } else if (!complained_) {
        complained_ = true;  // one line, however often it is tried
        std::fprintf(stderr, "zekra: cannot write the settings file %s\n", qPrintable(file_));
    }
}

bool SettingsKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        save();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zekra
