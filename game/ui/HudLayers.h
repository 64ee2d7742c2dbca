#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace trailbus {

// The level HUD's modal layers, lowest first.
enum class HudLayer : uint8_t {
    Objective,  // the level's objective statement (from the level's start) or a pausing dialog
    Pause,      // the pause menu
    TimeUp,     // the time-up banner, then its dialog
    Result,     // a won or lost level: its banner, then its panel
    Continue,   // the continue offer over the fail panel
};

// What can play a staged scene. While any of them plays, the driving controls are neither drawn nor
// pressed; each is switched on and off by what plays it.
enum class StagedScene : uint8_t {
    Cutscene,       // a cutscene camera has the view, under the letterbox
    Intro,          // the level's opening shot
    Fade,           // the HUD's fader darkens the screen and clears it again
    StageScene,     // a stage plays its scene with the controls off (a stop, a bay, the photograph)
    ScriptedPause,  // a scripted pause holds the bus while its scene events play
};

// The one rule of which HUD layer takes input: the highest open one. Its panel is shown; the panels
// of the open layers below it are hidden until it closes. The driving layer (the driving controls,
// the HUD's buttons and the overlays of play) is shown only while nothing above the objective is
// open, so no control is pressed or drawn over a panel. The controls layer (inside the driving
// layer: the driving controls and the HUD's buttons) is hidden also while a staged scene plays, and
// the layer beside the panels (inside the controls layer) while the objective shows its panel,
// which would cover it.
class HudLayers {
public:
    engine::Ref<engine::GameObject> drivingLayer;
    engine::Ref<engine::GameObject> controlsLayer;
    engine::Ref<engine::GameObject> besidePanelsLayer;

    // Opens `layer`, or gives an open one its panel; an empty `panel` is a layer without one yet
    // (the opening before the objective is typed, a result's banner).
    void Open(HudLayer layer, engine::GameObject* panel = nullptr);
    // Closes `layer` and hides its panel; the layer below it, if any, takes over.
    void Close(HudLayer layer);

    bool IsOpen(HudLayer layer) const { return open_[Index(layer)]; }
    // The layer that takes input; none while the player drives.
    std::optional<HudLayer> Top() const;
    // True while the player drives or reads the objective: the pause menu may open and the driving
    // layer is shown.
    bool PlayerHasControls() const;

    void SetStagedScene(StagedScene scene, bool playing);
    bool StagedScenePlays() const { return staged_.any(); }
    // True while the controls layer is shown: the player drives, nothing staged plays.
    bool ControlsShown() const { return PlayerHasControls() && !StagedScenePlays(); }

private:
    static constexpr size_t kLayerCount = static_cast<size_t>(HudLayer::Continue) + 1;
    static constexpr size_t kStagedSceneCount = static_cast<size_t>(StagedScene::ScriptedPause) + 1;
    static constexpr size_t Index(HudLayer layer) { return static_cast<size_t>(layer); }

    void Apply();

    std::array<bool, kLayerCount> open_{};
    std::array<engine::Ref<engine::GameObject>, kLayerCount> panels_;
    std::bitset<kStagedSceneCount> staged_;
};

}  // namespace trailbus
