#pragma once
#include <filesystem>

namespace hp {

// A fresh, private folder under the system's temporary folder, removed with
// everything in it when this goes.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const char* prefix);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace hp
