#include "audio/music.h"

namespace zekra {

void sendMusicCommand(const char*) {}
void loopMusic() {}

}  // namespace zekra
