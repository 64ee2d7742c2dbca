#pragma once

#include "services/telemetry/DependencyStatus.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// How the game was started: trailbus [--headless] [--script FILE] [--data-dir DIR] [--content DIR]
// [--events PATH] [--log PATH] [--seed N] [--frames N] [--screenshot FILE] [--fullscreen] [--autoplay]
// [--firebase-dependency STATUS] [--help].
struct CommandLine {
    bool headless = false;
    bool help = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;  // else the source tree's content folder
    std::optional<std::filesystem::path> eventsPath;  // else events.jsonl in the data folder
    std::optional<std::filesystem::path> logPath;
    std::optional<uint64_t> seed;
    // Frames to play: a headless run without a script plays 600 unless told; the window plays until
    // it is closed unless told.
    std::optional<int> frames;
    std::optional<std::filesystem::path> screenshot;  // the window's last frame, as PNG
    bool fullscreen = false;
    bool autoplay = false;  // the autopilot plays every level loaded in the window
    // What the Firebase dependency check answers.
    trailbus::DependencyStatus firebaseDependency = trailbus::DependencyStatus::Available;

    // `args` are the arguments after the program name; "--name value" and "--name=value" both work.
    // A bad option returns nothing and puts a message for the player in `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    // The seed of the game's random numbers: the one given, else 1 for a run that must repeat
    // itself (headless, a script, a screenshot), else `clockSeed`, so each session in the window
    // plays differently.
    uint64_t SeedOr(uint64_t clockSeed) const;
    static const char* Usage();
};

}  // namespace app
