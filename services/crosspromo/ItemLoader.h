#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace trailbus {

// Apps set in the scene for the more-apps page to show until a downloaded list replaces them.
// MoreAppsHandler reads it when it starts and then removes it.
class ItemLoader : public engine::Component {
public:
    struct App {
        engine::Sprite AppIcon;
        std::string AppName;
        std::string AppId;  // store package id
    };

    std::vector<App> AndroidApps;
    std::vector<App> IosApps;  // the other platform's list; never shown here
};

}  // namespace trailbus
