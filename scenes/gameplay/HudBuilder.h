#pragma once

#include "scenes/ui/UiFactory.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class LevelManger;
class RewardedAdPanel;
class TimeController;
class UIManagerObject;

// Makes the level HUD under the canvas that carries `ui`: the driving layer (the overlays of play and
// its controls layer: the driving controls and the HUD's buttons), the coin, point and clock displays, the
// banners, and (through HudPanels) every panel. Each object is named after the field that refers to it, and
// every field of the HUD, of the countdown's display and of the level manager's coin display is set.
class HudBuilder {
public:
    HudBuilder(engine::World& world, UIManagerObject& ui, LevelManger& levels, TimeController& timer);

    void Build();

private:
    void BuildDrivingControls(engine::GameObject& layer);
    void BuildControlButtons(engine::GameObject& controls);
    // The coin, point and clock displays on the canvas; the overlays of play (gauges, the message
    // box, the checkpoint banner) on the driving layer.
    void BuildDisplays(engine::GameObject& canvas, engine::GameObject& driving);
    void BuildOverlays(engine::GameObject& canvas);
    engine::GameObject& HiddenButton(const char* name, engine::GameObject& parent, const UiLayout& layout,
                                     const char* caption);
    // A hidden button that asks for a rewarded advert of `adType`.
    engine::GameObject& AdvertButton(const char* name, engine::GameObject& parent, const UiLayout& layout,
                                     const char* caption, int adType);
    // A button that holds the input axis `axis` at `value` while it is pressed.
    void HoldAxis(engine::GameObject& parent, const char* name, const UiLayout& layout, const char* caption,
                  const char* axis, float value);

    engine::World& world_;
    UIManagerObject& ui_;
    LevelManger& levels_;
    TimeController& timer_;
    UiFactory widgets_;
    RewardedAdPanel* adverts_ = nullptr;  // the scene's reward requests, made first
};

}  // namespace trailbus
