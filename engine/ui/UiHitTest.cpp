/*
 * Finds what lies under a point by searching the draw list, so hits follow what is drawn. The list
 * is collected anew on each call.
 */
#include "engine/ui/UiHitTest.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine {

Graphic* UiHitTest::TopmostGraphic(World& world, glm::vec2 point) {
    std::vector<UiDrawItem> items;
    UiDrawList::Collect(world, items);
    // The list runs back to front, so the search starts at its end.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->graphic->raycastTarget && item->rect.Contains(point) && item->clip.Contains(point))
            return item->graphic;
    }
    return nullptr;
}

Button* UiHitTest::TopmostButton(World& world, glm::vec2 point) {
    Graphic* hit = TopmostGraphic(world, point);
    for (const GameObject* node = hit ? &hit->gameObject() : nullptr; node; node = node->parent()) {
        for (Button* button : node->GetComponents<Button>()) {
            // A disabled button is passed over and the climb goes on to its ancestors.
            if (button->IsActiveAndEnabled()) return button;
        }
    }
    return nullptr;
}

}  // namespace engine
