/*
 * Splits a command at white space, picks the verb by the first word, and checks the word count and
 * fixed keywords before building the result. Aliases come out in lower case while the file name
 * keeps its spelling, so callers can compare aliases with a plain ==.
 */
#include "platform/media/command_parser.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace zekra::media {

namespace {

std::string lowered(std::string word)
{
    // The unsigned char matters: std::tolower is undefined for negative values other than EOF,
    // which a plain char above 0x7F can give.
    std::ranges::transform(word, word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

}  // namespace

std::variant<Command, MciError> parseCommand(const std::string& text)
{
    const auto w = words(text);
    if (w.empty()) {
        return MciError::malformed;
    }
    const std::string verb = lowered(w[0]);

    if (verb == "open") {
        // "open <file>" names the device by its file; "alias <name>" renames it.
        if (w.size() == 2) {
            // Here "open Intro.mid" gives the alias intro.mid and the file Intro.mid.
            return Command{Verb::open, lowered(w[1]), w[1]};
        }
        if (w.size() == 4 && lowered(w[2]) == "alias") {
            return Command{Verb::open, lowered(w[3]), w[1]};
        }
        return MciError::malformed;
    }
    if (verb == "seek") {
        if (w.size() == 4 && lowered(w[2]) == "to" && lowered(w[3]) == "start") {
            return Command{Verb::seekToStart, lowered(w[1]), {}};
        }
        return MciError::malformed;
    }

    Verb simple{};
    if (verb == "play") {
        simple = Verb::play;
    } else if (verb == "stop") {
        simple = Verb::stop;
    } else if (verb == "close") {
        simple = Verb::close;
    } else {
        return MciError::unknownVerb;
    }
    // Tested after the verb, so an unknown word reports unknownVerb whatever follows it.
    if (w.size() != 2) {
        return MciError::malformed;
    }
    return Command{simple, lowered(w[1]), {}};
}

}  // namespace zekra::media
