#pragma once

#include "definitions/ContentError.h"
#include "definitions/GameContent.h"

#include <optional>
#include <string>
#include <vector>

namespace trailbus {

// What must hold between the content files: each bus stop has a passenger template and, on every
// bus that has walking paths, a path for each of its passengers.
class ContentFit {
public:
    // The first fault of the levels in `levels`, read from `file`; none when they fit.
    static std::optional<ContentError> CheckStops(const std::vector<LevelDefinition>& levels,
                                                  const std::string& file, const GameContent& content);
};

}  // namespace trailbus
