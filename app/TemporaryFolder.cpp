/*
 * Makes a uniquely named folder and ties its lifetime to an object: the factory creates it on disk
 * first, and the destructor deletes it.
 */
#include "app/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace app {

std::unique_ptr<TemporaryFolder> TemporaryFolder::Create(std::string& error) {
    std::error_code code;
    std::filesystem::path base = std::filesystem::temp_directory_path(code);
    if (code) {
        error = "no temporary folder: " + code.message();
        return nullptr;
    }
    // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds
    // the real folder's path.
    std::string pattern = (base / "trailbus-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<TemporaryFolder>(new TemporaryFolder(pattern));
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;  // nothing is left to tell at exit; the system cleans its temp folder
    // The error-code form keeps a filesystem error from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace app
