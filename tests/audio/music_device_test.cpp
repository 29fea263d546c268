// The command-string music device heard through the disk driver: the state
// table of open, play, stop, seek to start and close, and commands that
// must fail without changing anything.

#include <gtest/gtest.h>

#include "platform/media/audio_device.h"
#include "platform/media/media_commands.h"
#include "platform/media/music_stream.h"
#include "tests/audio/device_helpers.h"
#include "tests/audio/disk_capture.h"
#include "tests/audio/test_media.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace zekra::test {
namespace {

using media::MciError;
using namespace std::chrono_literals;

using Samples = std::vector<std::int16_t>;
constexpr std::uint64_t oneBuffer = media::bufferFrames;
constexpr std::uint64_t framesPerSecond = media::sampleRate;

// The first frame of a recording that is not silent.
std::uint64_t onset(const Samples& s)
{
    const auto loud = std::ranges::find_if(s, [](std::int16_t v) { return v != 0; });
    return static_cast<std::uint64_t>(loud - s.begin()) / 2;
}

// Whether `count` frames of a from frame `at` equal those of b from `bt`.
bool sameFrames(const Samples& a, std::uint64_t at, const Samples& b, std::uint64_t bt, std::uint64_t count)
{
    return 2 * (at + count) <= a.size() && 2 * (bt + count) <= b.size() &&
           std::equal(a.begin() + static_cast<std::ptrdiff_t>(2 * at),
                      a.begin() + static_cast<std::ptrdiff_t>(2 * (at + count)),
                      b.begin() + static_cast<std::ptrdiff_t>(2 * bt));
}

// Where in `hay`, from frame `from` to `to`, the `count` frames of `needle`
// from `at` are found.
std::optional<std::uint64_t> findFrames(const Samples& hay, std::uint64_t from, std::uint64_t to, const Samples& needle,
                                        std::uint64_t at, std::uint64_t count)
{
    for (auto k = from; k <= to; ++k) {
        if (sameFrames(hay, k, needle, at, count)) {
            return k;
        }
    }
    return std::nullopt;
}

void waitUntilWritten(std::uint64_t frame)
{
    static_cast<void>(DiskCapture::listenFrames(frame, 0));
}

// Waits until the device writes silence: what an earlier test left sounding
// (up to a buffer mixed before its close) is over.
void waitForSilence()
{
    ASSERT_TRUE(media::ensureAudioDevice());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto from = DiskCapture::mark();
    while (std::chrono::steady_clock::now() < deadline) {
        const Samples s = DiskCapture::listenFrames(from, 4 * oneBuffer);
        if (std::ranges::all_of(s, [](std::int16_t v) { return v == 0; })) {
            return;
        }
        from += 4 * oneBuffer;
    }
    FAIL() << "the device never fell silent";
}

class MusicDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeTestTune(DiskCapture::folder() / "tune.mid");
        waitForSilence();
    }
    void TearDown() override { send("close T"); }

    // Opens the tune and waits until its sound is ready.
    void openTune()
    {
        ASSERT_EQ(send("open tune.mid alias T"), MciError::none);
        waitUntilRendered();
    }

    // Opens and plays the tune until its high part sounds.
    void playIntoHighPart()
    {
        openTune();
        const auto start = DiskCapture::mark();
        ASSERT_EQ(send("play T"), MciError::none);
        ASSERT_EQ(dominantTone(DiskCapture::listen(start, 1400ms, 300ms)), Tone::high);
    }

    static std::vector<double> after(Milliseconds skip, Milliseconds length = 400ms)
    {
        return DiskCapture::listen(DiskCapture::mark(), skip, length);
    }
};

TEST_F(MusicDevice, OpenIsSilentUntilPlayStartsFromTheFirstNote)
{
    ASSERT_EQ(send("open tune.mid alias T"), MciError::none);
    EXPECT_LT(rms(after(100ms)), silenceRms);
    waitUntilRendered();
    EXPECT_LT(rms(after(0ms)), silenceRms);

    const auto start = DiskCapture::mark();
    ASSERT_EQ(send("play T"), MciError::none);
    const auto heard = DiskCapture::listen(start, 150ms, 400ms);
    EXPECT_GT(rms(heard), 10 * silenceRms);
    EXPECT_EQ(dominantTone(heard), Tone::low);
}

// Asked to play before its sound is ready (the soundfont still loading),
// the tune starts once it is, from its very first frame: what sounds is
// exactly what a rewind plays later, at once. The rewind plays the tune as
// opened, even with the file changed on disk since. (A stretch written
// after a command may begin with the one buffer mixed before it.)
TEST_F(MusicDevice, PlayedBeforeReadyAndRewoundStartsAtTheFirstFrame)
{
    ASSERT_EQ(send("open tune.mid alias T"), MciError::none);
    const auto early = DiskCapture::mark();
    ASSERT_EQ(send("play T"), MciError::none);
    const Samples first = DiskCapture::listenFrames(early, 4 * framesPerSecond);
    const auto firstOnset = onset(first);
    ASSERT_LT(firstOnset, 3 * framesPerSecond) << "the music never started";

    std::filesystem::remove(DiskCapture::folder() / "tune.mid");
    writeToneWav(DiskCapture::folder() / "tune.mid", highHz, 1);
    ASSERT_EQ(send("seek T to start"), MciError::none);
    const auto rewound = DiskCapture::mark();
    ASSERT_EQ(send("play T"), MciError::none);
    const Samples again = DiskCapture::listenFrames(rewound, 2 * framesPerSecond);
    EXPECT_TRUE(findFrames(again, 0, 3 * oneBuffer, first, firstOnset, framesPerSecond))
        << "the rewound tune did not start at once with what the first play began with";
    std::vector<double> opening(framesPerSecond / 2);
    for (std::size_t i = 0; i < opening.size(); ++i) {
        opening[i] = first[2 * (firstOnset + i)];
    }
    EXPECT_EQ(dominantTone(opening), Tone::low) << "the first play did not begin with the first note";
}

// Play after stop goes on from the frame where the stop held it, within one
// device buffer: the stream around the pause is the uninterrupted tune with
// silence put in.
TEST_F(MusicDevice, PlayAfterStopResumesWithinOneBufferOfWhereItStopped)
{
    openTune();
    auto mark = DiskCapture::mark();
    ASSERT_EQ(send("play T"), MciError::none);
    const Samples whole = DiskCapture::listenFrames(mark, 3 * framesPerSecond);
    const auto wholeOnset = onset(whole);

    ASSERT_EQ(send("seek T to start"), MciError::none);
    mark = DiskCapture::mark();
    ASSERT_EQ(send("play T"), MciError::none);
    waitUntilWritten(mark + wholeOnset + framesPerSecond);
    ASSERT_EQ(send("stop T"), MciError::none);
    waitUntilWritten(DiskCapture::mark() + framesPerSecond / 3);
    ASSERT_EQ(send("play T"), MciError::none);
    const auto heard = DiskCapture::listenFrames(mark, DiskCapture::mark() - mark + framesPerSecond / 2);

    // The rewound tune starts at once; the pause is the first long run of
    // silent frames after it.
    const auto found = findFrames(heard, 0, 3 * oneBuffer, whole, wholeOnset, framesPerSecond / 4);
    ASSERT_TRUE(found) << "the rewound tune did not start at once";
    const auto start = *found;
    std::uint64_t gapStart = 0;
    std::uint64_t gapEnd = 0;
    std::uint64_t silent = 0;
    for (std::uint64_t f = start; 2 * f + 1 < heard.size(); ++f) {
        const bool quiet = heard[2 * f] == 0 && heard[2 * f + 1] == 0;
        if (quiet) {
            ++silent;
        } else if (silent >= 4 * oneBuffer) {
            gapStart = f - silent;
            gapEnd = f;
            break;
        } else {
            silent = 0;
        }
    }
    ASSERT_GT(gapEnd, 0u) << "no pause heard";
    const auto playedBefore = gapStart - start;
    bool resumedThere = false;
    for (std::int64_t k = -static_cast<std::int64_t>(oneBuffer); k <= static_cast<std::int64_t>(oneBuffer); ++k) {
        const auto inWhole = static_cast<std::uint64_t>(static_cast<std::int64_t>(wholeOnset + playedBefore) + k);
        if (sameFrames(heard, gapEnd, whole, inWhole, framesPerSecond / 4)) {
            resumedThere = true;
            break;
        }
    }
    EXPECT_TRUE(resumedThere) << "after " << playedBefore << " frames, play did not go on from there";
}

TEST_F(MusicDevice, StopKeepsThePositionAndPlayResumesThere)
{
    playIntoHighPart();
    ASSERT_EQ(send("stop T"), MciError::none);
    EXPECT_LT(rms(after(150ms)), silenceRms);

    const auto resumed = DiskCapture::mark();
    ASSERT_EQ(send("play T"), MciError::none);
    const auto heard = DiskCapture::listen(resumed, 150ms, 300ms);
    EXPECT_GT(rms(heard), 10 * silenceRms);
    EXPECT_EQ(dominantTone(heard), Tone::high) << "restarted instead of resuming";
}

// Game over stops, Retry rewinds, Start plays: from the first note again.
// The loop's restart rewinds while playing.
TEST_F(MusicDevice, SeekToStartRewindsWithoutPlaying)
{
    for (const bool stopFirst : {true, false}) {
        SCOPED_TRACE(stopFirst ? "stopped, then rewound" : "rewound while playing");
        playIntoHighPart();
        if (stopFirst) {
            ASSERT_EQ(send("stop T"), MciError::none);
        }
        ASSERT_EQ(send("seek T to start"), MciError::none);
        EXPECT_LT(rms(after(150ms)), silenceRms);

        const auto start = DiskCapture::mark();
        ASSERT_EQ(send("play T"), MciError::none);
        EXPECT_EQ(dominantTone(DiskCapture::listen(start, 150ms, 400ms)), Tone::low);
        ASSERT_EQ(send("close T"), MciError::none);
    }
}

TEST_F(MusicDevice, CloseSilencesAndForgetsTheAlias)
{
    playIntoHighPart();
    ASSERT_EQ(send("close T"), MciError::none);
    EXPECT_LT(rms(after(150ms)), silenceRms);
    EXPECT_EQ(send("play T"), MciError::aliasNotOpen);
    EXPECT_EQ(send("close T"), MciError::aliasNotOpen);
    // The device is free again.
    EXPECT_EQ(send("open tune.mid alias T"), MciError::none);
}

TEST_F(MusicDevice, KeywordsAndAliasesIgnoreCase)
{
    ASSERT_EQ(send("OPEN tune.mid ALIAS Bgm"), MciError::none);
    waitUntilRendered();
    const auto start = DiskCapture::mark();
    ASSERT_EQ(send("Play BGM"), MciError::none);
    EXPECT_GT(rms(DiskCapture::listen(start, 150ms, 300ms)), 10 * silenceRms);
    EXPECT_EQ(send("close bgm"), MciError::none);
}

TEST_F(MusicDevice, CloseWithNothingOpenIsHarmless)
{
    ASSERT_TRUE(media::ensureAudioDevice());  // to listen
    EXPECT_EQ(send("close BGM"), MciError::aliasNotOpen);
    EXPECT_EQ(send("seek BGM to start"), MciError::aliasNotOpen);
    EXPECT_EQ(send("play BGM"), MciError::aliasNotOpen);
    EXPECT_LT(rms(after(100ms)), silenceRms);
}

struct BadCommand {
    const char* text;
    MciError error;
};

const BadCommand badCommands[] = {
    {"", MciError::malformed},
    {"   ", MciError::malformed},
    {"jump T", MciError::unknownVerb},
    {"pause T", MciError::unknownVerb},
    {"play", MciError::malformed},
    {"play T from 0", MciError::malformed},
    {"stop", MciError::malformed},
    {"seek T", MciError::malformed},
    {"seek T to end", MciError::malformed},
    {"seek T from start", MciError::malformed},
    {"close", MciError::malformed},
    {"open", MciError::malformed},
    {"open tune.mid alias", MciError::malformed},
    {"open tune.mid as T", MciError::malformed},
    {"play BGM", MciError::aliasNotOpen},
    {"stop BGM", MciError::aliasNotOpen},
    {"seek BGM to start", MciError::aliasNotOpen},
    {"close BGM", MciError::aliasNotOpen},
    {"open tune.mid alias T", MciError::aliasInUse},
    {"open tune.mid alias U", MciError::deviceBusy},
};

void sendAllBad()
{
    for (const auto& c : badCommands) {
        EXPECT_EQ(send(c.text), c.error) << '"' << c.text << '"';
    }
}

TEST_F(MusicDevice, BadCommandsFailAndChangeNothing)
{
    // While playing: it plays on, from where it was.
    playIntoHighPart();
    sendAllBad();
    auto heard = after(100ms);
    EXPECT_GT(rms(heard), 10 * silenceRms);
    EXPECT_EQ(dominantTone(heard), Tone::high);

    // While stopped: it stays silent, and still resumes where it stopped.
    ASSERT_EQ(send("stop T"), MciError::none);
    sendAllBad();
    EXPECT_LT(rms(after(150ms)), silenceRms);
    const auto resumed = DiskCapture::mark();
    ASSERT_EQ(send("play T"), MciError::none);
    EXPECT_EQ(dominantTone(DiskCapture::listen(resumed, 150ms, 300ms)), Tone::high);
}

TEST_F(MusicDevice, NullCommandIsMalformed)
{
    EXPECT_EQ(media::mciSendString(nullptr, nullptr, 0, nullptr), MciError::malformed);
}

TEST_F(MusicDevice, ReplyBufferIsLeftAloneAtLengthZero)
{
    char buffer[] = "close BGM";
    media::mciSendString(buffer, buffer, 0, nullptr);
    EXPECT_STREQ(buffer, "close BGM");
    char reply[8] = "junk";
    media::mciSendString("close BGM", reply, sizeof reply, nullptr);
    EXPECT_STREQ(reply, "");
}

struct BadFile {
    const char* name;
    std::string content;
    bool write;  // false: the file does not exist
};

TEST_F(MusicDevice, MissingOrGarbageMusicFileFailsAndChangesNothing)
{
    const BadFile files[] = {
        {"missing.mid", "", false},
        {"empty.mid", "", true},
        {"text.mid", "this is not music, only text pretending to be a MIDI file\n", true},
        {"short.mid", "MThd", true},
        {"riff.mid", std::string("RIFF\0\0\0\0WAVEfmt ", 16), true},
        {"noise.mid", std::string("\x13\x9a\xff\x00\x42\x7f\x80\x01\xde\xad\xbe\xef", 12), true},
    };
    ASSERT_TRUE(media::ensureAudioDevice());  // to listen
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        if (f.write) {
            std::ofstream(DiskCapture::folder() / f.name, std::ios::binary) << f.content;
        }
        EXPECT_EQ(send(std::string("open ") + f.name + " alias BGM"), MciError::fileNotLoaded);
        EXPECT_EQ(send("play BGM"), MciError::aliasNotOpen);
        EXPECT_EQ(send("seek BGM to start"), MciError::aliasNotOpen);
        EXPECT_EQ(send("stop BGM"), MciError::aliasNotOpen);
        EXPECT_EQ(send("close BGM"), MciError::aliasNotOpen);
    }
    EXPECT_LT(rms(after(100ms)), silenceRms);
    // Nothing was left half open: the real tune opens under the same alias.
    EXPECT_EQ(send("open tune.mid alias BGM"), MciError::none);
    EXPECT_EQ(send("close BGM"), MciError::none);
}

// A bgm.mid that is a folder, a FIFO, a link to an endless device or a
// file far too large fails its "open" with an answer, at once, and leaves
// the device free.
TEST_F(MusicDevice, UnreadableMusicFileFailsItsOpen)
{
    for (const std::string& name : makeUnreadableFiles(DiskCapture::folder(), "tune.mid", ".mid")) {
        SCOPED_TRACE(name);
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(send("open " + name + " alias BGM"), MciError::fileNotLoaded);
        EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
        EXPECT_EQ(send("play BGM"), MciError::aliasNotOpen);
    }
    EXPECT_EQ(send("open tune.mid alias BGM"), MciError::none);
    EXPECT_EQ(send("close BGM"), MciError::none);
}

// Hostile tunes through the whole device: random bytes, every cut of a
// header, and lengths far beyond the file. Each answers, plays and closes,
// and a real tune plays afterwards.
TEST_F(MusicDevice, HostileTunesAnswerAndLeaveTheDeviceWorking)
{
    std::mt19937 random(1221);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::string> files;
    const std::string head("MThd\0\0\0\6\0\1\0\2\1\xe0", 14);
    for (std::size_t cut = 0; cut <= head.size(); ++cut) {
        files.push_back(head.substr(0, cut));
    }
    for (const std::string& length : {std::string("\xff\xff\xff\xff"), std::string("\x7f\xff\xff\xff")}) {
        files.push_back(head + "MTrk" + length + std::string("\0\x90\x3c\x64\x8f\xff\xff\x7f\x80\x3c\0", 11));
        files.push_back(head + "MTrk" + std::string("\0\0\0\x0b", 4) +
                        std::string("\0\xff\x51\x8f\xff\xff\x7f\x07\xa1\x20\0", 11));
    }
    for (int i = 0; i < 40; ++i) {
        std::string noise = i % 2 == 0 ? head + "MTrk\0\0\1\0" : std::string();
        for (int n = 0; n < 200; ++n) {
            noise.push_back(static_cast<char>(byte(random)));
        }
        files.push_back(noise);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        std::ofstream(DiskCapture::folder() / "hostile.mid", std::ios::binary) << files[i];
        const MciError opened = send("open hostile.mid alias BGM");
        ASSERT_TRUE(opened == MciError::none || opened == MciError::fileNotLoaded);
        const MciError expected = opened == MciError::none ? MciError::none : MciError::aliasNotOpen;
        EXPECT_EQ(send("play BGM"), expected);
        EXPECT_EQ(send("seek BGM to start"), expected);
        EXPECT_EQ(send("close BGM"), expected);
    }
    expectTestTunePlays();
}

}  // namespace
}  // namespace zekra::test
