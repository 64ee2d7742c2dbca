#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace app {

// A fresh folder under the system's temporary folder, removed with everything in it when destroyed.
class TemporaryFolder {
public:
    // Returns nothing and says why in `error` when the folder cannot be made.
    static std::unique_ptr<TemporaryFolder> Create(std::string& error);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace app
