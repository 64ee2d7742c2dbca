#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace trailbus {

class RewardedAdPanel;
class UiFactory;
class UIManagerObject;

// Makes the HUD's panels, all hidden: objective, pause, level complete (with its bookkeeping and
// reward counter), level fail, continue, time-up, the loading overlay, and the congratulations
// pop-up. Each panel's buttons sit in a row that centres the shown ones
// inside the panel. Buttons call the HUD's operations, labelled with their names; advert buttons
// ask `adverts` for a rewarded advert of their reward type.
class HudPanels {
public:
    HudPanels(engine::World& world, UIManagerObject& ui, UiFactory& widgets, RewardedAdPanel& adverts)
        : world_(world), ui_(ui), widgets_(widgets), adverts_(adverts) {}

    void Build(engine::GameObject& canvas);

private:
    void BuildObjective(engine::GameObject& canvas);
    void BuildPause(engine::GameObject& canvas);
    void BuildComplete(engine::GameObject& canvas);
    void BuildFail(engine::GameObject& canvas);
    void BuildTimeUp(engine::GameObject& canvas);
    void BuildLoading(engine::GameObject& canvas);

    engine::World& world_;
    UIManagerObject& ui_;
    UiFactory& widgets_;
    RewardedAdPanel& adverts_;
};

}  // namespace trailbus
