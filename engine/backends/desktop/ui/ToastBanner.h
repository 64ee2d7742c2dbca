#pragma once

#include "engine/backends/desktop/ui/UiScreenMap.h"

#include <imgui.h>

#include <cstddef>
#include <string>

namespace engine {

class Device;
class UiTextPainter;

// The device's latest toast message, shown at the bottom of the screen for a few seconds and then
// faded out.
class ToastBanner {
public:
    static constexpr double kShowSeconds = 3.0;

    // `now` is real seconds.
    void Paint(ImDrawList& list, const Device& device, double now, const UiScreenMap& map,
               const UiTextPainter& text);

private:
    size_t seen_ = 0;
    std::string message_;
    double shownAt_ = -1e9;
};

}  // namespace engine
