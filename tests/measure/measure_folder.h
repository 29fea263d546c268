#pragma once
// The measurements play as the game does, in a game folder: a temporary one
// of their own, made the current folder with our music and effects in it,
// so that nothing is left in the folder they are started from.

#include <QString>
#include <filesystem>

#include "shell/desktop/game_folder.h"
#include "tests/support/game_folder.h"

namespace zekra::testing {

class MeasureGameFolder {
public:
    MeasureGameFolder()
    {
        for (const QString& name : gameDataFiles()) {
            const std::filesystem::path file = name.toStdString();
            std::filesystem::copy_file(std::filesystem::path(ZEKRA_AUDIO_ASSETS) / file, folder_.path() / file);
        }
    }

private:
    TemporaryGameFolder folder_;
};

}  // namespace zekra::testing
