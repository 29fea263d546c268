#pragma once
// A second copy of the game asks the running one to bring its window to the
// front, through a local socket in the user's private folder beside the
// single-instance lock.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QSocketNotifier;
class QTimer;

namespace zekra::toolkit {

// Connects to the running copy's socket and asks it to come forward. Never
// waits on it: false when nobody listens there.
bool sendRaiseRequest(const std::string& socketPath);

// Listens at `socketPath` (a stale socket left by a killed copy is replaced;
// the caller holds the single-instance guard, so no live copy owns it) and
// calls `onRequest` on the user-interface thread for requests. Each
// request is read without waiting; a connection that sends
// nothing within a second, or more than a request, is dropped, as are
// connections beyond a few at a time; and requests are merged, so that
// `onRequest` runs at most once in 250 ms (a request inside that time is
// answered once when it ends).
// Whether a socket may be named by `socketPath` (at most 107 bytes).
bool fitsASocketName(const QString& socketPath);

class RaiseListener : public QObject {
public:
    RaiseListener(const QString& socketPath, std::function<void()> onRequest);
    ~RaiseListener() override;

    bool listening() const;
    // The path is longer than a socket's name may be: nothing listens.
    bool pathTooLong() const { return pathTooLong_; }

private:
    class Peer;
    void listen(const std::string& path);
    void acceptPending();
    void accept(int fd);
    void readFrom(Peer& peer);
    void request();

    std::string path_;
    int listening_ = -1;  // the listening socket, closed with the listener
    QSocketNotifier* incoming_ = nullptr;
    std::function<void()> onRequest_;
    QTimer* merged_;
    QElapsedTimer sinceRaise_;
    int peers_ = 0;
    bool pathTooLong_ = false;
};

// Brings the application's main window (and any dialog shown modally over
// it) to the front, restoring each that is minimised.
void bringToFront(QWidget& mainWindow);

}  // namespace zekra::toolkit
