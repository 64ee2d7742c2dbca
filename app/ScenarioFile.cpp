#include "app/ScenarioFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace app {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

std::optional<std::string> ReadScenarioFile(const std::filesystem::path& file, std::string& error) {
    // Non-blocking, so that opening a FIFO returns at once; the type is then read from what was
    // opened, not from a name that could have changed in between.
    FileDescriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = fmt::format("it is {}, not a script file", KindOf(info.st_mode));
        return std::nullopt;
    }
    const auto tooLarge = [&error] {
        error = fmt::format("it is larger than the {} KiB a script may be", kScenarioFileLimit / 1024);
        return std::nullopt;
    };
    if (static_cast<std::size_t>(info.st_size) > kScenarioFileLimit) return tooLarge();

    // Read to the limit and one byte past it, in case the file grew since it was looked at.
    std::string bytes(kScenarioFileLimit + 1, '\0');
    std::size_t size = 0;
    while (size < bytes.size()) {
        ssize_t got = read(fd.get(), bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    if (size > kScenarioFileLimit) return tooLarge();
    bytes.resize(size);
    return bytes;
}

}  // namespace app
