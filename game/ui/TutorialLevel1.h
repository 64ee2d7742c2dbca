#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace trailbus {

// The second level's tutorial, run in career and parking play of level 2 until "TutorialShow" is
// set: shows its first child with all of its hints, hides what would stand in their way and puts
// `Camera` where the hints can be seen. Its button hides the hints.
class TutorialLevel1 : public engine::Component {
public:
    engine::Ref<engine::GameObject> Camera;
    engine::Ref<engine::GameObject> position;  // where the camera is put
    std::vector<engine::Ref<engine::GameObject>> ObjectDiable;

    void Start() override;
    void ButtonClicked();
};

}  // namespace trailbus
