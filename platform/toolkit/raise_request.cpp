#include "platform/toolkit/raise_request.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <memory>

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

namespace {

constexpr int kMergeMs = 250;
constexpr int kSilentMs = 1000;
constexpr int kMostPeers = 8;
constexpr qsizetype kLongestRequest = 64;

}  // namespace

bool fitsASocketName(const QString& socketPath)
{
    return QFile::encodeName(socketPath).size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path));
}

RaiseListener::RaiseListener(const QString& socketPath, std::function<void()> onRequest)
    : server_(new QLocalServer(this)), onRequest_(std::move(onRequest)), merged_(new QTimer(this))
{
    merged_->setSingleShot(true);
    connect(merged_, &QTimer::timeout, this, [this] {
        sinceRaise_.start();
        if (onRequest_) {
            onRequest_();
        }
    });
    // Difference 59: a path a socket cannot be named by is told, not
    // silently passed over.
    if (!fitsASocketName(socketPath)) {
        pathTooLong_ = true;
        return;
    }
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            accept(peer);
        }
    });
    server_->listen(socketPath);
}

// Difference 58: read without waiting, bad connections dropped, raises merged.
void RaiseListener::accept(QLocalSocket* peer)
{
    if (peers_ >= kMostPeers) {
        peer->abort();
        peer->deleteLater();
        return;
    }
    ++peers_;
    connect(peer, &QObject::destroyed, this, [this] { --peers_; });
    auto received = std::make_shared<QByteArray>();
    const auto readWhatCame = [this, peer, received] {
        received->append(peer->read(kLongestRequest + 1 - received->size()));
        if (received->size() > kLongestRequest) {
            peer->abort();  // too much for a request
        } else if (received->endsWith('\n')) {
            if (*received == "raise\n") {
                request();
            }
            peer->abort();
        }
    };
    connect(peer, &QLocalSocket::readyRead, peer, readWhatCame);
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    QTimer::singleShot(kSilentMs, peer, [peer] { peer->abort(); });  // sent nothing
    readWhatCame();                                                  // what came with the connection
}

void RaiseListener::request()
{
    if (!sinceRaise_.isValid() || sinceRaise_.elapsed() >= kMergeMs) {
        sinceRaise_.start();
        if (onRequest_) {
            onRequest_();
        }
    } else if (!merged_->isActive()) {
        merged_->start(static_cast<int>(kMergeMs - sinceRaise_.elapsed()));
    }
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
        // A dialog minimised on its own would leave the window deaf to its
        // menu and keys with nothing to answer.
        if (modal->isMinimized()) {
            modal->showNormal();
        }
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace zekra::toolkit
