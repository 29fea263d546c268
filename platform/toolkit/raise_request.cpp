#include "platform/toolkit/raise_request.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <optional>

namespace zekra::toolkit {

namespace {

constexpr int kMergeMs = 250;
constexpr int kSilentMs = 1000;
constexpr int kMostPeers = 8;
constexpr qsizetype kLongestRequest = 64;

std::optional<sockaddr_un> socketAddress(const std::string& socketPath)
{
    sockaddr_un address{};
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) {
        return std::nullopt;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size());
    return address;
}

const sockaddr* asSockaddr(const sockaddr_un& address)
{
    return reinterpret_cast<const sockaddr*>(&address);
}

}  // namespace

bool sendRaiseRequest(const std::string& socketPath)
{
    const std::optional<sockaddr_un> address = socketAddress(socketPath);
    if (!address) {
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    bool sent = false;
    // A local connection is made or refused at once; a copy that is busy
    // finds the request in its queue when it next looks.
    if (connect(fd, asSockaddr(*address), sizeof(*address)) == 0) {
        constexpr char request[] = "raise\n";
        sent = send(fd, request, sizeof(request) - 1, MSG_NOSIGNAL) > 0;
    }
    ::close(fd);
    return sent;
}

bool fitsASocketName(const QString& socketPath)
{
    return QFile::encodeName(socketPath).size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path));
}

// One connection: what it sent so far, read whenever more has come. It
// closes its socket when it goes.
class RaiseListener::Peer : public QObject {
public:
    Peer(int fd, QObject* parent) : QObject(parent), fd_(fd), readable_(fd, QSocketNotifier::Read, this) {}
    ~Peer() override
    {
        readable_.setEnabled(false);
        ::close(fd_);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int fd() const { return fd_; }
    QSocketNotifier& readable() { return readable_; }
    QByteArray received;

private:
    int fd_;
    QSocketNotifier readable_;
};

RaiseListener::RaiseListener(const QString& socketPath, std::function<void()> onRequest)
    : onRequest_(std::move(onRequest)), merged_(new QTimer(this))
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
    listen(QFile::encodeName(socketPath).toStdString());
}

// The socket is the user's alone, as the private folder it is made in.
void RaiseListener::listen(const std::string& path)
{
    const std::optional<sockaddr_un> address = socketAddress(path);
    const int fd = address ? socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0) : -1;
    if (fd < 0) {
        return;
    }
    ::unlink(path.c_str());
    // The file takes the socket's own mode when it is bound (Linux), so it
    // is never open to others, not even before the chmod below.
    ::fchmod(fd, S_IRWXU);
    const bool bound = bind(fd, asSockaddr(*address), sizeof(*address)) == 0;
    if (!bound || ::chmod(path.c_str(), S_IRWXU) != 0 || ::listen(fd, kMostPeers) != 0) {
        if (bound) {
            ::unlink(path.c_str());
        }
        ::close(fd);
        return;
    }
    path_ = path;
    listening_ = fd;
    incoming_ = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, [this] { acceptPending(); });
}

void RaiseListener::acceptPending()
{
    for (;;) {
        const int fd = accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        accept(fd);
    }
}

// Difference 58: read without waiting, bad connections dropped, raises merged.
void RaiseListener::accept(int fd)
{
    if (peers_ >= kMostPeers) {
        ::close(fd);
        return;
    }
    ++peers_;
    auto* peer = new Peer(fd, this);
    connect(peer, &QObject::destroyed, this, [this] { --peers_; });
    connect(&peer->readable(), &QSocketNotifier::activated, peer, [this, peer] { readFrom(*peer); });
    QTimer::singleShot(kSilentMs, peer, [peer] { peer->deleteLater(); });  // sent nothing
    readFrom(*peer);                                                       // what came with the connection
}

void RaiseListener::readFrom(Peer& peer)
{
    char bytes[kLongestRequest + 1];
    const ssize_t n = ::read(peer.fd(), bytes, static_cast<std::size_t>(kLongestRequest + 1 - peer.received.size()));
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        return;  // nothing more yet
    }
    if (n <= 0) {
        peer.readable().setEnabled(false);
        peer.deleteLater();  // closed, or failed
        return;
    }
    peer.received.append(bytes, n);
    if (peer.received.size() > kLongestRequest) {
        peer.readable().setEnabled(false);
        peer.deleteLater();  // too much for a request
    } else if (peer.received.endsWith('\n')) {
        if (peer.received == "raise\n") {
            request();
        }
        peer.readable().setEnabled(false);
        peer.deleteLater();
    }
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
    if (listening_ >= 0) {
        delete incoming_;  // no notifier outlives its socket
        ::close(listening_);
        ::unlink(path_.c_str());
    }
}

bool RaiseListener::listening() const
{
    return listening_ >= 0;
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
