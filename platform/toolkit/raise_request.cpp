#include "platform/toolkit/raise_request.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zekra::toolkit {

bool sendRaiseRequest(const std::string& socketPath)
{
    sockaddr_un address{};
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) {
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size());
    bool sent = false;
    // A local connection is made or refused at once; a copy that is busy
    // finds the request in its queue when it next looks.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        constexpr char request[] = "raise\n";
        sent = send(fd, request, sizeof(request) - 1, MSG_NOSIGNAL) > 0;
    }
    close(fd);
    return sent;
}

RaiseListener::RaiseListener(const QString& socketPath, std::function<void()> onRequest)
    : server_(new QLocalServer(this)), onRequest_(std::move(onRequest))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            peer->disconnectFromServer();
            peer->deleteLater();
            if (onRequest_) {
                onRequest_();
            }
        }
    });
    server_->listen(socketPath);
}

RaiseListener::~RaiseListener()
{
    server_->close();  // removes the socket file
}

bool RaiseListener::listening() const
{
    return server_->isListening();
}

void bringToFront(QWidget& mainWindow)
{
    if (mainWindow.isMinimized()) {
        mainWindow.showNormal();
    }
    mainWindow.raise();
    mainWindow.activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != &mainWindow) {
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace zekra::toolkit
