#pragma once
// The game keeps its files in the current directory, so a test that
// touches them runs in a fresh private folder of its own: made the current
// directory for the object's life, then removed with all it holds (even
// where the test took its permissions away).

#include <filesystem>

namespace zekra::testing {

class TemporaryGameFolder {
public:
    TemporaryGameFolder();
    ~TemporaryGameFolder();
    TemporaryGameFolder(const TemporaryGameFolder&) = delete;
    TemporaryGameFolder& operator=(const TemporaryGameFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace zekra::testing
