/*
 * Converts lengths between the reference screen and screenSize by plain proportion, each axis on
 * its own, and switches lists of objects or their colliders. The M functions go from reference to
 * screen and the R functions go back, so each pair undoes the other.
 */
#include "services/ads/AppController_Brix.h"

#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"

namespace trailbus {

glm::vec2 AppController_Brix::screenSize = engine::Canvas::kReferenceSize;

namespace {
constexpr glm::vec2 kReference = engine::Canvas::kReferenceSize;
}

// With a screen 1920 wide, 320 becomes 320 / 1280 x 1920 = 480; at the default size the value
// comes back unchanged.
float AppController_Brix::getMWidth(float w) {
    return w / kReference.x * screenSize.x;
}

float AppController_Brix::getMHeight(float h) {
    return h / kReference.y * screenSize.y;
}

// Divides by the screen size, so screenSize.x must not be zero; the same holds for y in
// getRHeight.
float AppController_Brix::getRWidth(float w) {
    return w / screenSize.x * kReference.x;
}

float AppController_Brix::getRHeight(float h) {
    return h / screenSize.y * kReference.y;
}

// Despite the name, the flag decides the direction: true switches the objects on.
void AppController_Brix::ButtonsOff(const std::vector<engine::Ref<engine::GameObject>>& objects,
                                    bool trueOrFalse) {
    for (const engine::Ref<engine::GameObject>& object : objects) {
        if (object) object->SetActive(trueOrFalse);
    }
}

void AppController_Brix::CollidersOff(const std::vector<engine::Ref<engine::GameObject>>& objects,
                                      bool trueOrFalse) {
    for (const engine::Ref<engine::GameObject>& object : objects) {
        if (!object) continue;
        // An object without a collider is passed over, and the object itself stays active either
        // way.
        if (engine::Collider* collider = object->GetComponent<engine::Collider>())
            collider->SetEnabled(trueOrFalse);
    }
}

}  // namespace trailbus
