// The command-string music device heard through the disk driver: the state
// table of open, play, stop, seek to start and close, and commands that
// must fail without changing anything.

#include <gtest/gtest.h>

#include "platform/media/audio_device.h"
#include "platform/media/media_commands.h"
#include "tests/audio/disk_capture.h"
#include "tests/audio/test_media.h"

#include <fstream>
#include <string>

namespace zekra::test {
namespace {

using media::MciError;
using namespace std::chrono_literals;

MciError send(const std::string& command)
{
    return media::mciSendString(command.c_str(), nullptr, 0, nullptr);
}

class MusicDevice : public ::testing::Test {
protected:
    void SetUp() override { writeTestTune(DiskCapture::folder() / "tune.mid"); }
    void TearDown() override { send("close T"); }

    // Opens and plays the tune until its high part sounds.
    void playIntoHighPart()
    {
        ASSERT_EQ(send("open tune.mid alias T"), MciError::none);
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

    const auto start = DiskCapture::mark();
    ASSERT_EQ(send("play T"), MciError::none);
    const auto heard = DiskCapture::listen(start, 150ms, 400ms);
    EXPECT_GT(rms(heard), 10 * silenceRms);
    EXPECT_EQ(dominantTone(heard), Tone::low);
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

}  // namespace
}  // namespace zekra::test
