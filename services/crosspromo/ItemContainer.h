#pragma once

#include "engine/ui/Sprite.h"

#include <functional>
#include <string>

namespace trailbus {

// What one promoted app needs on screen.
struct ItemContainer {
    engine::Sprite sprite;
    std::function<void()> btnAction;  // what a click on the app does: opens its store page
    std::string appName;              // shown by the list page only
};

}  // namespace trailbus
