#pragma once
// Which effect a play frame sounds: the choice half of playing the frame's
// effects, kept apart from the sound device.

namespace zekra {

// Mutes the requests while the ship is dying, picks the file of the
// highest-priority request (or nullptr) and empties soundFlags.
const char* chooseEffect();

}  // namespace zekra
