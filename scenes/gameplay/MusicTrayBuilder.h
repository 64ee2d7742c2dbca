#pragma once

namespace engine {
class GameObject;
}

namespace trailbus {

class BgMusicChangeController;
class UiFactory;

// The level's music tray on the left edge of the HUD: a handle that opens it, the track's name,
// previous and next, play and pause. Closed, only the handle shows.
class MusicTrayBuilder {
public:
    static BgMusicChangeController& Build(UiFactory& widgets, engine::GameObject& canvas);
};

}  // namespace trailbus
