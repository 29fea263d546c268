#include "shell/input/alt_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace zekra {

namespace {

class AltKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            // AltGr arrives without the Alt modifier, so the characters it
            // makes on other layouts still type.
            if (key.modifiers().testFlag(Qt::AltModifier) && !key.text().isEmpty()) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void keepAltOutOfText(QWidget& edit)
{
    edit.installEventFilter(new AltKeyFilter(&edit));
}

}  // namespace zekra
