#include "audio/music.h"

#include "platform/kernel/tick_counter.h"
#include "platform/media/media_commands.h"
#include "world/world_state.h"

#include <cstring>

namespace zekra {

char mciCmd[mciCmdSize] = {};

namespace {

constexpr std::int32_t loopMilliseconds = 190000;

std::uint32_t pausedAt = 0;

}  // namespace

void sendMusicCommand(const char* text)
{
    std::strncpy(mciCmd, text, mciCmdSize - 1);
    mciCmd[mciCmdSize - 1] = '\0';
    // No reply is asked for, so the command buffer doubles as the reply buffer.
    static_cast<void>(media::mciSendString(mciCmd, mciCmd, 0, nullptr));
}

void loopMusic()
{
    if (tickDiff(tickCount(), bgmTick) > loopMilliseconds) {
        // The game may have ended in this very frame: the music stays stopped.
        if (!gameOver) {
            sendMusicCommand("seek BGM to start");
            sendMusicCommand("play BGM");
        }
        bgmTick = tickCount();
    }
}

void pauseMusic()
{
    sendMusicCommand("stop BGM");  // keeps the position
    pausedAt = tickCount();
}

void resumeMusic()
{
    bgmTick = bgmTick + (tickCount() - pausedAt);
    sendMusicCommand("play BGM");  // from where it stopped
}

}  // namespace zekra
