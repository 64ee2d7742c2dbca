#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/crosspromo/ItemContainer.h"

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace trailbus {

// The more-apps page's list: one card per app (its icon, which opens the app's store page, and its
// name below), in rows of `columns` from the top left of `content`, which grows to fit them.
class MoreAppsScrollController : public engine::Component {
public:
    engine::Ref<engine::RectTransform> content;  // the scroll view's content
    glm::vec2 itemSize{150.0f, 190.0f};          // reference pixels, the name included
    glm::vec2 spacing{30.0f, 24.0f};
    int columns = 5;
    int itemCount = 0;

    // Removes every item; they are gone at the end of the frame.
    void ClearList();
    void AddItem(const ItemContainer& item);

private:
    void FitContent();
};

}  // namespace trailbus
