// The synthesiser's work is bounded by the tune: a tune that would cost
// seconds of a core is given up at once, said once, and leaves the device
// free for the next; a tune rendered, the synthesiser's memory goes back.

#include <gtest/gtest.h>

#include <malloc.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include "platform/media/audio_device.h"
#include "platform/media/media_commands.h"
#include "tests/audio/device_helpers.h"
#include "tests/audio/disk_capture.h"
#include "tests/audio/test_media.h"
#include "tests/support/standard_error.h"

namespace zekra::test {
namespace {

using namespace std::chrono_literals;
using media::MciError;

class TuneWork : public ::testing::Test {
protected:
    void SetUp() override { writeTestTune(DiskCapture::folder() / "tune.mid"); }
    void TearDown() override { send("close T"); }
};

std::chrono::nanoseconds processCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// What this process holds (resident, its own, not the files it maps) beyond
// what its allocator has handed out, in kB: freed memory not given back,
// the stacks, the libraries' own state.
long heldBeyondAllocated()
{
    const struct mallinfo2 heap = mallinfo2();
    const auto allocated = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("RssAnon:")) {
            return std::stol(line.substr(8)) - allocated;
        }
    }
    return -1;
}

// Once a tune is rendered whole, the synthesiser and its soundfont are let
// go, and the memory they freed goes back to the system rather than staying
// with the game to its end.
TEST_F(TuneWork, TheSoundfontsMemoryGoesBackOnceTheTuneIsRendered)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator keeps books of its own";
#endif
    ASSERT_TRUE(media::ensureAudioDevice());
    const long before = heldBeyondAllocated();
    ASSERT_EQ(send("open tune.mid alias T"), MciError::none);
    waitUntilRendered();
    // The synthesiser's libraries and thread keep 3 to 4.5 MB; the soundfont's
    // freed pieces, kept, would be 4.3 MB more (most runs: one in four its
    // pieces lie where the allocator gives them back by itself).
    constexpr long libraries = 6500;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + 5s;  // it is let go just after the tune is marked rendered
    while (heldBeyondAllocated() - before > libraries && Clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_LE(heldBeyondAllocated() - before, libraries) << "kB held beyond what is allocated";
    const auto start = DiskCapture::mark();
    ASSERT_EQ(send("play T"), MciError::none);
    EXPECT_EQ(dominantTone(DiskCapture::listen(start, 1400ms, 300ms)), Tone::high) << "no soundfont was used";
}

// A tune of a million notes (3 MB, under the file limit) would keep a core
// busy for seconds: it is given up before any is rendered, said once, and
// the synthesiser is free for the next tune at once.
TEST_F(TuneWork, ATuneOfAMillionNotesIsGivenUpAtOnce)
{
    std::string track("\0\x90\x3c\x64", 4);
    track.reserve(3'000'010);
    for (int note = 1; note < 1'000'000; ++note) {
        track += '\0';
        track += static_cast<char>(0x20 + note % 64);
        track += '\x64';
    }
    track += std::string("\0\xff\x2f\0", 4);
    std::string file("MThd\0\0\0\6\0\0\0\1\1\xe0MTrk", 18);
    for (int shift = 24; shift >= 0; shift -= 8) {
        file += static_cast<char>((track.size() >> shift) & 0xff);
    }
    std::ofstream(DiskCapture::folder() / "million.mid", std::ios::binary) << file + track;

    StandardError said;
    const auto cpuBefore = processCpu();
    ASSERT_EQ(send("open million.mid alias BGM"), MciError::none);
    ASSERT_EQ(send("play BGM"), MciError::none);
    const std::string line = "zekra: million.mid is not used: 1000000 events in one second of it";
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + 10s;
    while (said.sofar().find(line) == std::string::npos && Clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    const auto cpu = processCpu() - cpuBefore;
    EXPECT_NE(said.text().find(line), std::string::npos) << "the tune was not given up";
    EXPECT_LT(cpu, 1500ms) << "the tune was worked on";
    ASSERT_EQ(send("close BGM"), MciError::none);

    expectTestTunePlays();
}

}  // namespace
}  // namespace zekra::test
