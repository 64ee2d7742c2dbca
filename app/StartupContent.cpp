/*
 * Finds the content folder and loads it either leniently, for a window, or strictly, for a
 * headless or scripted run. A null result means the reason has already been written to `err`.
 */
#include "app/StartupContent.h"

#include "app/CommandLine.h"
#include "definitions/ContentLoader.h"
#include "engine/core/Log.h"

namespace app {

// The fallback folder is fixed when the program is built.
std::filesystem::path StartupContent::FolderOf(const CommandLine& options) {
    return options.contentDir.value_or(TRAILBUS_CONTENT_DIR);
}

std::shared_ptr<const trailbus::GameContent> StartupContent::Load(const CommandLine& options,
                                                                  engine::Log& log, std::ostream& err) {
    const std::filesystem::path folder = FolderOf(options);
    std::error_code error;
    // With an error code the check does not throw on a filesystem error; an unreadable path counts
    // as no folder.
    if (!std::filesystem::is_directory(folder, error)) {
        const bool exists = std::filesystem::exists(folder, error);
        err << "trailbus: " << (exists ? "the content folder " : "there is no content folder ")
            << folder.string() << (exists ? " is not a folder" : "") << "; pass --content DIR\n";
        return nullptr;
    }
    // A script alone is enough for the strict path below, even without the headless option.
    if (!options.headless && !options.script)
        return std::make_shared<const trailbus::GameContent>(trailbus::ContentLoader::Load(folder, log));
    trailbus::LoadedContent loaded = trailbus::ContentLoader::Read(folder);
    // All faults are printed before giving up, so one run shows everything to correct.
    for (const trailbus::ContentError& fault : loaded.faults) err << "trailbus: " << fault.Message() << '\n';
    if (!loaded.faults.empty()) return nullptr;
    return std::make_shared<const trailbus::GameContent>(std::move(loaded.content));
}

}  // namespace app
