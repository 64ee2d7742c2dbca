#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorImage.h"
#include "game/level/BayFootprint.h"

#include <optional>
#include <string>

namespace engine {
class BoxCollider;
class Collider;
class MeshRenderer;
}  // namespace engine

namespace trailbus {

// The HUD's plan of the bus in the bay it touches, beside the stop gauge: the bay's lines and the
// bus's outline seen from above, the bus's nose up, each part of the outline red where it is over
// a line and green where it is within them; the whole bay turns green once the bus is in, which is
// when the gauge fills. A line of text below says which way to move. While it shows, the bus's
// guidance arrow is not drawn: it would point down into the bay and cover it.
class ParkingGuide : public engine::Component {
public:
    engine::Ref<engine::GameObject> plan;  // shown while the bus touches a bay
    engine::Ref<engine::VectorImage> picture;
    engine::Ref<engine::Text> hint;

    // The guide of the level's HUD, if there is one.
    static ParkingGuide* OfHud();
    // Follow and Forget on the HUD's guide, when there is one and `bay` is set.
    static void BusAt(engine::BoxCollider* bay, engine::Collider& bus);
    static void BusGone(const engine::BoxCollider* bay);

    // Follows `bus` in `bay`; called by the bay each physics step the bus touches it. The first bay
    // followed keeps the guide until it lets it go.
    void Follow(engine::BoxCollider& bay, engine::Collider& bus);
    // Lets `bay` go: the bus has left it or parked in it.
    void Forget(const engine::BoxCollider& bay);

    // What the plan shows this frame; empty while it is hidden.
    const std::optional<BayFootprint>& shown() const { return shown_; }
    // The hint's words: "STOP HERE" once in, else the moves one a line ("FORWARD", "STEER LEFT", ...).
    static std::string Words(const BayFootprint& footprint);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Draw(const BayFootprint& footprint);
    void DrawArrow(bool drawn);

    engine::Ref<engine::BoxCollider> bay_;
    engine::Ref<engine::Collider> bus_;
    engine::Ref<engine::MeshRenderer> hiddenArrow_;
    std::optional<BayFootprint> shown_;
};

}  // namespace trailbus
