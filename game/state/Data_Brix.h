#pragma once

#include <string>

namespace trailbus {

// The reward hub's level-result reporting hooks. Static, so they work whether or not the hub's
// component is in the scene.
class Data_Brix {
public:
    // Both write "Mode <mode> Level <Level>" to the bound world's log and send nothing further.
    static void SendCompleteEvent(const std::string& mode, int Level);
    static void SendFailEvent(const std::string& mode, int Level, const std::string& resson);
    // Report nothing: kept so that callers have one place to report through.
    static void SendScreenName(const std::string& currentScene);
    static void SendSkipEvent(int currentScene);
};

}  // namespace trailbus
