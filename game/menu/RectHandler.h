#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec3.hpp>

#include <array>

namespace trailbus {

// On a scrolling level list: each time the list shows, its mode's unlock counter is held to the
// list's length, and the list scrolls 0.05 a frame until the newest open level lies strictly inside
// the band from minimumX to maximumX (world units of the canvas plane).
class RectHandler : public engine::Component {
public:
    static constexpr float kScrollStep = 0.05f;

    bool stop = false;
    int mode = 0;  // 0 career, 1 parking
    int maxLevels = 0;
    engine::Ref<engine::GameObject> parentTransform;  // the list's level items
    engine::Ref<engine::RectTransform> trans;         // the item scrolled to
    float minimumX = -8.0f;
    float maximumX = 8.0f;
    std::array<glm::vec3, 4> corners{};

    void OnEnable() override;
    void Update() override;

private:
    int Counter() const;
};

}  // namespace trailbus
