/*
 * Holds the open flags, panels and staged-scene bits, and derives what is visible from them in one
 * place, Apply. Open, Close and SetStagedScene change that state and then call Apply. With Pause
 * opened over Objective, for example, only the pause panel shows and the driving layer hides;
 * closing Pause brings both back.
 */
#include "game/ui/HudLayers.h"

namespace trailbus {

void HudLayers::Open(HudLayer layer, engine::GameObject* panel) {
    open_[Index(layer)] = true;
    // A null panel keeps the one registered earlier.
    if (panel) panels_[Index(layer)] = panel;
    Apply();
}

void HudLayers::Close(HudLayer layer) {
    open_[Index(layer)] = false;
    // The panel is hidden here because its reference is dropped next, after which Apply can no
    // longer reach it.
    if (engine::GameObject* panel = panels_[Index(layer)].Get()) panel->SetActive(false);
    panels_[Index(layer)] = nullptr;
    Apply();
}

std::optional<HudLayer> HudLayers::Top() const {
    // The test reads i before decrementing it, so the body sees 4 down to 0 and the highest open
    // layer wins.
    for (size_t i = kLayerCount; i-- > 0;) {
        if (open_[i]) return static_cast<HudLayer>(i);
    }
    return std::nullopt;
}

bool HudLayers::PlayerHasControls() const {
    const std::optional<HudLayer> top = Top();
    return !top || *top == HudLayer::Objective;
}

void HudLayers::SetStagedScene(StagedScene scene, bool playing) {
    if (staged_.test(static_cast<size_t>(scene)) == playing) return;
    staged_.set(static_cast<size_t>(scene), playing);
    Apply();
}

void HudLayers::Apply() {
    const std::optional<HudLayer> top = Top();
    for (size_t i = 0; i < kLayerCount; ++i) {
        // Only a change is applied, so a panel that stays up is never switched off and on again.
        engine::GameObject* panel = panels_[i].Get();
        const bool shown = open_[i] && top && Index(*top) == i;
        if (panel && panel->ActiveSelf() != shown) panel->SetActive(shown);
    }
    const auto showWhen = [](const engine::Ref<engine::GameObject>& layer, bool shown) {
        if (engine::GameObject* object = layer.Get(); object && object->ActiveSelf() != shown)
            object->SetActive(shown);
    };
    showWhen(drivingLayer, PlayerHasControls());
    showWhen(controlsLayer, ControlsShown());
    showWhen(besidePanelsLayer, !(top && panels_[Index(*top)]));
}

}  // namespace trailbus
