#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace trailbus {

class SoundManager;

// Every scene carries a sound manager so that it also plays when started on its own; the first one
// of the run survives and the ones of later scenes remove themselves.
class SoundManagerFactory {
public:
    // The music source on the manager's object, the effect and tick sources on its children, and
    // every clip and level track made in code.
    static SoundManager& Build(engine::World& world);
    // The names of the level tracks, in the order of the manager's allBgSounds.
    static const std::vector<std::string>& TrackNames();
};

}  // namespace trailbus
