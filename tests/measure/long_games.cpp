// zekra_long_games SECONDS SEED OUT: writes a recorded game that lasts
// about SECONDS of play, as the window records it (its opening claims, its
// seed, its key changes), for measuring the checks of recorded games on
// games of a given length. The keys come from a player that looks ahead:
// every few frames it tries each move on a copy of the world and keeps
// one that loses no life, so that long games exist at all.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/runtime/random.h"
#include "world/play_frame.h"
#include "world/replay/replay_file.h"
#include "world/replay/replay_run.h"
#include "world/replay/replay_writer.h"
#include "world/settings.h"
#include "world/world_state.h"

namespace {

using namespace zekra;

// Everything a play frame reads and writes.
struct Snapshot {
    std::array<GameObject, kObjectSlots> objects;
    std::int32_t objCount, score, lives, weapon, level, frameNo, invincible, shotsAlive, shotClock;
    std::uint16_t keys;
    std::uint8_t soundFlags;
    std::uint32_t randSeed;
};

Snapshot take()
{
    return {zekra::objects, objCount,   score,     lives, weapon,     level,          frameNo,
            invincible,     shotsAlive, shotClock, keys,  soundFlags, zekra::randSeed};
}

void restore(const Snapshot& s)
{
    zekra::objects = s.objects;
    objCount = s.objCount;
    score = s.score;
    lives = s.lives;
    weapon = s.weapon;
    level = s.level;
    frameNo = s.frameNo;
    invincible = s.invincible;
    shotsAlive = s.shotsAlive;
    shotClock = s.shotClock;
    keys = s.keys;
    soundFlags = s.soundFlags;
    zekra::randSeed = s.randSeed;
}

constexpr std::array<std::uint16_t, 7> kMoves{16, 16 | 4, 16 | 8, 16 | 1, 16 | 2, 16 | 5, 16 | 9};
constexpr std::uint16_t kShipKind = 20;  // My
constexpr int kStep = 4;                 // frames between decisions
constexpr int kAhead = 48;               // frames looked ahead

// Frames the move survives, up to kAhead, from the world as it is.
int survives(std::uint16_t move)
{
    const Snapshot start = take();
    int n = 0;
    while (n < kAhead) {
        keys = move;
        const replay::WorldFrame frame = replay::playWorldFrame();
        // A struck ship turns into its wreck at once; its life goes later.
        if (zekra::objects[0].kind != kShipKind || frame.gameOver) {
            break;
        }
        ++n;
    }
    restore(start);
    return n;
}

std::uint16_t choose(std::uint16_t current, unsigned& pick)
{
    int best = survives(current);
    std::uint16_t chosen = current;
    for (std::size_t i = 0; i < kMoves.size() && best < kAhead; ++i) {
        const std::uint16_t move = kMoves[(pick + i) % kMoves.size()];
        if (const int n = survives(move); n > best) {
            best = n;
            chosen = move;
        }
    }
    pick = pick * 1103515245u + 12345u;
    return chosen;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: zekra_long_games SECONDS SEED OUT\n");
        return 2;
    }
    const std::int32_t frames = std::atoi(argv[1]) * 50;
    replay::ReplayScript script;
    script.seed = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    script.frames = frames;
    settings.powerInterval = script.powerInterval;
    resetWorldWithSeed(0, script.seed);
    placePlayerShip();
    titleMode = false;
    std::uint16_t move = kMoves[0];
    unsigned pick = script.seed;
    std::int32_t played = 0;
    for (std::int32_t n = 1; n <= frames; ++n) {
        if ((n - 1) % kStep == 0) {
            const std::uint16_t next = choose(move, pick);
            if (next != move || n == 1) {
                script.keyChanges.push_back({n, next});
            }
            move = next;
        }
        keys = move;
        played = n;
        if (replay::playWorldFrame().gameOver) {
            break;
        }
    }
    script.frames = played;
    const std::string claims = "# date: 2026-12-20 12:00:00 +0000\n# score: " + std::to_string(score) +
                               "\n# frames: " + std::to_string(played) + "\n";
    std::FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr) {
        return 1;
    }
    const std::string text = replay::formatReplay(script, claims);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fprintf(stderr, "%d frames, score %d, lives %d\n", played, score, lives);
    return std::fclose(out) == 0 ? 0 : 1;
}
