/*
 * Watches the device's list of toasts for growth, keeps a copy of the newest message and draws it
 * as a pill whose opacity follows its age. Successive calls must pass `now` from the same clock,
 * since the age is the difference from an earlier call.
 */
#include "engine/backends/desktop/ui/ToastBanner.h"

#include "engine/backends/desktop/ui/UiTextPainter.h"
#include "engine/platform/Device.h"

#include <algorithm>

namespace engine {

void ToastBanner::Paint(ImDrawList& list, const Device& device, double now, const UiScreenMap& map,
                        const UiTextPainter& text) {
    // When several toasts arrive between two calls, only the last is shown.
    if (device.toasts().size() > seen_) {
        seen_ = device.toasts().size();
        message_ = device.toasts().back();
        shownAt_ = now;
    }
    const double age = now - shownAt_;
    if (message_.empty() || age > kShowSeconds) return;
    // Fades in over 0.2 seconds and out over the last 0.5; ages 0.1 and 2.75 both give half
    // opacity.
    const float fade =
        static_cast<float>(std::clamp(std::min(age / 0.2, (kShowSeconds - age) / 0.5), 0.0, 1.0));
    const glm::vec2 size = map.ToWindow({760.0f, 64.0f});
    const glm::vec2 center = map.ToWindow({640.0f, 620.0f});
    const glm::vec2 min = center - size * 0.5f;
    list.AddRectFilled(ImVec2(min.x, min.y), ImVec2(min.x + size.x, min.y + size.y),
                       IM_COL32(12, 14, 18, static_cast<int>(210 * fade)), size.y * 0.5f);
    text.Draw(list, message_, TextAlignment::MiddleCenter, 26.0f * map.textScale(),
              IM_COL32(255, 255, 255, static_cast<int>(255 * fade)), Rect{min, size});
}

}  // namespace engine
