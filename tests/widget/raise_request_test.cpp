// A second copy's request reaches the running copy through its socket, a
// stale socket left by a killed copy is taken over, and with nobody
// listening the request fails at once.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <thread>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/toolkit/raise_request.h"

namespace zekra {
namespace {

// Handles events until `done` holds or two seconds pass.
bool waitFor(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(2000);
    // The condition is tested before any event is handled, so one that already holds returns at
    // once.
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Asked once more, so a condition met in the last pass before the deadline still counts.
    // `done` may thus be called many times.
    return done();
}

TEST(RaiseRequest, ReachesTheListenerEveryTime)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/mwcunn.sock");
    int requests = 0;
    toolkit::RaiseListener listener(path, [&] { ++requests; });
    ASSERT_TRUE(listener.listening());
    struct stat st{};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // The mask keeps the group and other bits: mode 0600 gives 0, while 0660 would give 060 and
    // fail.
    EXPECT_EQ(st.st_mode & 077, 0u) << "only this user may connect";

    EXPECT_TRUE(toolkit::sendRaiseRequest(path.toStdString()));
    EXPECT_TRUE(waitFor([&] { return requests == 1; }));
    // Two more at once are answered, merged into one raise.
    EXPECT_TRUE(toolkit::sendRaiseRequest(path.toStdString()));
    EXPECT_TRUE(toolkit::sendRaiseRequest(path.toStdString()));
    // One raise from before plus one for the merged pair makes 2.
    EXPECT_TRUE(waitFor([&] { return requests == 2; }));
    QElapsedTimer more;
    more.start();
    // Running events for 400 ms, longer than the 250 ms merging time, lets a late third raise show
    // up before the count is checked.
    while (more.elapsed() < 400) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(requests, 2) << "requests within 250 ms were not merged";
}

// Connects and sends `bytes` (none at all: nothing), keeping the connection
// open; returns the descriptor.
int connectAndSend(const QString& path, const std::string& bytes)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // The zeroed struct supplies the byte that ends the name, so the path must be shorter than
    // sun_path.
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        // On failure the descriptor is closed here; otherwise the caller owns it and must close
        // it.
        close(fd);
        return -1;
    }
    if (!bytes.empty()) {
        // The listener may close while bytes are still being sent. MSG_NOSIGNAL turns that into an
        // error return instead of a SIGPIPE that would end the test program, and a partial send is
        // good enough here.
        [[maybe_unused]] const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    return fd;
}

// Whether the listener has dropped the connection: a read sees its end.
bool dropped(int fd)
{
    char byte = 0;
    // Zero means the other end has closed. An open connection with nothing to read gives -1, which
    // counts as not dropped. MSG_DONTWAIT returns at once, so waitFor can go on handling events
    // between tries.
    return recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

TEST(RaiseRequest, ConnectionsThatSendNothingOrTooMuchAreDroppedAndRaiseNothing)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/mwcunn.sock");
    int requests = 0;
    toolkit::RaiseListener listener(path, [&] { ++requests; });
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"nothing", ""},
        {"too much", std::string(100000, 'r')},
        {"a request of another kind", "lower\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int fd = connectAndSend(path, c.bytes);
        ASSERT_GE(fd, 0);
        // The descriptor is still open on this side, so the end that is seen must come from the
        // listener. Even the silent connection has to go within waitFor's two seconds.
        EXPECT_TRUE(waitFor([&] { return dropped(fd); })) << "the connection was kept";
        close(fd);
    }
    EXPECT_EQ(requests, 0);
    // A proper request afterwards must take the count from 0 to exactly 1, which shows that the
    // listener still works.
    EXPECT_TRUE(toolkit::sendRaiseRequest(path.toStdString()));
    EXPECT_TRUE(waitFor([&] { return requests == 1; })) << "a request after them was not answered";
}

// 20,000 requests from another process's worth of connections while a
// dialog is open: at most one raise in 250 ms, and the loop answers at once
// afterwards.
TEST(RaiseRequest, AFloodWithADialogOpenIsMergedAndLeavesTheLoopAnswering)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/mwcunn.sock");
    QWidget window;
    window.show();
    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.show();
    int raises = 0;
    toolkit::RaiseListener listener(path, [&] {
        ++raises;
        toolkit::bringToFront(window);
    });
    // Set by the flood thread and read by the loop below, hence atomic.
    std::atomic<bool> finished = false;
    QElapsedTimer took;
    took.start();
    // Sending from a second thread leaves this one free to handle events while the requests pour
    // in.
    std::thread flood([&] {
        for (int i = 0; i < 20000; ++i) {
            toolkit::sendRaiseRequest(path.toStdString());
        }
        finished = true;
    });
    while (!finished) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    flood.join();
    // A condition that is never true makes waitFor run its full two seconds.
    waitFor([] { return false; });  // the last requests, for up to two seconds
    // The clock is still running, so the two seconds above count too. With 3000 ms elapsed the
    // limit is 3000 / 250 + 2 = 14 raises.
    EXPECT_LE(raises, took.elapsed() / 250 + 2) << "raises were not merged";
    EXPECT_GE(raises, 1);
    bool answered = false;
    QElapsedTimer answer;
    answer.start();
    // A zero timer needs one turn of the event loop, so the time until it fires measures any
    // backlog left by the flood.
    QTimer::singleShot(0, [&] { answered = true; });
    // The 2000 ms limit only keeps a stuck loop from hanging the test; the check below demands
    // less than 100 ms.
    while (!answered && answer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_LT(answer.elapsed(), 100) << "the loop was still busy";
    EXPECT_TRUE(dialog.isVisible());
}

TEST(RaiseRequest, ARaiseRestoresAMinimisedDialog)
{
    QWidget window;
    window.show();
    QDialog dialog(&window);
    dialog.setModal(true);
    dialog.show();
    // The dialog must really be the active modal one, since that is what blocks input to the
    // window behind it.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    dialog.showMinimized();
    ASSERT_TRUE(dialog.isMinimized());
    // The call is given the window, not the dialog, and still has to find and restore the dialog.
    toolkit::bringToFront(window);
    EXPECT_FALSE(dialog.isMinimized()) << "the minimised dialog left the window deaf";
}

TEST(RaiseRequest, APathTooLongForASocketIsSeen)
{
    // "/tmp/" is 5 bytes and 102 more make 107, which with the ending zero fills Linux's 108-byte
    // sun_path. One more character no longer fits.
    const QString longest = QStringLiteral("/tmp/") + QString(102, QLatin1Char('x'));  // 107 bytes
    EXPECT_TRUE(toolkit::fitsASocketName(longest));
    const QString tooLong = longest + QLatin1Char('x');
    EXPECT_FALSE(toolkit::fitsASocketName(tooLong));
    const toolkit::RaiseListener listener(tooLong, [] {});
    EXPECT_TRUE(listener.pathTooLong());
    EXPECT_FALSE(listener.listening());
}

TEST(RaiseRequest, TakesOverAStaleSocketAndRemovesItsOwnAtTheEnd)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/mwcunn.sock");
    // A socket file whose owner is gone, as a killed copy leaves it.
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        // Closing a bound socket does not remove its file, so the name stays behind with no owner.
        close(fd);
    }
    EXPECT_FALSE(toolkit::sendRaiseRequest(path.toStdString())) << "nobody listens on a stale socket";
    int requests = 0;
    {
        toolkit::RaiseListener listener(path, [&] { ++requests; });
        // A plain bind to an existing name fails with EADDRINUSE, so listening here means that the
        // stale file was dealt with first.
        ASSERT_TRUE(listener.listening());
        EXPECT_TRUE(toolkit::sendRaiseRequest(path.toStdString()));
        EXPECT_TRUE(waitFor([&] { return requests == 1; }));
    }
    // The inner scope has ended the listener, so its destructor must have removed the file by now.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(toolkit::sendRaiseRequest(path.toStdString()));
}

TEST(RaiseRequest, FailsAtOnceWithNowhereToSend)
{
    // Three ways to fail: an empty path, a missing directory and a name of 205 bytes. No listener
    // or event loop is involved, so the answer must come from the call itself.
    EXPECT_FALSE(toolkit::sendRaiseRequest(""));
    EXPECT_FALSE(toolkit::sendRaiseRequest("/nonexistent/mwcunn.sock"));
    EXPECT_FALSE(toolkit::sendRaiseRequest("/tmp/" + std::string(200, 'x')));  // longer than a socket name may be
}

}  // namespace
}  // namespace zekra
