#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/render/Camera.h"

#include <string>

namespace trailbus {

// A cutscene: while its object is shown its camera takes over from the driving camera, the
// letterbox bars are up and traffic is hidden; it can fade the screen and raise DuringFade when the
// screen is dark. Hiding it gives the driving camera back.
class CutsceneManager : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;  // a camera below this object when left empty
    bool doDisable = true;            // hiding the cutscene gives the driving view back; passed to the fader
    bool isFade = false;
    bool isFadeDelay = true;  // fade `delay` scaled seconds after the first frame, else at once
    float delay = 2.0f;
    engine::SceneEvent<> DuringFade;
    std::string CutsceneObjective;  // shown in the HUD's message box for 3 s when not empty

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Shows the HUD's fader, whose dark moment raises DuringFade.
    void manageFade();
    void manageEvent();
    // Hides the cutscene and brings the sky and rain back under the driving camera.
    void ThisOff();
};

}  // namespace trailbus
