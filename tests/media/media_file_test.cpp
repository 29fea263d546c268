// Opening music and effect files: only regular files, without blocking,
// within the size limit, and never read past it.

#include <gtest/gtest.h>

#include "platform/media/media_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace zekra::test {
namespace {

namespace fs = std::filesystem;
using media::MediaFile;
using media::mediaFileLimit;

// What this process has read through read() and its kin.
std::uint64_t bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return 0;
}

class MediaFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "zekra-media-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    // A file of `size` bytes without writing them (a hole in the file).
    void sparse(const char* name, std::uint64_t size) const
    {
        const int fd = ::open(path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, static_cast<off_t>(size)), 0);
        ::close(fd);
    }

    fs::path dir_;
};

TEST_F(MediaFiles, ReadsARegularFileWhole)
{
    std::ofstream(path("tune.mid"), std::ios::binary) << "MThd and more";
    auto file = MediaFile::open(path("tune.mid").c_str());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->stamp().size, 13);
    const auto bytes = file->read();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "MThd and more");

    std::ofstream(path("empty.wav"), std::ios::binary).flush();
    auto empty = MediaFile::open(path("empty.wav").c_str());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->read().value().empty());
}

// Each of these once broke or hung the program as its bgm.mid.
TEST_F(MediaFiles, RefusesWhatIsNoRegularFileOfASaneSize)
{
    fs::create_directory(dir_ / "folder.mid");
    ASSERT_EQ(mkfifo(path("fifo.mid").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero.mid");
    sparse("huge.mid", std::uint64_t{5} << 30);  // past 4 GiB: no narrowing
    sparse("over.mid", mediaFileLimit + 1);
    for (const char* name : {"missing.mid", "folder.mid", "fifo.mid", "zero.mid", "huge.mid", "over.mid"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(MediaFile::open(path(name).c_str()));
    }
    EXPECT_FALSE(MediaFile::open(nullptr));
}

TEST_F(MediaFiles, TakesAFileAtTheLimitAndALinkToOne)
{
    sparse("full.wav", mediaFileLimit);
    fs::create_symlink(dir_ / "full.wav", dir_ / "link.wav");
    for (const char* name : {"full.wav", "link.wav"}) {
        SCOPED_TRACE(name);
        auto file = MediaFile::open(path(name).c_str());
        ASSERT_TRUE(file);
        const auto bytes = file->read();
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->size(), mediaFileLimit);
    }
}

// A file that grows between the check and the read is refused once it
// passes the limit; no more than one byte past it is read.
TEST_F(MediaFiles, AFileGrownPastTheLimitIsRefused)
{
    sparse("growing.mid", mediaFileLimit - 10);
    auto file = MediaFile::open(path("growing.mid").c_str());
    ASSERT_TRUE(file);
    sparse("growing.mid", 3 * mediaFileLimit);
    const auto before = bytesReadSoFar();
    EXPECT_FALSE(file->read());
    // The counter's own reading adds a few hundred bytes.
    EXPECT_LE(bytesReadSoFar() - before, mediaFileLimit + 1 + 1024);

    sparse("grown.mid", 100);
    auto small = MediaFile::open(path("grown.mid").c_str());
    ASSERT_TRUE(small);
    sparse("grown.mid", 300);
    EXPECT_EQ(small->read().value().size(), 300u) << "a file still within the limit is read whole";
}

}  // namespace
}  // namespace zekra::test
