#pragma once
// The world's part of a play frame, in its order. The frame tick adds the
// drawing, the pacing, the sound and the game-over sequence around it; the
// replay tool adds only the note of the frame's effect:
//
//   moveWorld()                  the ship, every object, collisions, cull, compaction
//     composition, pacing wait, stars, presentation       (frame tick)
//     the frame's effect                                  (frame tick, replay tool)
//   if (clearHitsAndCheckGameLost())
//     the game-over sequence                              (frame tick, replay tool)
//   advanceWorld()               sprite alternation, spawner, power-up, counters
//     the music loop check                                (frame tick)

namespace zekra {

// The phases before drawing: updatePlayer, updateObjects,
// resolveCollisions, cullObjects, compactObjects.
void moveWorld();

// After the frame's effect: clears the hit flags, then tells whether the
// last life is lost (lives below 0), which calls for the game-over sequence.
bool clearHitsAndCheckGameLost();

// The phases after the game-over check: alternateSprites, the level cap and
// spawnEnemies, dropPowerUp, and the end-of-frame counters.
void advanceWorld();

}  // namespace zekra
