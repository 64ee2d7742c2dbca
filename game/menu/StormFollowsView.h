#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// Keeps a rain level's storm with whichever camera shows the level: when the camera that carries
// the cloudy sky and the rain is hidden (a stop's or a bay's scene, the finish, a cutscene), they
// move under the camera in use, which then draws over the sky cameras' background.
class StormFollowsView : public engine::Component {
public:
    engine::Ref<engine::GameObject> SkyDomeCam;     // its camera draws the cloudy sky; the rain moves with it
    engine::Ref<engine::GameObject> CloudySkyDome;  // shown while the level has the storm's sky

    void LateUpdate() override;
};

}  // namespace trailbus
