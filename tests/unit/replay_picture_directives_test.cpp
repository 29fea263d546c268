// The directives of a replay file that change only its pictures: sprites,
// background and stars.

#include <gtest/gtest.h>

#include "world/replay/replay_file.h"

namespace zekra::replay {
namespace {

// An absent stars line leaves the optional empty, which is not the same as stars 0.
TEST(ReplayPictureDirectives, DefaultsAreFullSpritesWithoutBackground)
{
    const ParseResult r = parseReplay("seed 3\nframes 10\n");
    ASSERT_FALSE(r.error.has_value());
    EXPECT_TRUE(r.script.pictures.fullSprites);
    EXPECT_FALSE(r.script.pictures.background);
    EXPECT_FALSE(r.script.pictures.stars.has_value());
}

TEST(ReplayPictureDirectives, ReadInAnyOrderAmongTheOthers)
{
    // Stars is an optional so that a case can tell no line at all from a line giving 0; comparing
    // two optionals keeps that difference.
    struct Case {
        const char* text;
        bool fullSprites;
        bool background;
        std::optional<std::uint32_t> stars;
    };
    // The cases move the picture lines before, between and after seed and frames. The two with
    // background on carry a stars line, without which they would be refused. Stars may also stand
    // beside background off, and 0077 is decimal 77.
    const Case cases[] = {
        {"sprites simple\nseed 1\nframes 2\n", false, false, std::nullopt},
        {"seed 1\nsprites full   # masked\nframes 2\n", true, false, std::nullopt},
        {"stars 4294967295\nseed 1\nframes 2\nbackground on\n", true, true, 4294967295u},
        {"seed 1\n\tbackground\toff\r\nstars 0\r\nframes 2\nsprites simple\n", false, false, 0u},
        {"background on\nstars 0077\nseed 1\nframes 2\n", true, true, 77u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseResult r = parseReplay(c.text);
        ASSERT_FALSE(r.error.has_value()) << r.error->line << ": " << r.error->message;
        EXPECT_EQ(r.script.pictures.fullSprites, c.fullSprites);
        EXPECT_EQ(r.script.pictures.background, c.background);
        EXPECT_EQ(r.script.pictures.stars, c.stars);
        // Every case gives seed 1 and frames 2, so one pair of checks shows that the picture lines
        // leave the required ones intact.
        EXPECT_EQ(r.script.seed, 1u);
        EXPECT_EQ(r.script.frames, 2);
    }
}

// The backgroundFrom line for frame 4 comes after the spritesFrom line for frame 10, which is
// allowed because the two kinds do not share an order.
TEST(ReplayPictureDirectives, SwitchesFromAFrameAndTheStarFramesBefore)
{
    // Each kind rises on its own; the kinds interleave freely, and a
    // background switched on later needs the stars as one on at the start.
    const ParseResult r = parseReplay(
        "seed 1\nframes 90\nstars 5\nstarsMoved 4294967295\nspritesFrom 10 simple\nbackgroundFrom 4 on\n"
        "keys 5 16\nspritesFrom 11 full\nbackgroundFrom 12 off\n");
    ASSERT_FALSE(r.error.has_value()) << r.error->line << ": " << r.error->message;
    const PictureSettings& p = r.script.pictures;
    EXPECT_EQ(p.starsMoved, 4294967295u);
    // In a SwitchChange true stands for full here and for on in the background list, so simple
    // from frame 10 reads back as {10, false}.
    EXPECT_EQ(p.spritesChanges, (std::vector<SwitchChange>{{10, false}, {11, true}}));
    EXPECT_EQ(p.backgroundChanges, (std::vector<SwitchChange>{{4, true}, {12, false}}));
    EXPECT_FALSE(p.background) << "the start value stays off";
    // This looks beyond the start value: the background is off at first, but the switch at frame 4
    // turns it on.
    EXPECT_TRUE(p.anyBackground());
}

TEST(ReplayPictureDirectives, FirstBadLineIsNamed)
{
    // These cases compare the whole message as well as the line, so a change of wording in the
    // parser must be made here too. The text itself serves as the case's label.
    struct Case {
        const char* text;
        std::int32_t line;
        const char* message;
    };
    // Words are matched by case, so Full is refused, and each directive accepts its own pair of
    // words: on is no value for spritesFrom. The need for stars does not depend on the length of
    // the game, as backgroundFrom 9 asks for it in a game of 2 frames. It is checked once the
    // whole file has been read, and after the required lines: with both frames and stars missing,
    // the missing frames are reported.
    const Case cases[] = {
        {"seed 1\nframes 2\nsprites\n", 3, "sprites: expected full or simple"},
        {"seed 1\nframes 2\nsprites masked\n", 3, "sprites: expected full or simple"},
        {"seed 1\nsprites Full\nframes 2\n", 2, "sprites: expected full or simple"},
        {"seed 1\nframes 2\nsprites full simple\n", 3, "sprites: expected full or simple"},
        {"sprites full\nseed 1\nframes 2\nsprites full\n", 4, "sprites given twice"},
        {"seed 1\nframes 2\nbackground 1\n", 3, "background: expected on or off"},
        {"seed 1\nframes 2\nbackground off\nbackground off\n", 4, "background given twice"},
        {"seed 1\nframes 2\nstars\n", 3, "stars: expected one value"},
        {"seed 1\nframes 2\nstars -1\n", 3, "stars: value must be a number from 0 to 4294967295"},
        {"seed 1\nframes 2\nstars 4294967296\n", 3, "stars: value must be a number from 0 to 4294967295"},
        {"stars 1\nseed 1\nframes 2\nstars 1\n", 4, "stars given twice"},
        // The star field is prepared from a state the file must give: a
        // missing directive, named at the line after the last.
        {"seed 1\n\nbackground on\nframes 2\n", 5, "background on: needs a stars line"},
        {"seed 1\nframes 2\nbackgroundFrom 9 on\n", 4, "background on: needs a stars line"},
        {"seed 1\nframes 2\nstarsMoved 3\n", 4, "starsMoved: needs a stars line"},
        {"stars 1\nseed 1\nframes 2\nstarsMoved 3\nstarsMoved 3\n", 5, "starsMoved given twice"},
        {"stars 1\nseed 1\nframes 2\nstarsMoved 4294967296\n", 4,
         "starsMoved: value must be a number from 0 to 4294967295"},
        {"seed 1\nframes 2\nspritesFrom 3\n", 3, "spritesFrom: expected a frame and full or simple"},
        {"seed 1\nframes 2\nspritesFrom 0 full\n", 3, "spritesFrom: frame must be a number from 1 to 2147483647"},
        {"seed 1\nframes 2\nspritesFrom 3 on\n", 3, "spritesFrom: expected full or simple"},
        {"seed 1\nframes 2\nbackgroundFrom 3 full\n", 3, "backgroundFrom: expected on or off"},
        {"seed 1\nframes 2\nspritesFrom 5 full\nspritesFrom 5 simple\n", 4,
         "spritesFrom: frame must be greater than the previous spritesFrom line's"},
        {"stars 1\nseed 1\nframes 2\nbackgroundFrom 6 on\nbackgroundFrom 2 off\n", 5,
         "backgroundFrom: frame must be greater than the previous backgroundFrom line's"},
        // A bad line before the end is named first.
        {"background on\nseed 1\nframes 2\nsprites x\n", 4, "sprites: expected full or simple"},
        {"background on\nseed 1\n", 3, "missing frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseResult r = parseReplay(c.text);
        // Stops at the first case that is accepted, since the checks below read through the
        // optional.
        ASSERT_TRUE(r.error.has_value());
        EXPECT_EQ(r.error->line, c.line);
        EXPECT_EQ(r.error->message, c.message);
    }
}

}  // namespace
}  // namespace zekra::replay
