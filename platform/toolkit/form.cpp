#include "platform/toolkit/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <stdexcept>

#include "platform/toolkit/application.h"
#include "platform/toolkit/frame_watch.h"
#include "platform/toolkit/presentation.h"

namespace zekra::toolkit {

namespace {

// A dialog frame has only the close box; a sizeable one also minimises and maximises.
constexpr Qt::WindowFlags dialogFrame =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags sizeableFrame = dialogFrame | Qt::WindowMinMaxButtonsHint;

// A common title bar and border, for as long as the real frame is unknown.
const QSize assumedFrame(2 * 4, 4 + 23);

std::function<std::optional<DialogAnchor>()>& anchorSource()
{
    static std::function<std::optional<DialogAnchor>()> source;
    return source;
}

// The anchor now: the main window's, or the design screen's.
DialogAnchor currentAnchor(const QWidget& form)
{
    if (anchorSource()) {
        if (const auto anchor = anchorSource()()) {
            return *anchor;
        }
    }
    const QScreen* screen = form.screen() != nullptr ? form.screen() : QGuiApplication::primaryScreen();
    return {designedAnchor, screen != nullptr ? screen->availableGeometry() : QRect()};
}

}  // namespace

void setDialogAnchor(std::function<std::optional<DialogAnchor>()> anchor)
{
    anchorSource() = std::move(anchor);
}

QPoint keptOn(const QRect& area, const QRect& rect)
{
    if (!area.isValid()) {
        return rect.topLeft();
    }
    auto along = [](int pos, int length, int start, int room) {
        return std::max(start, std::min(pos, start + room - length));
    };
    return {along(rect.x(), rect.width(), area.x(), area.width()),
            along(rect.y(), rect.height(), area.y(), area.height())};
}

Form::Form(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(dialogFrame);
}

void Form::setModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && modal_) {
        done(result);
    }
}

int Form::showModal()
{
    if (isVisible()) {
        throw std::logic_error("Cannot make a visible window modal");
    }
    modalResult_ = mrNone;
    modal_ = true;
    presentPending();  // the picture behind the dialog is the last one drawn
    if (auto* app = Application::instance()) {
        app->enterModalLevel();
    }
    exec();
    if (auto* app = Application::instance()) {
        app->leaveModalLevel();
    }
    modal_ = false;
    return modalResult_;
}

void Form::setFixedClientSize(int width, int height)
{
    sizeable_ = false;
    setWindowFlags(dialogFrame);
    setFixedSize(width, height);
}

void Form::setOuterSize(int width, int height)
{
    sizeable_ = true;
    setWindowFlags(sizeableFrame);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    frameSeen_ = assumedFrame;
    resize(QSize(width, height) - assumedFrame);
}

void Form::setScreenCentred(bool centred)
{
    screenCentred_ = centred;
}

// Difference 40: the designed places are kept relative to the main window,
// in the program's scale, and on the screen.
void Form::setFramePosition(int left, int top)
{
    offset_ = QPoint(left, top) - designedAnchor;
    move(left, top);
}

bool Form::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show) {
        focusCheckedChoice();
        settleFrame();
    } else if (event->type() == QEvent::Hide && framed_ && offset_ && framePosition(*this) != placedAt_) {
        // Moved by the user: shown again there, beside the main window.
        offset_ = framePosition(*this) - currentAnchor(*this).origin;
    }
    return handled;
}

// Difference 39: the keyboard starts on the selected choice, as the
// platform's own dialogs do, so that Space selects nothing new by itself.
void Form::focusCheckedChoice()
{
    for (QWidget* c = nextInFocusChain(); c != this; c = c->nextInFocusChain()) {
        auto* radio = qobject_cast<QRadioButton*>(c);
        if (radio != nullptr && radio->isChecked() && radio->isEnabled() && radio->isVisibleTo(this)) {
            radio->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Form::settleFrame()
{
    // The frame decides the client size of a sizeable form and where the
    // form's corner goes; look until the form stands where it should.
    framed_ = false;
    watchFrame(*this, [this](QSize frame) {
        framed_ = isFramed(frame);
        applyFrame(frame);
        return framePosition(*this) == wantedFramePos();
    });
}

void Form::applyFrame(QSize frame)
{
    if (sizeable_ && frame != frameSeen_) {
        const QSize outer = size() + frameSeen_;
        resize(outer - frame);
    }
    frameSeen_ = frame;
    const QPoint wanted = wantedFramePos();
    placedAt_ = wanted;
    if (framePosition(*this) != wanted) {
        moveFrame(*this, wanted);
    }
}

QPoint Form::wantedFramePos() const
{
    if (!screenCentred_) {
        if (!offset_) {
            return framePosition(*this);
        }
        const DialogAnchor anchor = currentAnchor(*this);
        return keptOn(anchor.area,
                      QRect(anchor.origin + *offset_, size() + (frameSeen_.isValid() ? frameSeen_ : assumedFrame)));
    }
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return framePosition(*this);
    }
    const QRect area = screen->geometry();
    const QSize outer = size() + frameSeen_;
    return {area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2};
}

void Form::closeEvent(QCloseEvent* event)
{
    if (modal_) {
        modalResult_ = mrCancel;
        done(mrCancel);
    }
    event->accept();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Difference 39: Escape closes as the OK button does, where the
        // form has one that may close it at any time.
        event->accept();
        setModalResult(escapeResult_);
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::reject()
{
    // Reached from the title bar's close (through closeEvent) only.
    setModalResult(mrCancel);
}

}  // namespace zekra::toolkit
