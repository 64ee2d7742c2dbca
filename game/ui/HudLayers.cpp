#include "game/ui/HudLayers.h"

namespace trailbus {

void HudLayers::Open(HudLayer layer, engine::GameObject* panel) {
    open_[Index(layer)] = true;
    if (panel) panels_[Index(layer)] = panel;
    Apply();
}

void HudLayers::Close(HudLayer layer) {
    open_[Index(layer)] = false;
    if (engine::GameObject* panel = panels_[Index(layer)].Get()) panel->SetActive(false);
    panels_[Index(layer)] = nullptr;
    Apply();
}

std::optional<HudLayer> HudLayers::Top() const {
    for (size_t i = kLayerCount; i-- > 0;) {
        if (open_[i]) return static_cast<HudLayer>(i);
    }
    return std::nullopt;
}

bool HudLayers::PlayerHasControls() const {
    const std::optional<HudLayer> top = Top();
    return !top || *top == HudLayer::Objective;
}

void HudLayers::Apply() {
    const std::optional<HudLayer> top = Top();
    for (size_t i = 0; i < kLayerCount; ++i) {
        // Only a change is applied, so a panel that stays up is never switched off and on again.
        engine::GameObject* panel = panels_[i].Get();
        const bool shown = open_[i] && top && Index(*top) == i;
        if (panel && panel->ActiveSelf() != shown) panel->SetActive(shown);
    }
    if (engine::GameObject* layer = drivingLayer.Get(); layer && layer->ActiveSelf() != PlayerHasControls())
        layer->SetActive(PlayerHasControls());
    const bool panelShown = top && panels_[Index(*top)];
    if (engine::GameObject* layer = besidePanelsLayer.Get(); layer && layer->ActiveSelf() == panelShown)
        layer->SetActive(!panelShown);
}

}  // namespace trailbus
