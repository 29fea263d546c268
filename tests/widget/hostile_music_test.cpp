// A bgm.mid that cannot be played must not spoil the window's creation: a
// folder, a FIFO, a link to an endless device or a huge file each make the
// music's "open" fail, and creation runs on to the ship and the stars.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/toolkit/owned_window.h"
#include "render/stars.h"
#include "shell/windows/Unit1.h"
#include "tests/widget/error_boxes.h"
#include "tests/widget/score_dir.h"
#include "world/world_state.h"

namespace zekra {
namespace {

namespace fs = std::filesystem;

class HostileMusic : public test::InScoreDir {
protected:
    test::ErrorBoxes errors_;
};

TEST_F(HostileMusic, CreationCarriesOnWhateverBgmMidIs)
{
    using Make = void (*)();
    const std::pair<const char*, Make> kinds[] = {
        {"a folder", [] { fs::create_directory("bgm.mid"); }},
        {"a FIFO", [] { ASSERT_EQ(mkfifo("bgm.mid", 0644), 0); }},
        {"a link to /dev/zero", [] { fs::create_symlink("/dev/zero", "bgm.mid"); }},
        {"a 3 GiB file", [] {
             std::ofstream("bgm.mid", std::ios::binary) << "MThd";
             fs::resize_file("bgm.mid", std::uintmax_t{3} << 30);  // sparse
         }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        make();
        stars = {};
        objects[0] = {};
        const auto before = std::chrono::steady_clock::now();
        {
            const toolkit::OwnedWindow<TForm1> form(Form1);
            EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
            EXPECT_TRUE(errors_.texts().empty()) << errors_.texts().front();
            EXPECT_EQ(form->client()->size(), QSize(320, 420));
            EXPECT_EQ(objects[0].x, 144) << "the ship was never placed";
            EXPECT_EQ(objects[0].y, 348);
            EXPECT_NE(stars, decltype(stars){}) << "the stars were never placed";
        }
        EXPECT_TRUE(errors_.texts().empty());
        fs::remove_all("bgm.mid");
    }
}

}  // namespace
}  // namespace zekra
