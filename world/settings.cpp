#include "world/settings.h"

namespace zekra {

GameSettings settings;

}  // namespace zekra
