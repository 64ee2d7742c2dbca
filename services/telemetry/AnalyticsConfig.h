#pragma once

#include "services/telemetry/DependencyStatus.h"

#include <filesystem>
#include <string>

namespace trailbus {

// How the analytics services run: filled by the app from its command line, set directly by tests.
struct AnalyticsConfig {
    std::filesystem::path eventsFile;  // JSON lines are appended here; empty keeps them in memory only
    DependencyStatus firebaseDependency = DependencyStatus::Available;  // what the Firebase check answers
    std::string remoteConfigSource;  // where the remote values come from: a file path or an http(s) address
};

}  // namespace trailbus
