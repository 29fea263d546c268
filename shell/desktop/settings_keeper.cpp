/*
 * Saves the settings when a top-level window hides, seen through an event filter on the whole
 * application. save() compares the current choices with written_, which moves forward only after a
 * successful write, so a failed one is tried again at the next hide. The application object must
 * exist before the keeper and outlive it.
 */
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
    // currentSettings() leaves the language at its default, "ja"; without this line a save would
    // overwrite a remembered "en".
    now.language = languageAfterRestart().value_or(written_.language);
    if (now == written_ && fileIsSound_) {
        return;
    }
    // Difference 57: a file the player made read-only is left alone; the
    // choices hold for this run.
    if (settingsFileIsReadOnly(file_)) {
        if (!complained_) {
            complained_ = true;
            std::fprintf(stderr,
                         "zekra: the settings file %s is read-only; the choices made now hold for this run only\n",
                         qPrintable(file_));
        }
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
    // Child widgets send Hide too, so isWindow() narrows it to top-level ones; isWidgetType()
    // comes first because the cast relies on it.
    if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        save();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zekra
