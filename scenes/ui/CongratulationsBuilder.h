#pragma once

namespace engine {
class World;
}

namespace trailbus {

class UiFactory;

// The congratulations pop-up on a canvas of its own, over every screen of the scene: the coin
// pop-up with its count-up and confetti, and the unlock pop-up, both hidden.
class CongratulationsBuilder {
public:
    CongratulationsBuilder(engine::World& world, UiFactory& widgets) : world_(world), widgets_(widgets) {}

    void Build();

private:
    engine::World& world_;
    UiFactory& widgets_;
};

}  // namespace trailbus
