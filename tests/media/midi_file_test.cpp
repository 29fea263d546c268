// Reading MIDI files: which headers are usable, ticks into frames at each
// tempo and SMPTE rate, running status, merged tracks, and tracks that
// break off or lie about their lengths. Frames are milliseconds here (a
// rate of 1000) to keep the numbers plain.

#include <gtest/gtest.h>

#include "platform/media/midi_file.h"
#include "tests/media/midi_bytes.h"

#include <string>
#include <utility>

namespace zekra::test {
namespace {

using media::MidiEvent;
using media::parseMidi;

constexpr int msRate = 1000;
// The largest frame number there is, so that the limit cuts none of the tunes that are not about
// it.
constexpr std::uint32_t noLimit = 0xffffffffu;

// The status byte is always written, so these notes never lean on running status; the delta is in
// ticks.
Bytes noteOn(std::uint32_t delta, int key)
{
    Bytes out;
    putVlq(out, delta);
    append(out, {0x90, key, 100});
    return out;
}

// The value has three bytes in the file, so anything above 0xffffff would lose its top byte here.
Bytes tempo(std::uint32_t delta, std::uint32_t microsPerQuarter)
{
    Bytes out;
    putVlq(out, delta);
    append(out, {0xff, 0x51, 3});
    putBe(out, microsPerQuarter, 3);
    return out;
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Bytes endOfTrack{0, 0xff, 0x2f, 0};

std::vector<std::pair<std::uint32_t, int>> frameAndKey(const media::MidiTune& tune)
{
    std::vector<std::pair<std::uint32_t, int>> out;
    for (const MidiEvent& e : tune.events) {
        out.emplace_back(e.frame, e.data1);
    }
    return out;
}

TEST(MidiFile, OnlyAUsableHeaderMakesAMidiFile)
{
    // Only the declared length varies: the same six bytes follow (format 0, one track, division
    // 480), so a refusal at length 5 comes from the claim and not from missing bytes.
    auto withLength = [](std::uint32_t length) {
        Bytes b{'M', 'T', 'h', 'd'};
        putBe(b, length, 4);
        append(b, {0, 0, 0, 1, 1, 0xe0});
        return b;
    };
    // The cut in the division leaves 13 bytes, one short of a whole header. In 0xe700 the high
    // byte is -25, for 25 frames a second, and the low byte gives no ticks to a frame, so a tick
    // would have no length.
    const std::pair<std::string, Bytes> bad[] = {
        {"empty", {}},
        {"tag only", {'M', 'T', 'h', 'd'}},
        {"cut in the length", {'M', 'T', 'h', 'd', 0, 0}},
        {"cut in the division", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1}},
        {"length 5", withLength(5)},
        {"format 3", header(3, 1, 480)},
        {"division 0", header(0, 1, 0)},
        {"SMPTE no subframes", header(0, 1, 0xe700)},
        {"track tag first", Bytes{'M', 'T', 'r', 'k', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xe0}},
        {"lower case", Bytes{'m', 't', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xe0}},
    };
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(media::isMidiHeader(bytes));
        EXPECT_FALSE(parseMidi(bytes, msRate, noLimit));
    }
    // A declared length of 10 matches the four extra bytes, and one that runs past the file is
    // still accepted. None of these files holds a track, even where the header counts one, so each
    // gives an empty tune rather than no tune.
    const std::pair<std::string, Bytes> good[] = {
        {"format 0, no tracks", header(0, 0, 96)},
        {"format 2", header(2, 1, 96)},
        {"SMPTE 25 fps", header(1, 1, 0xe728)},
        {"longer header", withLength(10) + Bytes{1, 2, 3, 4}},
        {"longer header than the file", withLength(0xffffffffu)},
    };
    for (const auto& [name, bytes] : good) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(media::isMidiHeader(bytes));
        const auto tune = parseMidi(bytes, msRate, noLimit);
        ASSERT_TRUE(tune);
        EXPECT_TRUE(tune->events.empty());
    }
}

struct TimingCase {
    const char* name;
    int division;
    Bytes track;
    std::vector<std::pair<std::uint32_t, int>> expected;
};

TEST(MidiFile, TicksBecomeFramesAtEachTempo)
{
    // Without a tempo event a beat lasts 500 ms, so 480 ticks are 500 frames. In the third case
    // 480 ticks take 500 ms, the next 480 take 250 at the new tempo, 960 more take 500, and the
    // last 48 take 200 at two seconds a beat: 1450. With SMPTE divisions the tempo event must
    // change nothing; 0xe364 is 29.97 frames of 100 ticks, so 2997 ticks make one second.
    const TimingCase cases[] = {
        {"120 beats a minute until told", 480, noteOn(0, 60) + noteOn(480, 61) + noteOn(240, 62),
         {{0, 60}, {500, 61}, {750, 62}}},
        {"a second a beat", 480, tempo(0, 1000000) + noteOn(480, 60), {{1000, 60}}},
        {"tempo changes count from where they stand", 480,
         noteOn(480, 60) + tempo(0, 250000) + noteOn(480, 61) + tempo(960, 2000000) + noteOn(48, 62),
         {{500, 60}, {750, 61}, {1250 + 200, 62}}},
        {"SMPTE 25 frames of 40 ticks: a millisecond a tick", 0xe728, noteOn(1000, 60) + tempo(0, 1) + noteOn(250, 61),
         {{1000, 60}, {1250, 61}}},
        {"SMPTE 29 is 29.97 frames", 0xe364, noteOn(2997, 60), {{1000, 60}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = header(0, 1, c.division);
        addTrack(file, c.track + endOfTrack);
        const auto tune = parseMidi(file, msRate, noLimit);
        ASSERT_TRUE(tune);
        EXPECT_EQ(frameAndKey(*tune), c.expected);
        // The end-of-track event has a delta of 0, so the tune ends on its last note.
        EXPECT_EQ(tune->endFrame, c.expected.back().first);
    }
}

TEST(MidiFile, RunningStatusCarriesUntilASystemOrMetaEvent)
{
    Bytes track = noteOn(0, 60);
    append(track, {10, 62, 90});                    // running status
    append(track, {10, 0xc5, 7, 10, 9});             // program change, then running with one byte
    append(track, {10, 0xff, 0x01, 2, 'h', 'i'});     // a text event cancels it
    append(track, {10, 64, 100});                    // data with nothing to run on: the track ends
    // A whole note after the break, which must not turn up: the reader gives up the track and does
    // not look for the next status byte.
    track = track + noteOn(10, 65);
    Bytes file = header(0, 1, 1000);  // half a millisecond a tick
    addTrack(file, track);
    const auto tune = parseMidi(file, msRate * 2, noLimit);  // so one frame a tick
    ASSERT_TRUE(tune);
    ASSERT_EQ(tune->events.size(), 4u);
    EXPECT_EQ(tune->events[1].status, 0x90);
    EXPECT_EQ(tune->events[1].data1, 62);
    EXPECT_EQ(tune->events[2].status, 0xc5);
    EXPECT_EQ(tune->events[3].status, 0xc5);
    EXPECT_EQ(tune->events[3].data1, 9);
    // Three deltas of 10 lie before this event: the second note, the program change and its
    // repeat.
    EXPECT_EQ(tune->events[3].frame, 30u);
    // The text event's delta and that of the broken event both count, though neither gives an
    // event: 30 + 10 + 10.
    EXPECT_EQ(tune->endFrame, 50u) << "ends where the track broke off";
}

TEST(MidiFile, TracksMergeInTimeAndEqualTimesKeepFileOrder)
{
    Bytes file = header(1, 2, 480);
    addTrack(file, noteOn(0, 60) + noteOn(480, 61) + endOfTrack);
    // A chunk of no known kind between the tracks is passed over.
    append(file, {'X', 'Y', 'Z', 'W', 0, 0, 0, 3, 0x90, 1, 2});
    // The header counts two tracks and this is the third chunk after it, so the unknown chunk must
    // not use up a track's place.
    addTrack(file, noteOn(240, 70) + noteOn(240, 71) + noteOn(480, 72) + endOfTrack);
    const auto tune = parseMidi(file, msRate, noLimit);
    ASSERT_TRUE(tune);
    // Keys 61 and 71 both fall on 500, by 480 ticks in the first track and 240 + 240 in the
    // second; the first track's note comes first.
    const std::vector<std::pair<std::uint32_t, int>> expected{{0, 60}, {250, 70}, {500, 61}, {500, 71}, {1000, 72}};
    EXPECT_EQ(frameAndKey(*tune), expected);
    EXPECT_EQ(tune->endFrame, 1000u);
}

struct BrokenTrack {
    const char* name;
    Bytes track;
    std::uint32_t declared;  // 0: the bytes' own length
    std::size_t notes;       // notes read before the break
};

TEST(MidiFile, BrokenTracksPlayUpToTheBreakAndReadNothingPastTheFile)
{
    // Two notes of four bytes each and no end-of-track event, so each case ends by its own break
    // or where its bytes run out.
    const Bytes two = noteOn(0, 60) + noteOn(96, 61);
    auto with = [&](std::initializer_list<int> tail) {
        Bytes b = two;
        append(b, tail);
        return b;
    };
    // The five-byte delta is followed by a whole note, which would be counted as a third if more
    // than four bytes were taken. The meta and sysex lengths claim 33554431 bytes where only a few
    // follow. A declared length of 6 leaves the second note its delta and status but no key.
    const BrokenTrack cases[] = {
        {"cut in a note", with({0, 0x90, 62}), 0, 2},
        {"cut in a delta", with({0x81}), 0, 2},
        {"five-byte delta", with({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 62, 1}), 0, 2},
        {"data byte with the top bit", with({0, 0x90, 0x80, 1}), 0, 2},
        {"a clock byte", with({0, 0xf8}), 0, 2},
        {"meta longer than the file", with({0, 0xff, 0x51, 0x8f, 0xff, 0xff, 0x7f, 7, 0xa1, 0x20}), 0, 2},
        {"sysex longer than the file", with({0, 0xf0, 0x8f, 0xff, 0xff, 0x7f, 1, 2}), 0, 2},
        {"track declared far longer", two, 0xffffffffu, 2},
        {"track declared shorter: cut in its second note", two, 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = header(0, 1, 96);
        addTrack(file, c.track, c.declared == 0 ? static_cast<std::uint32_t>(c.track.size()) : c.declared);
        const auto tune = parseMidi(file, msRate, noLimit);
        ASSERT_TRUE(tune);
        EXPECT_EQ(tune->events.size(), c.notes);
    }
}

// Difference 28: the longest tune is rendered only so far.
TEST(MidiFile, TimesPastTheLongestTuneAreDropped)
{
    Bytes file = header(0, 1, 500);  // a millisecond a tick
    // The notes fall on 1000, 2000 and 3000, and the last comes after the largest delta four bytes
    // can hold.
    addTrack(file, noteOn(1000, 60) + noteOn(1000, 61) + noteOn(1000, 62) + noteOn(0x0fffffff, 63) + endOfTrack);
    const auto tune = parseMidi(file, msRate, 2500);
    ASSERT_TRUE(tune);
    const std::vector<std::pair<std::uint32_t, int>> expected{{1000, 60}, {2000, 61}};
    EXPECT_EQ(frameAndKey(*tune), expected);
    // The end is the limit itself, not the last note kept at 2000.
    EXPECT_EQ(tune->endFrame, 2500u);
}

}  // namespace
}  // namespace zekra::test

namespace zekra::test {
namespace {

TEST(MidiFile, BusiestSecondCountsTheEventsOfTheFullestSecond)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> frames;  // at 100 frames a second
        std::size_t busiest;
    };
    // A second is any 100 frames in a row, wherever it starts, and two events exactly 100 apart do
    // not share one. From 99 to 198 there are three events, though the second that starts at 0
    // holds two. In the last case 300 to 399 holds four, and 400 is already outside it.
    const Case cases[] = {
        {"no events", {}, 0},
        {"one", {5}, 1},
        {"all at once", {0, 0, 0, 0}, 4},
        {"a second apart", {0, 100, 200}, 1},
        {"just inside one second", {0, 99, 150, 198}, 3},
        {"the fullest second late in the tune", {0, 300, 310, 320, 399, 400}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        media::MidiTune tune;
        for (const std::uint32_t frame : c.frames) {
            // Only the frames differ between events, and each case lists them in rising order, as
            // a parsed tune has them.
            tune.events.push_back({frame, 0x90, 60, 100});
        }
        EXPECT_EQ(media::busiestSecond(tune, 100), c.busiest);
    }
}

}  // namespace
}  // namespace zekra::test
