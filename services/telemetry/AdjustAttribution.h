#pragma once

#include <string>

namespace trailbus {

// Where Adjust says this install came from.
struct AdjustAttribution {
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
};

}  // namespace trailbus
