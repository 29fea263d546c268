#include "shell/play/frame_holds.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QSaveFile>
#include <algorithm>
#include <vector>

#include "platform/kernel/tick_counter.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/presentation.h"

namespace zekra {

namespace {

constexpr std::int32_t kLongestHold = 60000;  // ms: a test that went away does not stop the game for good

struct Hold {
    QString file;
    std::vector<std::int32_t> frames;
};

const Hold& hold()
{
    static const Hold h = [] {
        Hold made;
        made.file = qEnvironmentVariable("ZEKRA_TEST_HOLD_FILE");
        for (const QByteArray& n : qgetenv("ZEKRA_TEST_HOLD_FRAMES").split(',')) {
            bool ok = false;
            const int frame = n.trimmed().toInt(&ok);
            if (ok) {
                made.frames.push_back(frame);
            }
        }
        return made;
    }();
    return h;
}

}  // namespace

void holdPresentedFrame(std::int32_t frame)
{
    const Hold& h = hold();
    if (h.file.isEmpty() || std::find(h.frames.begin(), h.frames.end(), frame) == h.frames.end()) {
        return;
    }
    // On the screen before the test is told: shown now, and the window
    // system caught up with.
    toolkit::presentPending();
    QGuiApplication::sync();
    QSaveFile note(h.file);
    if (!note.open(QIODevice::WriteOnly) || note.write(QByteArray::number(frame) + '\n') < 0 || !note.commit()) {
        return;
    }
    const std::uint32_t start = tickCount();
    while (QFile::exists(h.file) && tickDiff(tickCount(), start) < kLongestHold) {
        toolkit::waitTicks(tickCount(), 10);
    }
}

}  // namespace zekra
