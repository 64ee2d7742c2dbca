#pragma once

#include "definitions/WebLinks.h"

namespace trailbus {

// The settings of the build that content/build.json holds.
struct BuildSettings {
    WebLinks links;
};

}  // namespace trailbus
