#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file written in full before it appears under its name: the bytes go to a hidden file in the
// destination's folder, which Commit renames onto the destination (replacing what was there) and
// which is removed otherwise. Nobody ever sees half a file under the destination's name, and a
// write that fails leaves an existing destination untouched.
class PartFile {
public:
    // The destination's folder must exist; isOpen() tells whether the hidden file could be made.
    explicit PartFile(const std::filesystem::path& destination);
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // What went wrong, naming the file, once an operation returned false.
    const std::string& error() const { return error_; }

    bool Write(const char* data, size_t size);
    // Flushes to disk and puts the file under the destination's name; at most once.
    bool Commit();

    // Writes `bytes` to `destination` in one piece; false (with the reason in `error`) when not.
    static bool WriteWhole(const std::filesystem::path& destination, std::string_view bytes,
                           std::string& error);

private:
    bool Failed(std::string_view what);

    std::filesystem::path destination_;
    std::filesystem::path path_;
    int fd_ = -1;
    std::string error_;
};

}  // namespace engine
