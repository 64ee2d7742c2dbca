#pragma once

#include <string>

// Where Adjust says this install came from.
struct AdjustAttribution {
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
};
