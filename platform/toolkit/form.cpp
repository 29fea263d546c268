#include "platform/toolkit/form.h"

#include <QCloseEvent>
#include <QKeyEvent>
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

void Form::setOuterSize(int width, int height)
{
    // Without a frame yet, the window system's decoration is unknown; assume
    // the usual title bar and border and let the user resize from there.
    constexpr int frameWidth = 2 * 4;
    constexpr int frameHeight = 4 + 23;
    resize(width - frameWidth, height - frameHeight);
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
