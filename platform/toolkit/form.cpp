#include "platform/toolkit/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <stdexcept>

#include "platform/toolkit/application.h"

namespace zekra::toolkit {

Form::Form(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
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
    setFixedSize(width, height);
}

namespace {

// A common title bar and border, for as long as the real frame is unknown.
const QSize assumedFrame(2 * 4, 4 + 23);

}  // namespace

void Form::setOuterSize(int width, int height)
{
    sizeable_ = true;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    frameSeen_ = assumedFrame;
    resize(QSize(width, height) - assumedFrame);
}

void Form::setScreenCentred(bool centred)
{
    screenCentred_ = centred;
}

bool Form::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    switch (event->type()) {
    case QEvent::Show:
        if (screenCentred_) {
            centreOnScreen();
        }
        followFrame();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window system reports its frame with a move or a resize.
        followFrame();
        break;
    default:
        break;
    }
    return handled;
}

void Form::followFrame()
{
    if (!isVisible()) {
        return;
    }
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame == frameSeen_) {
        return;
    }
    if (sizeable_) {
        const QSize outer = size() + frameSeen_;
        frameSeen_ = frame;
        resize(outer - frame);
    } else {
        frameSeen_ = frame;
    }
    if (screenCentred_) {
        centreOnScreen();
    }
}

void Form::centreOnScreen()
{
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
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
        event->accept();  // dialogs here close only by a button or the title bar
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
