/*
 * Fills the HIGHSC dialog from scoreRecord and shows it modally, from the menu or at a game over.
 * The game-over path calls closeBest5FromMenu first and passes its result to showBest5ForGameOver,
 * which does not fill the labels itself.
 */
#include "shell/play/best5_menu.h"

#include <QEventLoop>

#include "platform/toolkit/application.h"
#include "scores/score_file.h"
#include "scores/shift_jis.h"
#include "shell/play/game_recording.h"
#include "shell/windows/Unit3.h"

namespace zekra {

namespace {

// True only while showBest5FromMenu is inside showModal, so closeBest5FromMenu leaves a game-over
// display alone.
bool menuDisplayShown = false;

}  // namespace

void fillBest5Labels()
{
    const auto scores = HIGHSC->scoreLabels();
    const auto names = HIGHSC->nameLabels();
    for (std::size_t k = 0; k < 5; ++k) {
        THIGHSC::setLabelText(scores[k], QString::number(scoreRecord.hiScore[k]));
        const std::string text = decodeName(nameBytes(scoreRecord.hiName[k]));
        THIGHSC::setLabelText(names[k], QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    HIGHSC->offerGames(recordedGamesOfTable());
}

void showBest5FromMenu()
{
    fillBest5Labels();
    menuDisplayShown = true;
    // A destructor clears the flag even if showModal throws.
    struct Reset {
        ~Reset() { menuDisplayShown = false; }
    } reset;
    HIGHSC->showModal();
}

bool closeBest5FromMenu()
{
    if (!menuDisplayShown || !HIGHSC->isVisible()) {
        return false;
    }
    HIGHSC->setModalResult(toolkit::mrOk);
    return true;
}

void showBest5ForGameOver(bool menuDisplayPending)
{
    if (!menuDisplayPending) {
        HIGHSC->showModal();
        return;
    }
    // Difference 6: the menu's modal loop only ends once this frame returns
    // to it, and a dialog cannot run two of them; so this display gets its
    // own loop.
    auto* app = toolkit::Application::instance();
    if (app != nullptr) {
        app->enterModalLevel();
    }
    QEventLoop loop;
    const auto connection = QObject::connect(HIGHSC, &QDialog::finished, &loop, &QEventLoop::quit);
    HIGHSC->setWindowModality(Qt::ApplicationModal);
    HIGHSC->show();
    // The loop quits only on finished; if the dialog closed during show, that signal has already
    // passed and exec would wait with nothing left to end it.
    if (HIGHSC->isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    QObject::disconnect(connection);
    // Balances enterModalLevel above.
    if (app != nullptr) {
        app->leaveModalLevel();
    }
}

}  // namespace zekra
