#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace trailbus {

// Makes a fresh copy of a template (an object carrying an ObjectTemplate) as its own child when it
// starts.
class SpawnObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> objToSpawn;

    void Start() override;
};

}  // namespace trailbus
