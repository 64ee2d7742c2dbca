#pragma once

#include <string>

namespace trailbus {

// Sends the level start, complete and fail rows to every analytics service, for the mode and level
// in the progress store ("Mode", "LEVEL"). Services that are absent are skipped.
class LevelAnalytics {
public:
    static void SendStart();
    static void SendComplete();
    // `reasonOfFail` is the text the reward hub reports with the failure.
    static void SendFail(const std::string& reasonOfFail);
};

}  // namespace trailbus
