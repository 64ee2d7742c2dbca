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

    // The scene is loaded at the end of this frame; a name that is not in the build is reported in
    // the log and nothing is loaded (the overlay stays shown).
    void LoadScene(const std::string& name);
};

}  // namespace trailbus
