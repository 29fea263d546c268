/*
 * Turns the bytes of a MIDI file into one time-ordered list of channel messages stamped in output
 * frames. The header sets what a tick is worth, each MTrk chunk becomes events at absolute ticks,
 * and a stable sort merges the tracks. A last pass walks the merged list, adding up seconds under
 * the tempo in force and rounding them to frames. Parsing goes through one cursor class that
 * refuses or shortens a request for more bytes than are left.
 */
#include "platform/media/midi_file.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zekra::media {

namespace {

// Bounds-checked reading of big-endian numbers and variable-length
// quantities; every read past the end fails.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Each method checks before it moves pos_, so pos_ never passes the size and this cannot wrap
    // below zero. Comparing a count with it also avoids the overflow that pos_ + count could have.
    std::size_t remaining() const { return bytes_.size() - pos_; }

    bool u8(std::uint8_t& value)
    {
        if (remaining() < 1) {
            return false;
        }
        value = bytes_[pos_++];
        return true;
    }

    // On failure nothing is consumed and value is left alone. The bytes 0x01 0xE0 give (1 << 8) |
    // 0xE0 = 480.
    bool be(int count, std::uint32_t& value)
    {
        if (remaining() < static_cast<std::size_t>(count)) {
            return false;
        }
        value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 8) | bytes_[pos_++];
        }
        return true;
    }

    // At most four bytes (28 bits), as the file format allows.
    bool vlq(std::uint32_t& value)
    {
        value = 0;
        // Each byte adds seven bits, highest group first, and a clear top bit marks the last one:
        // 0x81 0x48 gives (1 << 7) | 0x48 = 200. A fourth byte with its top bit still set fails
        // the read.
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!u8(b)) {
                return false;
            }
            value = (value << 7) | (b & 0x7fu);
            if ((b & 0x80u) == 0) {
                return true;
            }
        }
        return false;
    }

    bool skip(std::size_t count)
    {
        if (remaining() < count) {
            return false;
        }
        pos_ += count;
        return true;
    }

    // Unlike skip, this cuts a count that is too large to what is left, so a caller that needs all
    // of it must compare with remaining() first. The result is a view into the given bytes, not a
    // copy.
    std::span<const std::uint8_t> take(std::size_t count)
    {
        count = std::min(count, remaining());
        auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

    bool startsWith(const char (&tag)[5]) const
    {
        return remaining() >= 4 && std::equal(tag, tag + 4, bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

enum class Kind : std::uint8_t { channel, tempo, trackEnd };

struct TickEvent {
    std::uint64_t tick;
    std::uint32_t tempo;  // microseconds per quarter note, for Kind::tempo
    Kind kind;
    std::uint8_t status;
    std::uint8_t data1;
    std::uint8_t data2;
};

// Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
// messages two.
int dataBytes(std::uint8_t status)
{
    const auto kind = status & 0xf0u;
    return kind == 0xc0u || kind == 0xd0u ? 1 : 2;
}

// One track's events until its end, or until its bytes stop making sense.
void readTrack(std::span<const std::uint8_t> body, std::vector<TickEvent>& out)
{
    Reader in(body);
    // Deltas count from the event before, so their sum is the absolute tick by which tracks can be
    // merged.
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    for (;;) {
        std::uint32_t delta = 0;
        std::uint8_t status = 0;
        if (!in.vlq(delta) || !in.u8(status)) {
            break;
        }
        tick += delta;
        std::uint8_t first = 0;
        bool haveFirst = false;
        // With running status, a byte below 0x80 is already the first data byte of a message that
        // reuses the last status. After 0x90 0x3C 0x40, the bytes 0x00 0x3E 0x40 are a delta of 0
        // and another note-on, for key 0x3E.
        if (status < 0x80u) {
            if (running == 0) {
                break;  // data with no status to run on
            }
            first = status;
            haveFirst = true;
            status = running;
        }
        if (status < 0xf0u) {
            running = status;
            std::uint8_t data[2] = {first, 0};
            bool ok = true;
            for (int i = haveFirst ? 1 : 0; i < dataBytes(status) && ok; ++i) {
                ok = in.u8(data[i]) && data[i] < 0x80u;
            }
            if (!ok) {
                break;
            }
            out.push_back({tick, 0, Kind::channel, status, data[0], data[1]});
            continue;
        }
        running = 0;  // system and meta events cancel running status
        std::uint32_t length = 0;
        if (status == 0xf0u || status == 0xf7u) {
            if (!in.vlq(length) || !in.skip(length)) {
                break;
            }
            continue;
        }
        if (status != 0xffu) {
            break;  // no other system message belongs in a file
        }
        std::uint8_t type = 0;
        if (!in.u8(type) || !in.vlq(length) || in.remaining() < length) {
            break;
        }
        const auto data = in.take(length);
        if (type == 0x2fu) {
            break;
        }
        // The remaining() test above means take did not shorten data, so its first three bytes
        // exist here. 0x07 0xA1 0x20 gives 500000 microseconds, or 120 beats a minute; a tempo of
        // zero is dropped and the earlier one stays in force.
        if (type == 0x51u && length >= 3) {
            const std::uint32_t tempo = (std::uint32_t{data[0]} << 16) | (std::uint32_t{data[1]} << 8) | data[2];
            if (tempo > 0) {
                out.push_back({tick, tempo, Kind::tempo, 0, 0, 0});
            }
        }
    }
    // Every way out of the loop comes here, so a track that breaks off gets an end too, and
    // silence after the last note counts towards endFrame.
    out.push_back({tick, 0, Kind::trackEnd, 0, 0, 0});
}

struct Header {
    bool smpte = false;
    double smpteTickSeconds = 0;  // SMPTE: frames and subframes
    std::uint32_t ticksPerQuarter = 0;
};

std::optional<Header> readHeader(Reader& in)
{
    std::uint32_t length = 0;
    std::uint32_t format = 0;
    std::uint32_t tracks = 0;
    std::uint32_t division = 0;
    if (!in.startsWith("MThd") || !in.skip(4) || !in.be(4, length) || length < 6 || !in.be(2, format) ||
        !in.be(2, tracks) || !in.be(2, division) || format > 2 || division == 0) {
        return std::nullopt;
    }
    // A header may declare more than the six bytes used here; the rest is passed over so that the
    // next read starts at a chunk.
    in.skip(std::min<std::size_t>(length - 6, in.remaining()));
    Header header;
    if ((division & 0x8000u) == 0) {
        header.ticksPerQuarter = division;
        return header;
    }
    // The high byte is the frame rate as a negative number: 0xE728 gives 25 frames a second and 40
    // ticks a frame, so a tick lasts 1 ms.
    const int framesPerSecond = -static_cast<int>(static_cast<std::int8_t>(division >> 8));
    const int ticksPerFrame = static_cast<int>(division & 0xffu);
    if (framesPerSecond <= 0 || ticksPerFrame == 0) {
        return std::nullopt;
    }
    const double fps = framesPerSecond == 29 ? 29.97 : framesPerSecond;
    header.smpte = true;
    header.smpteTickSeconds = 1.0 / (fps * ticksPerFrame);
    return header;
}

}  // namespace

bool isMidiHeader(std::span<const std::uint8_t> bytes)
{
    Reader in(bytes);
    return readHeader(in).has_value();
}

std::optional<MidiTune> parseMidi(std::span<const std::uint8_t> bytes, int frameRate, std::uint32_t maxFrames)
{
    Reader in(bytes);
    const auto header = readHeader(in);
    if (!header) {
        return std::nullopt;
    }

    std::vector<TickEvent> events;
    // Eight bytes hold a chunk's tag and length, so the skip and the read below cannot fail, and
    // each pass moves forward.
    while (in.remaining() >= 8) {
        const bool isTrack = in.startsWith("MTrk");
        std::uint32_t length = 0;
        in.skip(4);
        in.be(4, length);
        const auto body = in.take(length);  // a chunk cut short keeps what is there
        if (isTrack) {
            readTrack(body, events);
        }
    }
    // Tick order keeps the unsigned e.tick - lastTick below from wrapping. Being stable, the sort
    // leaves events of equal tick in file order, so a tempo in an earlier track comes before a
    // later track's notes.
    std::ranges::stable_sort(events, {}, &TickEvent::tick);

    MidiTune tune;
    std::uint64_t lastTick = 0;
    double seconds = 0;
    double quarterSeconds = 0.5;  // 120 beats a minute until a tempo says otherwise
    for (const TickEvent& e : events) {
        const auto ticks = static_cast<double>(e.tick - lastTick);
        // Time up to this event is charged at the old tempo, before the switch below changes it.
        // At 480 ticks a quarter and 0.5 seconds, 240 ticks add 0.25 seconds, or 11025 frames at
        // 44100 Hz.
        seconds += header->smpte ? ticks * header->smpteTickSeconds : ticks * quarterSeconds / header->ticksPerQuarter;
        lastTick = e.tick;
        const double frame = std::floor(seconds * frameRate + 0.5);
        // Compared as a double, because converting a value too large for 32 bits would be
        // undefined. Later events are no earlier than this one, so the loop can stop.
        if (frame > maxFrames) {
            tune.endFrame = maxFrames;
            break;
        }
        const auto at = static_cast<std::uint32_t>(frame);
        tune.endFrame = std::max(tune.endFrame, at);
        switch (e.kind) {
        case Kind::channel: tune.events.push_back({at, e.status, e.data1, e.data2}); break;
        case Kind::tempo: quarterSeconds = e.tempo / 1e6; break;
        case Kind::trackEnd: break;
        }
    }
    return tune;
}

std::size_t busiestSecond(const MidiTune& tune, int frameRate)
{
    std::size_t most = 0;
    const auto& events = tune.events;
    // A sliding window: first moves up until the events from first to last span less than
    // frameRate frames. With events at 0, 100 and 44100 and a rate of 44100, the last one pushes
    // out the first, and the answer is 2. frameRate must be above zero, or first would run past
    // last.
    for (std::size_t first = 0, last = 0; last < events.size(); ++last) {
        while (events[last].frame - events[first].frame >= static_cast<std::uint32_t>(frameRate)) {
            ++first;
        }
        most = std::max(most, last - first + 1);
    }
    return most;
}

}  // namespace zekra::media
