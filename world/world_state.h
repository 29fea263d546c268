#pragma once
// The world: the object table and the world variables shared by every
// phase of a frame. Module-level state, allocated once for the whole run.

#include <array>
#include <cstdint>

#include "platform/runtime/real48.h"
#include "world/game_object.h"

namespace zekra {

inline constexpr std::int32_t kObjectSlots = 101;

// Slots 0 .. objCount - 1 are live; slot 0 is always the player's ship.
extern std::array<GameObject, kObjectSlots> objects;
extern std::int32_t objCount;

extern std::int32_t score;
extern std::int32_t lives;
extern std::int32_t weapon;
extern std::int32_t level;
extern std::int32_t frameNo;
extern std::int32_t invincible;
extern std::uint16_t keys;
extern std::int32_t shotsAlive;
extern std::int32_t shotClock;
extern std::uint8_t soundFlags;
// The requests in soundFlags: set by the collisions, played by the effects.
inline constexpr std::uint8_t soundHit = 1;    // an enemy hit: "ohyeah.wav"
inline constexpr std::uint8_t soundKill = 2;   // an enemy destroyed: "au.wav"
inline constexpr std::uint8_t soundDeath = 4;  // the ship destroyed: "sini.wav"
extern bool titleMode;
extern bool gameOver;
extern std::uint32_t lastTick;
extern std::uint32_t bgmTick;
extern Real48 waveAmp;
extern Real48 wavePhase;

// Appends obj at slot objCount with hit and remove cleared, then counts it.
// The table has no room to grow: when all 101 slots are live the new object
// is dropped and nothing else changes. Returns whether it was stored.
bool appendObject(const GameObject& obj);

// Flags every object (slots 1 up) that has left the playfield.
void cullObjects();

// Deletes every flagged object (slots 1 up), keeping the order of the
// others; a deleted player shot lowers shotsAlive.
void compactObjects();

// Puts the player's ship into slot 0 as at every world reset.
void placePlayerShip();

// The world reset of window creation and Retry, in its order, with the
// generator seeded from `seed` (tests and the replay tool) or from the
// clock. Leaves keys, bgmTick, waveAmp and wavePhase alone.
void resetWorld(std::uint32_t tickNow);
void resetWorldWithSeed(std::uint32_t tickNow, std::uint32_t seed);

}  // namespace zekra
