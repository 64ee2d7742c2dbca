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

// The HUD's plan of the bus at the bay it touches or is near, beside the stop gauge: the bay's
// lines and the bus's outline seen from above, the bus's nose up, each part of the outline red where
// it is over a line and green where it is within them; the whole bay turns green once the bus is
// in, which is when the gauge fills. A line of text below says which way to move. While it shows,
// neither the bus's guidance arrow nor the arrow floating over the bay is drawn: from the chase
// camera they would cover the bay and the countdown.
class ParkingGuide : public engine::Component {
public:
    engine::Ref<engine::GameObject> plan;  // shown while the bus is at or near a bay
    engine::Ref<engine::VectorImage> picture;
    engine::Ref<engine::Text> hint;

    // The guide of the level's HUD, if there is one.
    static ParkingGuide* OfHud();
    // Follow and Forget on the HUD's guide, when there is one and `bay` is set.
    static void BusAt(engine::BoxCollider* bay, engine::Collider& bus, bool touching = true);
    static void BusParked(const engine::BoxCollider* bay);

    // Shows `bus` against `bay` for this physics step: called each step by a bay the bus touches,
    // and by its approach (`touching` false) while the bus is near it. A bay the bus touches
    // takes the guide from one it is only near; otherwise the one shown keeps it.
    void Follow(engine::BoxCollider& bay, engine::Collider& bus, bool touching);
    // Lets `bay` go at once: the bus has parked in it.
    void Forget(const engine::BoxCollider& bay);

    // What the plan shows this frame; empty while it is hidden.
    const std::optional<BayFootprint>& shown() const { return shown_; }
    // Writes the hint's words into `words`, reusing its storage: "STOP HERE" once in, else the
    // moves one a line ("FORWARD", "STEER LEFT", ...).
    static void WriteWords(const BayFootprint& footprint, std::string& words);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool FollowedAtTheLastStep() const;
    void Draw(const BayFootprint& footprint);
    // Draws or hides the arrows that point at the bay shown.
    void DrawArrows(bool drawn);

    engine::Ref<engine::BoxCollider> bay_;
    engine::Ref<engine::Collider> bus_;
    bool touching_ = false;
    double followedAt_ = -1.0;  // scaled time of the physics step
    engine::Ref<engine::MeshRenderer> hiddenArrow_;
    engine::Ref<engine::MeshRenderer> hiddenMarker_;
    std::optional<BayFootprint> shown_;
};

}  // namespace trailbus
