/*
 * Encodes the picture to PNG in memory, then writes it to a temporary file, syncs, closes and
 * renames it over the target. Encoding first means a picture that fails to encode touches nothing
 * on disk. Once the temporary file is open, each failure path removes it.
 */
#include "engine/backends/desktop/window/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// Called by stb with successive chunks of the encoded file; `context` is the vector passed to the
// encoder.
void Append(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
}

// Every byte written and on the disk, or false with errno set.
bool WriteAll(int fd, const std::vector<unsigned char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the caller's message.
            if (written == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    // Synced before the rename, so the new name does not come to point at data not yet on the
    // disk.
    return ::fsync(fd) == 0;
}

}  // namespace

bool PngFile::Write(const std::filesystem::path& file, const PixelImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "the picture is empty";
        return false;
    }
    std::vector<unsigned char> png;
    if (stbi_write_png_to_func(&Append, &png, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        error = "the picture could not be encoded";
        return false;
    }
    // A failure here does not return yet: the open below decides, and this error then explains it
    // better than errno.
    std::error_code folderError;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);

    std::filesystem::path partial = file;
    // Staying in the target's folder keeps the rename within one file system. For shot.png and
    // process 42 the name is .shot.png.42.partial.
    partial.replace_filename("." + file.filename().string() + "." + std::to_string(::getpid()) + ".partial");
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = folderError ? folderError.message() : std::strerror(errno);
        return false;
    }
    const bool written = WriteAll(fd, png);
    // Saved at once, because close may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = std::strerror(written ? errno : writeErrno);
        ::unlink(partial.c_str());
        return false;
    }
    if (::rename(partial.c_str(), file.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
