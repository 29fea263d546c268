// What the toolkit did on the main thread before the first frame, done
// later or on a thread of its own, with the same result.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/toolkit/start_up.h"

namespace zekra {
namespace {

bool imagePluginLoaded()
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/imageformats/") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(StartUpPaths, MakingTheMenuBarLoadsNoImagePlugin)
{
    ASSERT_FALSE(imagePluginLoaded()) << "fixture: a plugin loaded before";
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Game"));
    EXPECT_FALSE(imagePluginLoaded());
}

// A menu bar too narrow for its menus, under the application's style or
// under a widget style of the same kind that reads its arrow at once.
std::unique_ptr<QMenuBar> narrowMenuBar(QStyle* ownStyle)
{
    auto bar = std::make_unique<QMenuBar>();
    if (ownStyle != nullptr) {
        bar->setStyle(ownStyle);
    }
    for (int i = 0; i < 8; ++i) {
        bar->addMenu(QStringLiteral("Menu %1").arg(i));
    }
    bar->resize(150, bar->sizeHint().height());
    bar->show();
    return bar;
}

TEST(StartUpPaths, TheOverflowArrowIsDrawnAsTheStyleDrawsIt)
{
    const auto ours = narrowMenuBar(nullptr);
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("fusion")));
    const auto reference = narrowMenuBar(plain.get());
    auto* arrow = ours->findChild<QToolButton*>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->isVisible()) << "fixture: the menus fit";
    EXPECT_FALSE(arrow->icon().isNull());
    EXPECT_EQ(ours->grab().toImage(), reference->grab().toImage());
    const QIcon plainArrow = plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    for (const qreal scale : {1.0, 2.0, 3.0}) {
        EXPECT_EQ(arrow->icon().pixmap(QSize(16, 16), scale).toImage(),
                  plainArrow.pixmap(QSize(16, 16), scale).toImage())
            << "at scale " << scale;
    }
}

// A session bus that takes its time: accepts one connection and closes it
// after `delay`, which fails the connection.
class SlowBus {
public:
    explicit SlowBus(std::chrono::milliseconds delay)
    {
        path_ = QDir::temp().filePath(QStringLiteral("zekra-slow-bus-%1").arg(getpid())).toStdString();
        ::unlink(path_.c_str());
        listening_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path_.copy(address.sun_path, sizeof(address.sun_path) - 1);
        if (bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listening_, 4) != 0) {
            return;
        }
        serving_ = std::thread([this, delay] {
            const int peer = accept(listening_, nullptr, nullptr);
            std::this_thread::sleep_for(delay);
            ::close(peer);
            done_ = true;
        });
    }
    ~SlowBus()
    {
        ::shutdown(listening_, SHUT_RDWR);
        if (serving_.joinable()) {
            serving_.join();
        }
        ::close(listening_);
        ::unlink(path_.c_str());
    }
    std::string address() const { return "unix:path=" + path_; }
    bool done() const { return done_; }

private:
    std::string path_;
    int listening_ = -1;
    std::thread serving_;
    std::atomic<bool> done_ = false;
};

// The accessibility bridge asks for the session bus at the first widget's
// text; opened ahead, the main thread finds the answer there.
TEST(StartUpPaths, TheSessionBusIsOpenedAheadOnAThreadOfItsOwn)
{
    SlowBus bus(std::chrono::milliseconds(400));
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(bus.address()));
    QElapsedTimer opening;
    opening.start();
    toolkit::openSessionBusAhead();
    EXPECT_LT(opening.elapsed(), 200) << "the main thread waited for the bus";
    QElapsedTimer deadline;
    deadline.start();
    while (!bus.done() && deadline.elapsed() < 10000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(bus.done()) << "no connection came";
    QElapsedTimer asking;
    asking.start();
    (void)QDBusConnection::sessionBus();
    EXPECT_LT(asking.elapsed(), 200) << "the main thread connected itself";
}

}  // namespace
}  // namespace zekra
