#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <vector>

namespace trailbus {

// Layout helpers between the 1280 x 720 reference screen and the screen, and switches for lists of
// objects.
class AppController_Brix {
public:
    // The screen the helpers scale to. The game's interface is laid out on the reference screen
    // and scaled by the renderer, so that is the default.
    static glm::vec2 screenSize;

    static float getMWidth(float w);   // w / 1280 x screen width
    static float getMHeight(float h);  // h / 720 x screen height
    static float getRWidth(float w);   // w / screen width x 1280
    static float getRHeight(float h);  // h / screen height x 720

    // Shows or hides every object of the list; missing ones are skipped.
    static void ButtonsOff(const std::vector<engine::Ref<engine::GameObject>>& objects, bool trueOrFalse);
    // Enables or disables the collider of every object of the list.
    static void CollidersOff(const std::vector<engine::Ref<engine::GameObject>>& objects, bool trueOrFalse);
};

}  // namespace trailbus
