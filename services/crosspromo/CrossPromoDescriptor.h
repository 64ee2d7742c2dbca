#pragma once

#include "services/crosspromo/AppItem.h"

#include <vector>

namespace trailbus {

// The list of promoted apps from the maker's server. A cached list is replaced only by a strictly
// higher Version.
struct CrossPromoDescriptor {
    int AppsCount = 0;  // the number of Items
    int Version = 0;
    std::vector<AppItem> Items;
};

// The list page's name for the same record.
using MoreAppsDescriptor = CrossPromoDescriptor;

}  // namespace trailbus
