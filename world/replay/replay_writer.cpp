/*
 * Writes a ReplayScript as the text that parseReplay reads. The caller's comments and the start
 * values go first, in a fixed order, then the four lists of changes merged into one run of lines
 * by frame. All of it is appended to a single string by small helpers that each end their line.
 * The words and directive names must stay the same as the parser's.
 */
#include "world/replay/replay_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>

namespace zekra::replay {

namespace {

void appendNumber(std::string& out, std::uint64_t value)
{
    // The largest 64-bit value has 20 digits, so to_chars can't run out of room and only its end
    // pointer is needed. It writes no terminating zero.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// "directive N ...", one number after another.
void appendLine(std::string& out, std::string_view directive, std::initializer_list<std::uint64_t> numbers)
{
    out += directive;
    for (const std::uint64_t n : numbers) {
        out += ' ';
        appendNumber(out, n);
    }
    out += '\n';
}

void appendSwitch(std::string& out, std::string_view directive, std::int32_t frame, std::string_view value)
{
    out += directive;
    out += ' ';
    appendNumber(out, static_cast<std::uint64_t>(frame));
    out += ' ';
    out += value;
    out += '\n';
}

// The lines that take effect from a frame, of every kind, in frame order
// (a frame's lines in the order keys, interval, sprites, background).
void appendChanges(std::string& out, const ReplayScript& script)
{
    const PictureSettings& p = script.pictures;
    auto key = script.keyChanges.begin();
    auto interval = script.powerIntervalChanges.begin();
    auto sprites = p.spritesChanges.begin();
    auto background = p.backgroundChanges.begin();
    // Stands for the frame of a list that is used up. Frames are 32-bit, so it is larger than any
    // of them and such a list is never picked while another has lines left.
    constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    const auto frameOf = [](auto it, auto end) { return it == end ? kNone : std::int64_t{it->frame}; };
    for (;;) {
        const std::int64_t frames[] = {
            frameOf(key, script.keyChanges.end()), frameOf(interval, script.powerIntervalChanges.end()),
            frameOf(sprites, p.spritesChanges.end()), frameOf(background, p.backgroundChanges.end())};
        // Only the heads are compared, so each list must already be in frame order. min_element
        // returns the first of equal values, which settles ties by position in the array. With
        // keys at 5 and 9, an interval at 5 and sprites at 7, the lines come out as keys 5,
        // powerIntervalFrom 5, spritesFrom 7, keys 9.
        const auto first = std::min_element(std::begin(frames), std::end(frames));
        if (*first == kNone) {
            return;
        }
        // The index follows the order of `frames` above; the two must be changed together.
        switch (first - std::begin(frames)) {
        case 0:
            appendLine(out, "keys", {static_cast<std::uint64_t>(key->frame), key->keys});
            ++key;
            break;
        case 1:
            appendLine(out, "powerIntervalFrom",
                       {static_cast<std::uint64_t>(interval->frame), static_cast<std::uint64_t>(interval->interval)});
            ++interval;
            break;
        case 2:
            appendSwitch(out, "spritesFrom", sprites->frame, sprites->on ? "full" : "simple");
            ++sprites;
            break;
        default:
            appendSwitch(out, "backgroundFrom", background->frame, background->on ? "on" : "off");
            ++background;
            break;
        }
    }
}

}  // namespace

std::string formatReplay(const ReplayScript& script, std::string_view comments)
{
    const PictureSettings& p = script.pictures;
    std::string out;
    // Only an estimate to save reallocations: "keys 1200 17" takes 13 bytes with its newline,
    // "backgroundFrom 1200 off" takes 24. The string grows if it is too low.
    out.reserve(comments.size() + 128 +
                16 * (script.keyChanges.size() + script.powerIntervalChanges.size() + p.spritesChanges.size() +
                      p.backgroundChanges.size()));
    // Nothing is added after the comments, so unless empty they must end with a newline; otherwise
    // the seed would join the last comment and be dropped with it.
    out += comments;
    appendLine(out, "seed", {script.seed});
    // The cast needs a count of 0 or more; a negative one would become a huge number that the
    // parser refuses.
    appendLine(out, "frames", {static_cast<std::uint64_t>(script.frames)});
    appendLine(out, "powerInterval", {static_cast<std::uint64_t>(script.powerInterval)});
    out += p.fullSprites ? "sprites full\n" : "sprites simple\n";
    out += p.background ? "background on\n" : "background off\n";
    if (p.stars) {
        appendLine(out, "stars", {*p.stars});
    }
    // A missing line is read back as 0, the field's default, so nothing is lost by leaving it out.
    if (p.starsMoved != 0) {
        appendLine(out, "starsMoved", {p.starsMoved});
    }
    appendChanges(out, script);
    return out;
}

}  // namespace zekra::replay
