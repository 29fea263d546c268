#pragma once
// Writes the remembered settings whenever a dialog closes with a choice
// changed, and once more at the end of the run, so that a run that is
// killed loses nothing chosen before its last dialog closed.

#include <QObject>
#include <QString>

#include "shell/desktop/remembered_settings.h"

namespace zekra {

class SettingsKeeper : public QObject {
public:
    // `start` is what the file held (or the defaults); its language is kept
    // unless the language item asks for another. A file that could not be
    // read whole is written at the first save, even with nothing changed.
    SettingsKeeper(QString file, const SettingsReading& start);
    ~SettingsKeeper() override;

    // Writes the current choices if they differ from the file's.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString file_;
    RememberedSettings written_;
    bool fileIsSound_;
    bool complained_ = false;
};

}  // namespace zekra
