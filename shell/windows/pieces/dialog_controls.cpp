/*
 * Creates a dialog's widgets from its designed values and leaves them to Qt's parent ownership.
 * design() sets up the frame; label(), radio() and okButton() each build on place(), which names
 * and positions a new child of the given parent. User input leaves through signal connections: a
 * radio button runs the caller's action, while OK sets the form's modal result.
 */
#include "shell/windows/pieces/dialog_controls.h"

namespace zekra::dialog {

QFont gothic(int characterHeight)
{
    QFont font(QString::fromUtf8("ＭＳ Ｐゴシック"));
    font.setPixelSize(characterHeight);
    return font;
}

void design(toolkit::Form& form, const Design& frame)
{
    form.setWindowTitle(frame.caption);
    form.setFont(gothic(frame.fontHeight));
    // A default QSize is -1 by -1 and counts as empty, so a design without a client size is sized
    // by its whole frame.
    if (frame.clientSize.isEmpty()) {
        form.setOuterSize(frame.outerSize.width(), frame.outerSize.height());
    } else {
        form.setFixedClientSize(frame.clientSize.width(), frame.clientSize.height());
    }
    form.setFramePosition(frame.framePosition.x(), frame.framePosition.y());
}

QLabel* label(QWidget* parent, const char* name, QRect rect, const char* text)
{
    return label(parent, name, rect, QString::fromUtf8(text));
}

QLabel* label(QWidget* parent, const char* name, QRect rect, const QString& text)
{
    auto* control = place<QLabel>(parent, name, rect);
    control->setText(text);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

QRadioButton* radio(QWidget* parent, const char* name, QRect rect, const char* caption, bool selected,
                    std::function<void()> onSelected)
{
    return radio(parent, name, rect, QString::fromUtf8(caption), selected, std::move(onSelected));
}

QRadioButton* radio(QWidget* parent, const char* name, QRect rect, const QString& caption, bool selected,
                    std::function<void()> onSelected)
{
    auto* button = place<QRadioButton>(parent, name, rect);
    button->setText(caption);
    // Set before connecting: the designed selection is no choice of the user.
    button->setChecked(selected);
    // toggled also fires with false when another button takes the selection, hence the test. The
    // action must not be an empty function, since calling one throws.
    QObject::connect(button, &QRadioButton::toggled, button, [action = std::move(onSelected)](bool checked) {
        if (checked) {
            action();
        }
    });
    return button;
}

QPushButton* okButton(toolkit::Form& form, QWidget* parent, const char* name, QRect rect, int modalResult)
{
    auto* button = place<QPushButton>(parent, name, rect);
    button->setText(QStringLiteral("OK"));
    // Difference 8: not even the focused OK answers Enter, since only a
    // button made the default may answer it from elsewhere in the dialog.
    button->setAutoDefault(false);
    // With the form as context, the connection ends when the form is destroyed.
    QObject::connect(button, &QPushButton::clicked, &form, [&form, modalResult] { form.setModalResult(modalResult); });
    form.setEscapeResult(modalResult);  // Difference 39
    return button;
}

}  // namespace zekra::dialog
