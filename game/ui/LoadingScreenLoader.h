#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace trailbus {

// The loading screen: shows its overlay and switches to a scene by name.
class LoadingScreenLoader : public engine::Component {
public:
    engine::Ref<engine::GameObject> loadingOverlay;

    // Shows the overlay at once and loads the scene at the end of the next frame, so the overlay is
    // drawn once and stays on screen while the scene builds. A name that is not in the build is
    // reported in the log and nothing is loaded (the overlay stays shown).
    void LoadScene(const std::string& name);
};

}  // namespace trailbus
