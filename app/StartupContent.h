#pragma once

#include "definitions/GameContent.h"

#include <filesystem>
#include <memory>
#include <ostream>

namespace engine {
class Log;
}

namespace app {

struct CommandLine;

// The content the whole run plays, read once before the first scene and shared by every scene.
class StartupContent {
public:
    // The folder --content names, else the source tree's content folder.
    static std::filesystem::path FolderOf(const CommandLine& options);

    // Reads the content folder. A headless run (with or without a script) stops at the first sign of
    // bad content: every fault goes to `err` and nothing is returned. The window logs each fault and
    // plays with plain stand-ins in place of the rejected files. A folder that is not there stops
    // every run.
    static std::shared_ptr<const trailbus::GameContent> Load(const CommandLine& options, engine::Log& log,
                                                             std::ostream& err);
};

}  // namespace app
