#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace trailbus {

class VehicleCameraController;

// The second level's tutorial, run in career and parking play of level 2 until "TutorialShow" is
// set: shows its first child with all of its hints, hides what would stand in their way and holds
// `Camera` where the hints can be seen, its follow stopped. Its button hides the hints and gives
// the camera back to its follow; so does driving off while the hints still show. The hints wait until the
// level's objective has been read: they point at the driving controls, which come up only then. The
// countdown waits while they are read, until they are dismissed or the bus is driven.
class TutorialLevel1 : public engine::Component {
public:
    engine::Ref<engine::GameObject> Camera;
    engine::Ref<engine::GameObject> position;  // where the camera is held
    std::vector<engine::Ref<engine::GameObject>> ObjectDiable;

    void Start() override;
    void Update() override;
    void ButtonClicked();

private:
    void ShowHints();
    void ReleaseCamera();
    void HoldClock(bool hold);

    bool waitingForObjective_ = false;
    bool clockHeld_ = false;
    engine::Ref<VehicleCameraController> heldFollow_;
};

}  // namespace trailbus
