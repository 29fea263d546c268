#include "platform/toolkit/error_box.h"

#include <QApplication>
#include <QMessageBox>

namespace zekra::toolkit {

namespace {

std::function<void(const QString&)>& handlerSlot()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

}  // namespace

void showErrorBox(const QString& message)
{
    if (handlerSlot()) {
        handlerSlot()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message, QMessageBox::Ok);
    box.exec();
}

void setErrorBoxHandler(std::function<void(const QString&)> handler)
{
    handlerSlot() = std::move(handler);
}

}  // namespace zekra::toolkit
