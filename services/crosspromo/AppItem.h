#pragma once

#include <string>

namespace trailbus {

// One promoted app of a descriptor.
struct AppItem {
    std::string AppTitle;  // display name
    std::string IconUrl;   // address of its icon picture
    std::string Id;        // store package id: letters, digits, '_' and '.' only
};

}  // namespace trailbus
