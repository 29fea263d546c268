#pragma once
// The scene of the single-instance guard's tests: a fresh folder with the
// places a guard may be taken in, and the player's and another user's
// folders and files made there.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/player_child.h"

namespace zekra::guard_scene {

inline constexpr const char* kName = "mwcunn";

// Who takes the guard in the current case, and who "another user" is.
struct Users {
    uid_t player;
    gid_t playerGroup;
    uid_t another;
};
inline Users users{test::playerUid(), test::playerGid(), 0};

inline const Users asPlayer{test::playerUid(), test::playerGid(), 0};
inline const Users asRoot{0, 0, 65534};

// The folder a case builds in: run/ stands for the runtime folder, zekra-N
// for the private fallback in /tmp, game/ for the game folder.
class Scene {
public:
    Scene()
    {
        std::string pattern = "/tmp/zekra-guard-test-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            root_ = pattern;
            mine(root_, 0755);
        }
    }
    ~Scene()
    {
        // Folders the case made unwritable must be opened up to be removed.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
                ::chmod(entry.path().c_str(), 0700);
            }
        }
        std::filesystem::remove_all(root_, ignored);
    }
    bool ok() const { return !root_.empty(); }
    // The player's runtime folder and game folder, as a usual session has
    // them. False when the scene or one of them could not be made.
    bool withUsualFolders() const
    {
        if (!ok()) {
            return false;
        }
        folderOfMine(runtime(), 0700);
        folderOfMine(game(), 0755);
        return !::testing::Test::HasFatalFailure();
    }

    std::string runtime() const { return root_ + "/run"; }
    std::string fallback() const { return root_ + "/zekra-" + std::to_string(users.player); }
    std::string game() const { return root_ + "/game"; }
    std::string elsewhere() const { return root_ + "/elsewhere"; }
    std::string secondRuntime() const { return root_ + "/run2"; }

    // Hands a path to the player, with `mode`.
    static void mine(const std::string& path, mode_t mode)
    {
        ASSERT_EQ(::lchown(path.c_str(), users.player, users.playerGroup), 0) << path;
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }
    static void folderOfMine(const std::string& path, mode_t mode)
    {
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
        mine(path, mode);
    }
    static void fileOfMine(const std::string& path, mode_t mode)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << path;
        ::close(fd);
        mine(path, mode);
    }
    // Made by root for another user than the player.
    static void folderOfAnother(const std::string& path, mode_t mode)
    {
        ASSERT_EQ(::mkdir(path.c_str(), mode), 0) << path;
        ASSERT_EQ(::chown(path.c_str(), users.another, users.another), 0) << path;
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }
    static void fileOfAnother(const std::string& path, mode_t mode)
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
        ASSERT_GE(fd, 0) << path;
        ::fchown(fd, users.another, users.another);
        ::fchmod(fd, mode);
        ::close(fd);
    }
    static void link(const std::string& target, const std::string& path)
    {
        ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
    }

private:
    std::string root_;
};

}  // namespace zekra::guard_scene
