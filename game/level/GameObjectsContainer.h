#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <vector>

namespace trailbus {

class CheckpointController;
class TimeController;
class VehicleCameraController;
class VehicleProperties;

// The level scene's registry of shared objects. Created before every other level component, so
// Instance is set from the moment the scene builder adds it until it is destroyed.
class GameObjectsContainer : public engine::Component {
public:
    static GameObjectsContainer* Instance;
    // The level's checkpoint chain, set by the chain when it is created and cleared when it goes.
    static CheckpointController* checkCon;

    GameObjectsContainer();
    ~GameObjectsContainer() override;

    engine::Ref<engine::GameObject> playerObj;   // the active bus, set at level set-up
    engine::Ref<VehicleProperties> vehicleProp;  // the active bus's component, set at level set-up
    engine::Ref<VehicleCameraController> vehicleCameraCon;
    engine::Ref<TimeController> timeCon;
    engine::Ref<engine::GameObject> weatherCon;
    engine::Ref<engine::GameObject> lightningCon;
    engine::Ref<engine::GameObject> trafficSpawner;  // travels with the bus
    engine::Ref<engine::GameObject> trafficParent;   // hidden while a result panel is shown
    engine::Ref<engine::GameObject> MainCamera;      // the driving camera
    engine::Ref<engine::GameObject> SkyDomeCam;
    engine::Ref<engine::GameObject> UICamera;
    engine::Ref<engine::GameObject> Environment;  // shared scenery, activated at set-up
    engine::Ref<engine::GameObject> ConfettiParticles;
    engine::Ref<engine::GameObject> rainParticles;
    engine::Ref<engine::Camera> mainCamera;  // the camera component of MainCamera
    engine::Ref<engine::AudioSource> rainAudio;
    engine::Ref<engine::AudioSource> thunderSFX;
    std::vector<engine::Ref<engine::GameObject>> Civilian;  // civilian passenger templates
    engine::Ref<engine::GameObject> ConstructionWorker;     // construction-worker passenger template
    engine::Ref<engine::GameObject> coinEffectPrefab;
};

}  // namespace trailbus
