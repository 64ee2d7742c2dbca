#pragma once

#include "definitions/LevelDefinition.h"

namespace engine {
class GameObject;
}

namespace trailbus {

class CheckpointController;

// Wires the staged scenes of a built level to the objects they name, once every object exists:
// what a scripted pause or an intro shows and hides, what a cutscene looks at, the checkpoint a
// photo spot reports.
class StagedSceneLinks {
public:
    static void Link(engine::GameObject& group, const LevelDefinition& level,
                     const CheckpointController* chain);

private:
    static void LinkPause(engine::GameObject& node, engine::GameObject& group, const HazardDefinition& pause);
    static void LinkIntro(engine::GameObject& node, engine::GameObject& group, const HazardDefinition& intro);
};

}  // namespace trailbus
