// A second copy's request reaches the running copy through its socket, a
// stale socket left by a killed copy is taken over, and with nobody
// listening the request fails at once.

#include <gtest/gtest.h>

#include <QCoreApplication>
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
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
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
    EXPECT_EQ(st.st_mode & 077, 0u) << "only this user may connect";

    EXPECT_TRUE(toolkit::sendRaiseRequest(path.toStdString()));
    EXPECT_TRUE(waitFor([&] { return requests == 1; }));
    EXPECT_TRUE(toolkit::sendRaiseRequest(path.toStdString()));
    EXPECT_TRUE(toolkit::sendRaiseRequest(path.toStdString()));
    EXPECT_TRUE(waitFor([&] { return requests == 3; }));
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
        close(fd);
    }
    EXPECT_FALSE(toolkit::sendRaiseRequest(path.toStdString())) << "nobody listens on a stale socket";
    int requests = 0;
    {
        toolkit::RaiseListener listener(path, [&] { ++requests; });
        ASSERT_TRUE(listener.listening());
        EXPECT_TRUE(toolkit::sendRaiseRequest(path.toStdString()));
        EXPECT_TRUE(waitFor([&] { return requests == 1; }));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(toolkit::sendRaiseRequest(path.toStdString()));
}

TEST(RaiseRequest, FailsAtOnceWithNowhereToSend)
{
    EXPECT_FALSE(toolkit::sendRaiseRequest(""));
    EXPECT_FALSE(toolkit::sendRaiseRequest("/nonexistent/mwcunn.sock"));
    EXPECT_FALSE(toolkit::sendRaiseRequest("/tmp/" + std::string(200, 'x')));  // longer than a socket name may be
}

}  // namespace
}  // namespace zekra
