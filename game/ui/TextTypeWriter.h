#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Text.h"

#include <string>

namespace trailbus {

// Types out the text its label holds, letter by letter with a tick, each time it is shown. Waits
// are in real seconds, so a text types out at the same pace in a paused game.
class TextTypeWriter : public engine::Component {
public:
    float startDelay = 1.0f;    // before the first letter
    float endDelay = 1.0f;      // after the last letter, before OnTypingEnd
    float typingSpeed = 0.05f;  // per letter
    engine::Ref<engine::Text> objectiveText;
    engine::AudioClipPtr ticksound;  // played once per letter by the audio source on this object
    engine::SceneEvent<> OnTypingEnd;
    engine::RoutineHandle routine;

    void OnEnable() override;
    void StopRoutineAndSound();

private:
    engine::Routine Type();

    std::string fullText_;  // what is being typed, kept so an interrupted typing starts over whole
    bool typing_ = false;
};

}  // namespace trailbus
