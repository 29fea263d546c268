// Reading command strings: what each well-formed command means, and the
// error of each malformed one.

#include <gtest/gtest.h>

#include "platform/media/command_parser.h"

namespace zekra::media {
namespace {

// One command and its expected reading. The alias is expected in lower case however it was typed,
// while the file keeps its case; verbs other than open expect an empty file.
struct Parsed {
    const char* text;
    Verb verb;
    const char* alias;
    const char* file;
};

TEST(CommandParser, ReadsTheCommandsOfTheGame)
{
    const Parsed cases[] = {
        {"open bgm.mid alias BGM", Verb::open, "bgm", "bgm.mid"},
        {"play BGM", Verb::play, "bgm", ""},
        {"seek BGM to start", Verb::seekToStart, "bgm", ""},
        {"stop BGM", Verb::stop, "bgm", ""},
        {"close BGM", Verb::close, "bgm", ""},
        // Without an alias the device goes by its file name.
        {"open Music/Tune.MID", Verb::open, "music/tune.mid", "Music/Tune.MID"},
        // Blanks around and between words do not matter; case does not either,
        // except in the file name.
        {"  \tSEEK  bgm To START ", Verb::seekToStart, "bgm", ""},
        {"Open BGM.mid ALIAS x", Verb::open, "x", "BGM.mid"},
    };
    // The trace names the command text in a failure, since all cases share the same checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseCommand(c.text);
        // Must stop the test here: std::get on the other alternative would throw instead of
        // reporting a failed check.
        ASSERT_TRUE(std::holds_alternative<Command>(parsed));
        const auto& command = std::get<Command>(parsed);
        EXPECT_EQ(command.verb, c.verb);
        EXPECT_EQ(command.alias, c.alias);
        EXPECT_EQ(command.file, c.file);
    }
}

TEST(CommandParser, RejectsMalformedCommands)
{
    // A first word that is no verb gives unknownVerb, even if a verb follows, as in "BGM play".
    // Everything else is malformed: no words at all, a missing alias or file, or words left over.
    // So "play BGM BGM" fails rather than ignoring its last word, and seek accepts no position but
    // start.
    const std::pair<const char*, MciError> cases[] = {
        {"", MciError::malformed},
        {"\t \n", MciError::malformed},
        {"BGM play", MciError::unknownVerb},
        {"resume BGM", MciError::unknownVerb},
        {"play", MciError::malformed},
        {"play BGM BGM", MciError::malformed},
        {"stop BGM now", MciError::malformed},
        {"close", MciError::malformed},
        {"seek BGM", MciError::malformed},
        {"seek BGM to", MciError::malformed},
        {"seek BGM to 1000", MciError::malformed},
        {"seek to start", MciError::malformed},
        {"open", MciError::malformed},
        {"open bgm.mid alias", MciError::malformed},
        {"open bgm.mid type sequencer", MciError::malformed},
        {"open bgm.mid alias BGM wait", MciError::malformed},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        const auto parsed = parseCommand(text);
        // The result holds either a command or an error, so this also fails if a malformed text
        // was read as a command.
        ASSERT_TRUE(std::holds_alternative<MciError>(parsed));
        EXPECT_EQ(std::get<MciError>(parsed), error);
    }
}

}  // namespace
}  // namespace zekra::media
