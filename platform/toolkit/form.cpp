#include "platform/toolkit/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <stdexcept>

#include "platform/toolkit/application.h"
#include "platform/toolkit/frame_watch.h"
#include "platform/toolkit/presentation.h"

namespace zekra::toolkit {

namespace {

// A dialog frame has only the close box; a sizeable one also minimises and maximises.
constexpr Qt::WindowFlags dialogFrame = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags sizeableFrame = dialogFrame | Qt::WindowMinMaxButtonsHint;

// A common title bar and border, for as long as the real frame is unknown.
const QSize assumedFrame(2 * 4, 4 + 23);

}  // namespace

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

void Form::setFramePosition(int left, int top)
{
    framePos_ = QPoint(left, top);
    move(left, top);
}

bool Form::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show) {
        focusCheckedChoice();
        settleFrame();
    } else if (event->type() == QEvent::Hide && framed_) {
        framePos_ = framePosition(*this);  // shown again where the user left it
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
    if (framePosition(*this) != wanted) {
        moveFrame(*this, wanted);
    }
}

QPoint Form::wantedFramePos() const
{
    if (!screenCentred_) {
        return framePos_.value_or(framePosition(*this));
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
