#pragma once

#include "definitions/AdSettings.h"
#include "definitions/ContentResult.h"

#include <string_view>

namespace trailbus {

class JsonFields;

// Reads content/ads.json. Every id must have its network's form, so a mistyped id is caught on load
// rather than by a network that never fills.
class AdSettingsReader {
public:
    // `file` is the name the messages give the file.
    static ContentResult<AdSettings> Parse(std::string_view text, std::string_view file);

private:
    static void ReadMax(JsonFields& fields, AdSettings& settings);
    static void ReadAdmob(JsonFields& fields, AdSettings& settings);
    static void ReadRemoteConfig(JsonFields& fields, AdSettings& settings);
    static void ReadSimulation(JsonFields& fields, AdSettings& settings);
};

}  // namespace trailbus
