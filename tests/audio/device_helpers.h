#pragma once
// Shared steps of the device tests: a command string sent, the wait for a
// tune's rendering, the test tune still playing, and the files no sound
// file should ever be.

#include <gtest/gtest.h>

#include "platform/media/media_commands.h"
#include "platform/media/music_stream.h"
#include "tests/audio/disk_capture.h"
#include "tests/audio/test_media.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace zekra::test {

inline media::MciError send(const std::string& command)
{
    return media::mciSendString(command.c_str(), nullptr, 0, nullptr);
}

// The opened tune is rendered whole; fails the test after `patience`.
inline void waitUntilRendered(std::chrono::seconds patience = std::chrono::seconds(30))
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!media::music::rendered() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(media::music::rendered()) << "the tune was never rendered";
}

// After a hostile or heavy tune: the device still opens and plays the
// test tune (its high tone heard) as alias T.
inline void expectTestTunePlays()
{
    using namespace std::chrono_literals;
    ASSERT_EQ(send("open tune.mid alias T"), media::MciError::none);
    const auto start = DiskCapture::mark();
    ASSERT_EQ(send("play T"), media::MciError::none);
    EXPECT_EQ(dominantTone(DiskCapture::listen(start, 1400ms, 300ms)), Tone::high);
}

// Makes, in `dir`, a folder, a FIFO, a link to an endless device and a
// sparse copy of the real file `real` far too large (no disk used), each
// with the name's ending `ending`; returns their names.
inline std::vector<std::string> makeUnreadableFiles(const std::filesystem::path& dir, const std::string& real,
                                                    const std::string& ending)
{
    namespace fs = std::filesystem;
    const std::vector<std::string> names = {"folder" + ending, "fifo" + ending, "zero" + ending, "huge" + ending};
    fs::create_directory(dir / names[0]);
    EXPECT_EQ(mkfifo((dir / names[1]).c_str(), 0644), 0) << "no FIFO made";
    fs::create_symlink("/dev/zero", dir / names[2]);
    fs::copy_file(dir / real, dir / names[3]);
    fs::resize_file(dir / names[3], std::uintmax_t{3} << 30);
    return names;
}

}  // namespace zekra::test
