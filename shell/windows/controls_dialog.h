#pragma once
// The controls dialog: the keys of every action of the main window and the
// controller's buttons, chosen by picking a cell and pressing the key or
// button; the stick's dead zone; the defaults back at one press. What is
// chosen acts and is remembered at once.

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/toolkit/form.h"
#include "shell/input/key_bindings.h"

namespace zekra {

// The controller's choices, in the order a button in two of them is settled.
enum class PadAction { fire, pause, button };
inline constexpr int padActionCount = 3;

class TControls : public toolkit::Form {
    Q_OBJECT

public:
    TControls();

    // Called after every change the player makes (the settings are written).
    void setChangeHandler(std::function<void()> changed) { changed_ = std::move(changed); }

    // The name the interface gives an action.
    static QString actionText(KeyAction action);
    static QString padActionText(PadAction action);

    // The cells: two keys per action, one list of buttons per controller action.
    std::array<std::array<QPushButton*, keysPerAction>, keyActionCount> keyCells{};
    std::array<QPushButton*, padActionCount> padCells{};
    QLabel* message = nullptr;  // why the last key was refused
    QSpinBox* deadZone = nullptr;
    QPushButton* defaultsButton = nullptr;
    QPushButton* Button1 = nullptr;  // OK

    // The key pressed while a key cell waits for one (tests call it too).
    void takeKey(KeyCode key);
    // The controller button pressed while a controller cell waits for one.
    void takeButton(int button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildKeyRows();
    void buildPadRows(int top);
    void arm(QPushButton* cell);
    void refresh();
    void apply(const Controls& controls);
    void refuse(const QString& why);
    void restoreDefaults();

    std::function<void()> changed_;
    QPushButton* armed_ = nullptr;
};

extern TControls* controlsDialog;

// Every key and controller button with what it does, as the help lists
// them: the actions with their keys (fixed ones included), Esc, then the
// controller's steering and buttons.
std::vector<std::pair<QString, QString>> keyListOf(const Controls& controls);

}  // namespace zekra
