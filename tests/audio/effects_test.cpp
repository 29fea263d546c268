// The simple sound call heard through the disk driver: it returns at once,
// a new effect cuts the last one off, and bad files play nothing.

#include <gtest/gtest.h>

#include "audio/sound_effects.h"
#include "platform/media/audio_device.h"
#include "platform/media/media_commands.h"
#include "platform/media/simple_sound.h"
#include "tests/audio/device_helpers.h"
#include "tests/audio/disk_capture.h"
#include "tests/audio/test_media.h"
#include "tests/support/standard_error.h"

#include <SDL_mixer.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <random>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace zekra::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class Effects : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeToneWav(DiskCapture::folder() / "long.wav", lowHz, 3.0);
        writeToneWav(DiskCapture::folder() / "short.wav", highHz, 0.25);
    }
    void TearDown() override
    {
        // Let anything still sounding end before the next test listens.
        playWave("none.wav");
        media::mciSendString("close T", nullptr, 0, nullptr);
    }
};

TEST_F(Effects, PlaysAndReturnsAtOnce)
{
    playWave("short.wav");  // the device opens here, once
    playWave("long.wav");   // and the file is read here, as the first time a game plays it
    const auto start = DiskCapture::mark();
    const auto before = Clock::now();
    playWave("long.wav");
    EXPECT_LT(Clock::now() - before, 20ms) << "playWave waited";
    const auto heard = DiskCapture::listen(start, 100ms, 500ms);
    EXPECT_GT(rms(heard), 10 * silenceRms);
    EXPECT_EQ(dominantTone(heard), Tone::low);
}

TEST_F(Effects, NewEffectCutsOffTheOneStillSounding)
{
    playWave("long.wav");
    const auto first = DiskCapture::mark();
    ASSERT_EQ(dominantTone(DiskCapture::listen(first, 100ms, 200ms)), Tone::low);

    const auto second = DiskCapture::mark();
    playWave("short.wav");
    EXPECT_EQ(dominantTone(DiskCapture::listen(second, 80ms, 120ms)), Tone::high);
    // The short one is over and the long one, three seconds, does not come back.
    EXPECT_LT(rms(DiskCapture::listen(second, 450ms, 1000ms)), silenceRms);
}

TEST_F(Effects, MissingOrUnreadableFilePlaysNothing)
{
    std::ofstream(DiskCapture::folder() / "garbage.wav") << "RIFF but no wave at all";
    for (const char* name : {"missing.wav", "garbage.wav", ""}) {
        SCOPED_TRACE(name);
        const auto start = DiskCapture::mark();
        playWave(name);
        EXPECT_LT(rms(DiskCapture::listen(start, 100ms, 300ms)), silenceRms);
    }
}

// Effects are kept decoded between calls, but a file changed or removed on
// disk is heard as it is now.
TEST_F(Effects, ReplacedOrRemovedFileIsHeardAsItIsNow)
{
    const auto path = DiskCapture::folder() / "changing.wav";
    writeToneWav(path, lowHz, 0.5);
    auto start = DiskCapture::mark();
    playWave("changing.wav");
    EXPECT_EQ(dominantTone(DiskCapture::listen(start, 60ms, 200ms)), Tone::low);

    writeToneWav(path, highHz, 0.6);
    start = DiskCapture::mark();
    playWave("changing.wav");
    EXPECT_EQ(dominantTone(DiskCapture::listen(start, 60ms, 200ms)), Tone::high);

    std::remove(path.c_str());
    start = DiskCapture::mark();
    playWave("changing.wav");
    EXPECT_LT(rms(DiskCapture::listen(start, 100ms, 300ms)), silenceRms);
}

TEST_F(Effects, EffectsSoundOverTheMusic)
{
    writeTestTune(DiskCapture::folder() / "tune.mid");
    ASSERT_EQ(media::mciSendString("open tune.mid alias T", nullptr, 0, nullptr), media::MciError::none);
    const auto played = DiskCapture::mark();
    ASSERT_EQ(media::mciSendString("play T", nullptr, 0, nullptr), media::MciError::none);
    // The music first, once its sound is ready.
    for (auto at = played; tonePower(DiskCapture::listen(at, 0ms, 50ms), lowHz) < 1e4;) {
        at += 44100 / 20;
        ASSERT_LT(at - played, 44100u * 10) << "the music never started";
    }
    const auto start = DiskCapture::mark();
    playWave("short.wav");
    // Music (the low part) and the effect (high) in the same stretch.
    const auto heard = DiskCapture::listen(start, 80ms, 150ms);
    EXPECT_GT(tonePower(heard, lowHz), 1e4) << tonePower(heard, lowHz);
    EXPECT_GT(tonePower(heard, highHz), 1e4) << tonePower(heard, highHz);
}

// When the mixer first hands the device a buffer holding sound.
std::atomic<bool> awaitingSound{false};
std::atomic<Clock::rep> soundMixedAt{0};

void watchMix(void*, Uint8* stream, int length)
{
    if (!awaitingSound) {
        return;
    }
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    if (std::any_of(samples, samples + length / 2, [](Sint16 s) { return std::abs(s) > 200; })) {
        soundMixedAt = Clock::now().time_since_epoch().count();
        awaitingSound = false;
    }
}

// The effect reaches the device within 30 ms: the wait for the next mix
// plus the one buffer the device holds. The median of several calls, so
// that a busy machine's odd late wake-up does not decide.
TEST_F(Effects, StartsWithin30Milliseconds)
{
    ASSERT_TRUE(media::ensureAudioDevice());
    Mix_SetPostMix(watchMix, nullptr);
    const auto oneBuffer = std::chrono::duration<double, std::milli>(
        1000.0 * media::bufferFrames / media::sampleRate);
    std::vector<double> latencies;
    for (int i = 0; i < 9; ++i) {
        playWave("none.wav");
        std::this_thread::sleep_for(Milliseconds(20 + 7 * i));  // vary the phase
        awaitingSound = true;
        const auto called = Clock::now();
        playWave("short.wav");
        const auto giveUp = called + std::chrono::seconds(2);
        while (awaitingSound && Clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_FALSE(awaitingSound) << "the effect was never mixed";
        const auto mixed = Clock::time_point(Clock::duration(soundMixedAt.load()));
        latencies.push_back((std::chrono::duration<double, std::milli>(mixed - called) + oneBuffer).count());
    }
    Mix_SetPostMix(nullptr, nullptr);
    std::ranges::sort(latencies);
    EXPECT_LT(latencies[latencies.size() / 2], 30.0);
    RecordProperty("median_latency_ms", std::to_string(latencies[latencies.size() / 2]));
}

// Hostile effect files: not regular, too large, random bytes, every cut of
// a header, and chunk lengths far beyond the file. None plays or hangs, and
// a real effect plays afterwards.
TEST_F(Effects, HostileFilesPlayNothingAndLeaveTheDeviceWorking)
{
    const auto dir = DiskCapture::folder();
    for (const std::string& name : makeUnreadableFiles(dir, "short.wav", ".wav")) {
        SCOPED_TRACE(name);
        const auto before = Clock::now();
        EXPECT_FALSE(media::sndPlaySound(name.c_str(), media::SND_ASYNC));
        EXPECT_LT(Clock::now() - before, 1s);
    }

    std::ifstream in(dir / "short.wav", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> files;
    for (std::size_t cut = 0; cut <= 48; ++cut) {
        files.push_back(good.substr(0, cut));
    }
    for (const std::size_t at : {4u, 16u, 40u}) {  // the RIFF, "fmt " and "data" lengths
        for (const char* huge : {"\xff\xff\xff\xff", "\xff\xff\xff\x7f", "\0\0\0\x80"}) {
            std::string file = good;
            file.replace(at, 4, huge, 4);
            files.push_back(file);
        }
    }
    std::mt19937 random(2112);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 60; ++i) {
        std::string noise = i % 2 == 0 ? good.substr(0, 12 + static_cast<std::size_t>(byte(random)) % 36) : "";
        for (int n = 0; n < 300; ++n) {
            noise.push_back(static_cast<char>(byte(random)));
        }
        files.push_back(noise);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        std::ofstream(dir / "hostile.wav", std::ios::binary) << files[i];
        media::sndPlaySound("hostile.wav", media::SND_ASYNC);  // may play what it can; must not fail
    }
    const auto start = DiskCapture::mark();
    playWave("short.wav");
    EXPECT_EQ(dominantTone(DiskCapture::listen(start, 60ms, 150ms)), Tone::high);
}

// A header that claims one sample a second would decode into gigabytes at
// the mixer's rate: refused before decoding, at once, named once.
TEST_F(Effects, AnEffectThatWouldDecodeTooLongIsRefusedAtOnceAndNamedOnce)
{
    const auto dir = DiskCapture::folder();
    std::ifstream in(dir / "short.wav", std::ios::binary);
    std::string slow((std::istreambuf_iterator<char>(in)), {});
    slow.resize(200000, '\0');
    const std::string oneHertz("\x01\0\0\0", 4);
    slow.replace(24, 4, oneHertz);  // the sample rate
    slow.replace(40, 4, std::string("\x40\x0d\x03\0", 4));  // 200000 bytes of data
    std::ofstream(dir / "slow.wav", std::ios::binary) << slow;
    StandardError said;
    media::prepareSound("slow.wav");
    for (int i = 0; i < 3; ++i) {
        const auto before = Clock::now();
        EXPECT_FALSE(media::sndPlaySound("slow.wav", media::SND_ASYNC));
        EXPECT_LT(Clock::now() - before, 100ms);
    }
    const std::string text = said.text();  // the disk driver may say its own lines first
    const std::string line = "zekra: slow.wav is not used: a sample rate of 1 Hz\n";
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find("zekra:", at + 1), std::string::npos) << "said more than once: " << text;
}

// An effect is kept for the whole game: it holds its sound in the device's
// format (44.1 kHz stereo, four times the 22 kHz mono file) and not the
// mixer's conversion buffer, which is four times larger again.
TEST_F(Effects, APreparedEffectKeepsOnlyItsSoundAtTheDevicesFormat)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator keeps books of its own";
#endif
    constexpr double seconds = 2.0;
    writeToneWav(DiskCapture::folder() / "kept.wav", lowHz, seconds);
    ASSERT_TRUE(media::ensureAudioDevice());
    const auto inUse = [] {
        const struct mallinfo2 heap = mallinfo2();  // every arena, and the blocks mapped alone
        return static_cast<double>(heap.uordblks + heap.hblkhd);
    };
    const double before = inUse();
    media::prepareSound("kept.wav");
    const double kept = inUse() - before;
    const double sound = seconds * media::sampleRate * 2 * sizeof(std::int16_t);
    EXPECT_GT(kept, 0.9 * sound) << "the effect was not kept";
    EXPECT_LT(kept, 1.3 * sound) << "the effect keeps " << kept / sound << " times its sound";
    const auto start = DiskCapture::mark();
    playWave("kept.wav");
    EXPECT_EQ(dominantTone(DiskCapture::listen(start, 100ms, 500ms)), Tone::low);
}

}  // namespace
}  // namespace zekra::test
