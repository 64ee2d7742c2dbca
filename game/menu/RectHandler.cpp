/*
 * Brings the newest open level into view a small step at a time. OnEnable limits the stored
 * counter and clears `stop`; Update then finds the item, compares its world corners with the band
 * and nudges the scroll position. Once `stop` is set, Update returns at once until the next
 * enable.
 */
#include "game/menu/RectHandler.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "game/state/PrefsManager.h"

#include <algorithm>

namespace trailbus {

int RectHandler::Counter() const {
    // Every mode other than 0 uses the snow counter.
    return mode == 0 ? PrefsManager::GetLevelLocking() : PrefsManager::GetSnowLevelLocking();
}

void RectHandler::OnEnable() {
    // The limit is written back to the store: with 20 levels, a counter of 21 becomes 20, which
    // still has an item.
    if (Counter() > maxLevels) {
        if (mode == 0)
            PrefsManager::SetLevelLocking(maxLevels);
        else
            PrefsManager::SetSnowLevelLocking(maxLevels);
    }
    stop = false;
}

void RectHandler::Update() {
    if (stop) return;
    // The counter starts at 1 and children at 0, so 5 means child 4. A counter of 0 gives -1 and
    // fails the range test.
    const int index = Counter() - 1;
    engine::GameObject* items = parentTransform.Get();
    engine::RectTransform* item = items && index >= 0 && index < items->childCount()
                                      ? items->GetChild(index)->GetComponent<engine::RectTransform>()
                                      : nullptr;
    if (item) {
        trans = item;
    } else {
        world().log().Errorf("RectHandler on '{}': the list has no level item {} to scroll to",
                             gameObject().name, index + 1);
    }
    // When the item is missing, a `trans` set earlier still serves as the target.
    if (!trans) {
        stop = true;  // nothing to scroll to, and no reason to say so every frame
        return;
    }
    corners = trans->GetWorldCorners();
    // Searching for the extremes avoids relying on the order of the corners.
    const auto [leftmost, rightmost] = std::minmax_element(
        corners.begin(), corners.end(), [](const glm::vec3& a, const glm::vec3& b) { return a.x < b.x; });
    const float left = leftmost->x;
    const float right = rightmost->x;
    auto* scroll = gameObject().GetComponent<engine::ScrollRect>();
    // An item from x = 7 to 9 crosses the default edge of 8, so the position grows by 0.05.
    if (right > maximumX) {
        if (scroll)
            scroll->SetNormalizedPosition(scroll->normalizedPosition() + glm::vec2(kScrollStep, 0.0f));
    } else if (left < minimumX) {
        if (scroll)
            scroll->SetNormalizedPosition(scroll->normalizedPosition() - glm::vec2(kScrollStep, 0.0f));
    } else if (right < maximumX && left > minimumX) {
        stop = true;
    }
}

}  // namespace trailbus
