#pragma once

#include "definitions/BuildSettings.h"
#include "definitions/ContentResult.h"

#include <string_view>

namespace trailbus {

// Reads content/build.json.
class BuildSettingsReader {
public:
    // `file` is the name the messages give the file.
    static ContentResult<BuildSettings> Parse(std::string_view text, std::string_view file);
};

}  // namespace trailbus
