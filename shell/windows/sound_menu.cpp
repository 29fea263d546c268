// The sound items of the options menu: the sound dialog, and the mute, which
// the menu and the window title show while it lasts.

#include <QAction>
#include <QMenu>

#include "audio/sound_settings.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/sound_dialog.h"

namespace zekra {

void TForm1::buildSoundItems(QMenu* menu)
{
    sound1 = menu->addAction(tr("サウンド(&U)"));
    connect(sound1, &QAction::triggered, this, [this] {
        openDialog([] {
            if (soundDialog != nullptr) {
                soundDialog->showModal();
            }
        });
    });
    mute1 = menu->addAction(tr("消音(&M)"));
    mute1->setCheckable(true);
    connect(mute1, &QAction::triggered, this, [this] { switchMute(); });
}

void TForm1::switchMute()
{
    toggleMute();  // Difference 26
    showMute();
}

// Difference 43: the mute is seen in the menu and in the window title; the
// playfield shows the game's pictures only.
void TForm1::showMute()
{
    const QString word = QStringLiteral(" - ") + tr("消音");
    QString title = windowTitle();
    if (title.endsWith(word)) {
        title.chop(word.size());
    }
    setWindowTitle(soundMuted() ? title + word : title);
    if (mute1 != nullptr) {
        mute1->setChecked(soundMuted());
    }
}

}  // namespace zekra
