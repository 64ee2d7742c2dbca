/*
 * Writes through a temporary file whose state lives in two members: fd_ is the open descriptor,
 * and path_ is the name still to be removed. The destructor cleans up whatever these hold, so each
 * step of Commit clears its member once that resource is dealt with.
 */
#include "engine/platform/PartFile.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

namespace fs = std::filesystem;

PartFile::PartFile(const fs::path& destination) : destination_(destination) {
    if (!destination.has_filename()) {
        error_ = fmt::format("cannot write '{}': it names no file", destination.string());
        return;
    }
    const fs::path folder = destination.has_parent_path() ? destination.parent_path() : fs::path(".");
    // The same folder means the same file system, which rename needs to replace the destination in
    // one step.
    std::string pattern = (folder / ("." + destination.filename().string() + ".part-XXXXXX")).string();
    fd_ = mkstemp(pattern.data());
    if (fd_ < 0) {
        error_ = fmt::format("cannot write into folder '{}': {}", folder.string(), std::strerror(errno));
        return;
    }
    // mkstemp makes the file readable by its owner alone.
    fchmod(fd_, 0644);
    path_ = pattern;
}

PartFile::~PartFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
}

bool PartFile::Write(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd_, data, size);
        // A signal may interrupt a write before any byte is taken; the loop also continues after a
        // partial write.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Failed("cannot write");
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool PartFile::Commit() {
    if (fd_ < 0) return false;
    // The bytes must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (fsync(fd_) != 0) return Failed("cannot write");
    // Given up before closing, so the destructor cannot close the same number again.
    const int fd = std::exchange(fd_, -1);
    if (close(fd) != 0) return Failed("cannot write");
    if (std::rename(path_.c_str(), destination_.c_str()) != 0) return Failed("cannot replace");
    path_.clear();
    return true;
}

bool PartFile::WriteWhole(const fs::path& destination, std::string_view bytes, std::string& error) {
    PartFile file(destination);
    if (file.isOpen() && file.Write(bytes.data(), bytes.size()) && file.Commit()) return true;
    error = file.error();
    return false;
}

bool PartFile::Failed(std::string_view what) {
    error_ = fmt::format("{} '{}': {}", what, destination_.string(), std::strerror(errno));
    return false;
}

}  // namespace engine
