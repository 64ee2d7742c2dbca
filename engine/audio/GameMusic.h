#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's music: short loops of eight bars made in code, each built once on first use and
// shared after that. Every loop repeats without a seam.
class GameMusic {
public:
    static AudioClipPtr Menu();     // bright and easy, for the menus
    static AudioClipPtr Driving();  // driving along, for the levels
    static AudioClipPtr Calm();     // no drums, for quiet screens and rain
    static AudioClipPtr Evening();  // slow and warm, for the end of the day
};

}  // namespace engine
