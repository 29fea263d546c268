/*
 * Lets the player rebind keys and controller buttons by clicking a cell and pressing what it
 * should hold. The click arms the cell; a key then arrives through the event filter, a button
 * through a watch set on Form1's pads while the dialog is shown. A rebinding is tried on a copy of
 * Form1's Controls and, if accepted, goes to apply, which stores it in Form1 and redraws the cells
 * from there. keyListOf turns the same bindings into text rows for the help dialog.
 */
#include "shell/windows/controls_dialog.h"

#include <QKeyEvent>
#include <QStringList>
#include <algorithm>

#include "shell/input/pad_input.h"
#include "shell/windows/Unit1.h"
#include "shell/windows/pieces/dialog_controls.h"

namespace zekra {

TControls* controlsDialog = nullptr;

namespace {

constexpr int kRowHeight = 26;
constexpr int kCellWidth = 96;

// A pointer to member lets callers both read and change the action's set in whichever PadChoices
// they hold. Any action but fire and pause lands on start.
input::PadButtonSet input::PadChoices::*setOf(PadAction action)
{
    switch (action) {
    case PadAction::fire: return &input::PadChoices::fire;
    case PadAction::pause: return &input::PadChoices::pause;
    default: return &input::PadChoices::start;
    }
}

// Walks the bits from 0 up, so the names come in button order: bits 0 and 2 give two names with a
// space between, an empty set gives an empty string.
QString buttonNames(input::PadButtonSet buttons)
{
    QStringList names;
    for (int b = 0; b < input::padButtonCount; ++b) {
        if ((buttons & input::padButtonBit(b)) != 0) {
            names << QString::fromLatin1(input::padButtonName(b));
        }
    }
    return names.join(QLatin1Char(' '));
}

}  // namespace

namespace {

// The fixed keys as the interface names them ("テンキー8", "Pause").
QStringList fixedKeyNames(KeyAction action)
{
    QStringList fixed;
    for (const KeyCode key : fixedKeysOf(action)) {
        // Strips the keypad flag to look at the key itself. Qt's digit codes equal their
        // characters, so keypad Key_8 passes the range test and QChar makes "8" of it. Keypad keys
        // other than the digits and Enter get no name and are left out.
        const int bare = key & ~static_cast<int>(Qt::KeypadModifier);
        if (key == bare) {
            fixed << keyDisplayName(key);
        } else if (bare >= Qt::Key_0 && bare <= Qt::Key_9) {
            fixed << TControls::tr("テンキー%1").arg(QChar(bare));
        } else if (bare == Qt::Key_Enter) {
            fixed << TControls::tr("テンキーEnter");
        }
    }
    return fixed;
}

}  // namespace

// The help dialog fills its labels from these rows by index and has keyActionCount + 5 pairs of
// them, so a row added here needs one more there to be seen.
std::vector<std::pair<QString, QString>> keyListOf(const Controls& controls)
{
    std::vector<std::pair<QString, QString>> rows;
    for (const KeyAction action : keyActions) {
        QStringList names;
        for (const KeyCode key : controls.keys.keysOf(action)) {
            names << keyDisplayName(key);
        }
        names << fixedKeyNames(action);
        rows.emplace_back(TControls::actionText(action), names.join(QStringLiteral(", ")));
    }
    rows.emplace_back(TControls::tr("ダイアログを閉じる"), QStringLiteral("Esc"));
    rows.emplace_back(TControls::tr("コントローラーで移動"), TControls::tr("十字キー, 左スティック"));
    for (int row = 0; row < padActionCount; ++row) {
        const auto action = static_cast<PadAction>(row);
        rows.emplace_back(TControls::padActionText(action),
                          TControls::tr("ボタン %1").arg(buttonNames(controls.pad.*setOf(action))));
    }
    return rows;
}

QString TControls::actionText(KeyAction action)
{
    switch (action) {
    case KeyAction::up: return tr("上へ");
    case KeyAction::down: return tr("下へ");
    case KeyAction::left: return tr("左へ");
    case KeyAction::right: return tr("右へ");
    case KeyAction::fire: return tr("弾をうつ");
    case KeyAction::pause: return tr("一時停止");
    case KeyAction::mute: return tr("音を消す");
    case KeyAction::fullscreen: return tr("全画面表示");
    case KeyAction::button: return tr("Start!／Retry");
    }
    return {};
}

QString TControls::padActionText(PadAction action)
{
    return actionText(action == PadAction::fire    ? KeyAction::fire
                      : action == PadAction::pause ? KeyAction::pause
                                                   : KeyAction::button);
}

TControls::TControls()
{
    using namespace dialog;
    design(*this, {.caption = tr("キー設定"), .fontHeight = 15, .clientSize = {460, 466}, .framePosition = {200, 60}});
    buildKeyRows();
    // The controller part starts below the key rows: nine actions put it at 16 + 234 + 8 = 258.
    // Three controller actions then put the dead zone at 362, ending at 386, just above the
    // message. The message and the buttons have fixed places, so another row means moving them
    // too.
    buildPadRows(16 + keyActionCount * kRowHeight + 8);
    message = label(this, "message", {16, 390, 410, 19}, QString());
    defaultsButton = place<QPushButton>(this, "defaultsButton", {16, 422, 130, 31});
    defaultsButton->setText(tr("標準に戻す"));
    defaultsButton->setAutoDefault(false);
    connect(defaultsButton, &QPushButton::clicked, this, [this] { restoreDefaults(); });
    Button1 = okButton(*this, this, "Button1", {350, 422, 94, 31}, toolkit::mrOk);
}

void TControls::buildKeyRows()
{
    using namespace dialog;
    for (const KeyAction action : keyActions) {
        // The action's number is both its row on screen and its index in keyCells; takeKey casts
        // the index back, so the numbers must run from 0 without gaps.
        const int row = static_cast<int>(action);
        const int top = 16 + row * kRowHeight;
        label(this, "actionLabel", {16, top + 3, 124, 19}, actionText(action));
        for (int slot = 0; slot < keysPerAction; ++slot) {
            // Slots are 100 apart: the first starts at 140, the second at 240 and ends at 336,
            // before the fixed keys at 344.
            QPushButton* cell =
                place<QPushButton>(this, "keyCell", {140 + slot * (kCellWidth + 4), top, kCellWidth, 24});
            cell->setAutoDefault(false);
            cell->installEventFilter(this);
            connect(cell, &QPushButton::clicked, this, [this, cell] { arm(cell); });
            keyCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)] = cell;
        }
        label(this, "fixedKeys", {344, top + 3, 110, 19}, fixedKeyNames(action).join(QLatin1Char(' ')));
    }
}

void TControls::buildPadRows(int top)
{
    using namespace dialog;
    label(this, "padLabel", {16, top + 3, 400, 19}, tr("コントローラー（十字キーと左スティックで移動）"));
    for (int row = 0; row < padActionCount; ++row) {
        const int y = top + (row + 1) * kRowHeight;
        label(this, "padActionLabel", {16, y + 3, 124, 19}, padActionText(static_cast<PadAction>(row)));
        QPushButton* cell = place<QPushButton>(this, "padCell", {140, y, 2 * kCellWidth + 4, 24});
        cell->setAutoDefault(false);
        connect(cell, &QPushButton::clicked, this, [this, cell] { arm(cell); });
        padCells[static_cast<std::size_t>(row)] = cell;
    }
    const int y = top + (padActionCount + 1) * kRowHeight;
    label(this, "deadZoneLabel", {16, y + 3, 124, 19}, tr("スティックの遊び"));
    deadZone = place<QSpinBox>(this, "deadZone", {140, y, kCellWidth, 24});
    deadZone->setRange(0, input::largestDeadZone);
    deadZone->setSingleStep(500);
    connect(deadZone, &QSpinBox::valueChanged, this, [this](int value) {
        Controls controls = Form1->controls();
        if (controls.pad.deadZone != value) {
            controls.pad.deadZone = value;
            apply(controls);
        }
    });
}

void TControls::arm(QPushButton* cell)
{
    armed_ = cell;
    message->clear();
    // Redrawing first gives a cell armed earlier its real text back. The test for a filled cell
    // must come after this and before the prompt is set, or it would take a prompt for a key.
    refresh();
    const bool pad = std::ranges::find(padCells, cell) != padCells.end();
    const bool filled = !cell->text().isEmpty();
    cell->setText(pad ? tr("ボタンを押す…") : tr("キーを押す…"));
    if (pad) {
        message->setText(tr("そこにあるボタンを押すと外れます。"));
    } else if (filled) {
        message->setText(tr("そこにあるキーをもう一度押すと空きます。"));
    }
}

bool TControls::eventFilter(QObject* watched, QEvent* event)
{
    // A key cell waiting for its key takes every key but Esc, which closes
    // the dialog as ever; the window's own keys are refused by the bindings.
    if (event->type() == QEvent::KeyPress && watched == armed_) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() != Qt::Key_Escape && std::ranges::find(padCells, armed_) == padCells.end()) {
            // A key held down since before the cell was armed only repeats, so it is swallowed
            // without being bound. Returning true also keeps Space from pressing the cell again.
            if (!key.isAutoRepeat()) {
                takeKey(keyCodeOf(key));
            }
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void TControls::takeKey(KeyCode key)
{
    int action = -1;
    int slot = -1;
    for (int row = 0; row < keyActionCount; ++row) {
        for (int s = 0; s < keysPerAction; ++s) {
            if (keyCells[static_cast<std::size_t>(row)][static_cast<std::size_t>(s)] == armed_) {
                action = row;
                slot = s;
            }
        }
    }
    // No key cell is armed: armed_ is null or points to a controller cell.
    if (action < 0) {
        return;
    }
    Controls controls = Form1->controls();
    const auto which = static_cast<KeyAction>(action);
    // Binds on the copy, so a refused key leaves Form1 as it was. The cell then stays armed, and
    // the next key is another try.
    const auto refusal = controls.keys.bind(which, slot, key);
    if (!refusal) {
        armed_ = nullptr;
        message->clear();
        apply(controls);
        return;
    }
    const QString name = keyDisplayName(key);
    switch (*refusal) {
    case KeyBindings::Refusal::windowKey: refuse(tr("%1 はウィンドウが使うキーです。").arg(name)); break;
    // Both refusals rely on actionOf finding the key's owner, since its result is dereferenced for
    // the message.
    case KeyBindings::Refusal::fixedKey:
    case KeyBindings::Refusal::otherAction:
        refuse(tr("%1 はもう「%2」のキーです。").arg(name, actionText(*controls.keys.actionOf(key))));
        break;
    }
}

void TControls::takeButton(int button)
{
    // The watch reports buttons whether or not a controller cell waits; with none armed, or a key
    // cell armed, the press is ignored here.
    const auto cell = std::ranges::find(padCells, armed_);
    if (cell == padCells.end()) {
        return;
    }
    const auto action = static_cast<PadAction>(cell - padCells.begin());
    if (input::isDpadButton(button)) {
        refuse(tr("十字キーは移動に使います。"));
        return;
    }
    Controls controls = Form1->controls();
    for (int other = 0; other < padActionCount; ++other) {
        const auto otherAction = static_cast<PadAction>(other);
        if (otherAction != action && (controls.pad.*setOf(otherAction) & input::padButtonBit(button)) != 0) {
            refuse(tr("%1 はもう「%2」のボタンです。")
                       .arg(QString::fromLatin1(input::padButtonName(button)), padActionText(otherAction)));
            return;
        }
    }
    // A button of the action already is taken out again; the last one stays.
    input::PadButtonSet& set = controls.pad.*setOf(action);
    // XOR adds a missing button and removes a present one: 101 with bit 1 becomes 111, with bit 0
    // it becomes 100. From 001, bit 0 would leave 0, so nothing changes and the cell stays armed.
    const input::PadButtonSet toggled = set ^ input::padButtonBit(button);
    if (toggled == 0) {
        return;
    }
    set = toggled;
    armed_ = nullptr;
    message->clear();
    apply(controls);
}

void TControls::refuse(const QString& why)
{
    message->setText(why);
}

void TControls::apply(const Controls& controls)
{
    // Form1 must take the new controls before the redraw, because refresh reads them back from it.
    // The callback comes last and finds both up to date.
    Form1->setControls(controls);
    refresh();
    if (changed_) {
        changed_();
    }
}

void TControls::restoreDefaults()
{
    armed_ = nullptr;
    message->clear();
    apply(Controls{});
}

void TControls::refresh()
{
    if (Form1 == nullptr) {
        return;
    }
    const Controls& controls = Form1->controls();
    for (const KeyAction action : keyActions) {
        const auto& keys = controls.keys.keysOf(action);
        for (std::size_t slot = 0; slot < keysPerAction; ++slot) {
            keyCells[static_cast<std::size_t>(action)][slot]->setText(slot < keys.size() ? keyDisplayName(keys[slot])
                                                                                         : QString());
        }
    }
    for (int row = 0; row < padActionCount; ++row) {
        padCells[static_cast<std::size_t>(row)]->setText(buttonNames(controls.pad.*setOf(static_cast<PadAction>(row))));
    }
    // setValue clamps to the spin box's range. Unblocked, a stored value beyond it would reach the
    // handler as a different number and be written back to Form1 by a mere redraw.
    const QSignalBlocker quiet(deadZone);
    deadZone->setValue(controls.pad.deadZone);
}

void TControls::showEvent(QShowEvent* event)
{
    armed_ = nullptr;
    message->clear();
    refresh();
    if (Form1 != nullptr) {
        // The watch captures this dialog and lasts only while it is shown; hideEvent takes it
        // away, so later presses rebind nothing.
        Form1->pads().pads().setButtonWatch([this](int button) { takeButton(button); });
    }
    Form::showEvent(event);
}

void TControls::hideEvent(QHideEvent* event)
{
    if (Form1 != nullptr) {
        Form1->pads().pads().setButtonWatch({});
    }
    armed_ = nullptr;
    Form::hideEvent(event);
}

}  // namespace zekra
