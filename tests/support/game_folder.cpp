/*
 * Makes a uniquely named folder current, and on destruction goes back and deletes it.
 */
#include "tests/support/game_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace zekra::testing {

TemporaryGameFolder::TemporaryGameFolder() : previous_(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zekra-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary game folder");
    }
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TemporaryGameFolder::~TemporaryGameFolder()
{
    std::error_code ignored;
    // Errors are swallowed because a destructor must not throw. Access is restored before
    // remove_all, which needs it.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace zekra::testing
