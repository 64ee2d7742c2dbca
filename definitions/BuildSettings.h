#pragma once

#include "definitions/CrossPromoSettings.h"
#include "definitions/WebLinks.h"

namespace trailbus {

// The settings of the build that content/build.json holds.
struct BuildSettings {
    WebLinks links;
    CrossPromoSettings crossPromotion;  // all empty when the build has none
};

}  // namespace trailbus
