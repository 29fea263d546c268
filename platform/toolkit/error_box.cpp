/*
 * Turns the exception being handled into text and shows it in a modal box or through a replacement
 * handler. showCurrentError finds the text and its wording, then calls showErrorBox, which holds
 * the idle calls until the display returns. Both replaceable functions sit in function-local
 * statics, where an empty one selects the built-in behaviour.
 */
#include "platform/toolkit/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "platform/toolkit/application.h"

namespace zekra::toolkit {

namespace {

std::function<void(const QString&)>& handlerSlot()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

std::function<QString(const QString&)>& wordingSlot()
{
    static std::function<QString(const QString&)> wording;
    return wording;
}

// Holds the idle calls for as long as the box is shown.
class IdleRest {
public:
    IdleRest() : app_(Application::instance())
    {
        if (app_ != nullptr) {
            app_->holdIdleCalls();
        }
    }
    ~IdleRest()
    {
        if (app_ != nullptr) {
            app_->releaseIdleCalls();
        }
    }
    IdleRest(const IdleRest&) = delete;
    IdleRest& operator=(const IdleRest&) = delete;

private:
    Application* app_;
};

}  // namespace

void showErrorBox(const QString& message)
{
    // Released on every way out, an exception included; a box opened from within this one makes
    // two holds, and idle calls wait for both.
    const IdleRest rest;
    if (handlerSlot()) {
        handlerSlot()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok);
    box.exec();
}

void showCurrentError()
{
    QString what;
    try {
        // Rethrown only to learn its type; with no exception being handled, this would call
        // std::terminate.
        throw;
    } catch (const std::exception& error) {
        what = QString::fromStdString(error.what());
    } catch (...) {
        what = QStringLiteral("Unknown error");
    }
    showErrorBox(wordingSlot() ? wordingSlot()(what) : what + QStringLiteral("."));
}

void setRaisedErrorText(std::function<QString(const QString&)> wording)
{
    wordingSlot() = std::move(wording);
}

void setErrorBoxHandler(std::function<void(const QString&)> handler)
{
    handlerSlot() = std::move(handler);
}

}  // namespace zekra::toolkit
