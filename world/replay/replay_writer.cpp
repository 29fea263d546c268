#include "world/replay/replay_writer.h"

#include <charconv>
#include <cstdint>

namespace zekra::replay {

namespace {

void appendNumber(std::string& out, std::uint64_t value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void appendLine(std::string& out, std::string_view directive, std::uint64_t a)
{
    out += directive;
    out += ' ';
    appendNumber(out, a);
    out += '\n';
}

void appendLine(std::string& out, std::string_view directive, std::uint64_t a, std::uint64_t b)
{
    out += directive;
    out += ' ';
    appendNumber(out, a);
    out += ' ';
    appendNumber(out, b);
    out += '\n';
}

}  // namespace

std::string formatReplay(const ReplayScript& script, std::string_view comments)
{
    std::string out;
    out.reserve(comments.size() + 64 + 16 * (script.keyChanges.size() + script.powerIntervalChanges.size()));
    out += comments;
    appendLine(out, "seed", script.seed);
    appendLine(out, "frames", static_cast<std::uint64_t>(script.frames));
    appendLine(out, "powerInterval", static_cast<std::uint64_t>(script.powerInterval));
    auto key = script.keyChanges.begin();
    auto interval = script.powerIntervalChanges.begin();
    while (key != script.keyChanges.end() || interval != script.powerIntervalChanges.end()) {
        if (interval == script.powerIntervalChanges.end() ||
            (key != script.keyChanges.end() && key->frame <= interval->frame)) {
            appendLine(out, "keys", static_cast<std::uint64_t>(key->frame), key->keys);
            ++key;
        } else {
            appendLine(out, "powerIntervalFrom", static_cast<std::uint64_t>(interval->frame),
                       static_cast<std::uint64_t>(interval->interval));
            ++interval;
        }
    }
    return out;
}

}  // namespace zekra::replay
