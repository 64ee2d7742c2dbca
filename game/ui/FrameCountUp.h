#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <string>

namespace trailbus {

// The per-frame coin count-up of the congratulations pop-up and of CoinCounter: from 0 to `target`
// by a thirtieth of it per frame (at least 1), with one tick per step. `current` and `builder`
// belong to the component that runs the routine and must outlive it.
class FrameCountUp {
public:
    static engine::Routine Run(float& current, float target, engine::Ref<engine::Text> text,
                               engine::Ref<engine::AudioSource> source, engine::AudioClipPtr tick,
                               std::string& builder);
};

}  // namespace trailbus
