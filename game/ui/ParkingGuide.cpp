#include "game/ui/ParkingGuide.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GameObjectsContainer.h"
#include "game/level/ParkingHint.h"
#include "game/ui/UIManagerObject.h"
#include "game/vehicle/VehicleProperties.h"

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace trailbus {

namespace {

constexpr glm::vec4 kOut{1.0f, 0.22f, 0.18f, 1.0f};
constexpr glm::vec4 kIn{0.3f, 0.95f, 0.4f, 1.0f};
constexpr glm::vec4 kLines{1.0f, 1.0f, 1.0f, 0.95f};
constexpr glm::vec4 kBayFloor{1.0f, 1.0f, 1.0f, 0.12f};
constexpr glm::vec4 kBayFloorIn{0.3f, 0.95f, 0.4f, 0.3f};
constexpr glm::vec4 kBusBody{0.85f, 0.88f, 0.92f, 0.35f};
constexpr glm::vec4 kNose{1.0f, 1.0f, 1.0f, 0.9f};
// Room around the bay in the plan, metres across and along, so a bus rolling in is seen whole.
constexpr glm::vec2 kRoomAround{1.5f, 2.5f};
constexpr glm::vec2 kBusRoom{0.5f, 0.5f};
constexpr float kLineWidth = 2.5f;
constexpr float kStopBarWidth = 6.0f;
constexpr float kOutlineWidth = 4.0f;

// The plan's shapes, back to front; made once when the guide starts, so that a frame that draws
// the plan only rewrites their points and colours.
enum Shape : size_t {
    kFloor,
    kBayLines,
    kStopBar,
    kBusFill,
    kFirstHalfEdge,
    kNoseWedge = kFirstHalfEdge + 8,
    kShapeCount
};
constexpr size_t kMostPoints = 4;
// Room for the longest hint, "FORWARD\nSTEER RIGHT", with some to spare.
constexpr size_t kHintRoom = 48;

engine::VectorShape Unset(float lineWidth, bool closed) {
    engine::VectorShape shape{{}, glm::vec4(1.0f), lineWidth, closed};
    shape.points.reserve(kMostPoints);
    return shape;
}

void Set(engine::VectorShape& shape, std::initializer_list<glm::vec2> points, glm::vec4 color) {
    shape.points.assign(points);
    shape.color = color;
}

// The arrow a stage floats over its bay: a child of the bay's object drawn as an arrow.
engine::MeshRenderer* MarkerOver(const engine::BoxCollider& bay) {
    for (engine::GameObject* child : bay.gameObject().children()) {
        auto* look = child->GetComponent<engine::MeshRenderer>();
        if (look && look->shape == engine::MeshShape::Arrow) return look;
    }
    return nullptr;
}

// Keeps `look` undrawn in place of the one `hidden` holds, which is drawn again; nothing hidden
// for none. A look already switched off by someone else is left to them.
void HideOnly(engine::MeshRenderer* look, engine::Ref<engine::MeshRenderer>& hidden) {
    if (hidden.Get() == look) return;
    if (hidden) hidden->SetEnabled(true);
    hidden = nullptr;
    if (look && look->enabled()) {
        look->SetEnabled(false);
        hidden = look;
    }
}

}  // namespace

ParkingGuide* ParkingGuide::OfHud() {
    UIManagerObject* ui = UIManagerObject::instance;
    return ui ? ui->parkingGuide.Get() : nullptr;
}

void ParkingGuide::BusAt(engine::BoxCollider* bay, engine::Collider& bus, bool touching) {
    if (ParkingGuide* guide = OfHud(); guide && bay) guide->Follow(*bay, bus, touching);
}

void ParkingGuide::BusParked(const engine::BoxCollider* bay) {
    if (ParkingGuide* guide = OfHud(); guide && bay) guide->Forget(*bay);
}

void ParkingGuide::Follow(engine::BoxCollider& bay, engine::Collider& bus, bool touching) {
    const bool anotherShown = bay_ && bay_.Get() != &bay && FollowedAtTheLastStep();
    if (anotherShown && (touching_ || !touching)) return;
    bay_ = bay;
    bus_ = bus;
    touching_ = touching;
    followedAt_ = world().time().fixedTime();
}

void ParkingGuide::Forget(const engine::BoxCollider& bay) {
    if (bay_.Get() != &bay) return;
    bay_ = nullptr;
    bus_ = nullptr;
    shown_.reset();
    if (plan) plan->SetActive(false);
    DrawArrows(true);
}

bool ParkingGuide::FollowedAtTheLastStep() const {
    // Half a step's margin for the rounding of the step times.
    return world().time().fixedTime() - followedAt_ < world().time().fixedDeltaTime() * 0.5;
}

void ParkingGuide::LateUpdate() {
    if (bay_ && bus_ && FollowedAtTheLastStep()) {
        shown_ = BayFootprint::Of(*bay_, *bus_);
        Draw(*shown_);
    } else {
        shown_.reset();
    }
    if (plan && plan->ActiveSelf() != shown_.has_value()) plan->SetActive(shown_.has_value());
    DrawArrows(!shown_);
}

void ParkingGuide::Start() {
    if (hint) hint->text.reserve(kHintRoom);
    if (!picture) return;
    std::vector<engine::VectorShape>& shapes = picture->shapes;
    shapes.clear();
    shapes.reserve(kShapeCount);
    shapes.push_back(Unset(0.0f, true));
    shapes.push_back(Unset(kLineWidth, true));
    shapes.push_back(Unset(kStopBarWidth, false));
    shapes.push_back(Unset(0.0f, true));
    for (size_t i = kFirstHalfEdge; i < kNoseWedge; ++i) shapes.push_back(Unset(kOutlineWidth, false));
    shapes.push_back(Unset(0.0f, true));
}

void ParkingGuide::OnDestroy() {
    DrawArrows(true);
}

void ParkingGuide::WriteWords(const BayFootprint& footprint, std::string& words) {
    words.clear();
    if (footprint.Inside()) {
        words = "STOP HERE";
        return;
    }
    const ParkingHint hint = ParkingHint::For(footprint);
    const auto add = [&words](const char* move) {
        if (!words.empty()) words += '\n';
        words += move;
    };
    if (hint.along == ParkingHint::Along::Forward) add("FORWARD");
    if (hint.along == ParkingHint::Along::Back) add("BACK");
    if (hint.side == ParkingHint::Side::Left) add("STEER LEFT");
    if (hint.side == ParkingHint::Side::Right) add("STEER RIGHT");
}

void ParkingGuide::Draw(const BayFootprint& footprint) {
    if (hint) {
        WriteWords(footprint, hint->text);
        hint->color = footprint.Inside() ? kIn : glm::vec4(1.0f);
    }
    if (!picture || picture->shapes.size() != kShapeCount) return;
    // The plan turns with the bus so that its nose points up, whichever way it came into the bay.
    const float facing = footprint.busForward.y >= 0.0f ? 1.0f : -1.0f;
    // The view takes in the bay with some room round it and the whole bus, wherever it is.
    glm::vec2 low = -footprint.halfBay - kRoomAround;
    glm::vec2 high = footprint.halfBay + kRoomAround;
    for (const glm::vec2& corner : footprint.corners) {
        low = glm::min(low, corner - kBusRoom);
        high = glm::max(high, corner + kBusRoom);
    }
    const glm::vec2 middle = (low + high) * 0.5f;
    const auto* layout = picture->gameObject().GetComponent<engine::RectTransform>();
    const glm::vec2 size = layout ? layout->sizeDelta : glm::vec2(1.0f);
    // Metres to the picture's pixels, the same scale across and along.
    const glm::vec2 span = high - low;
    const float metresToPixels = std::min(size.x / span.x, size.y / span.y);
    const auto at = [&](glm::vec2 plan) {
        const glm::vec2 offset = facing * (plan - middle) * metresToPixels;
        return glm::vec2(0.5f + offset.x / size.x, 0.5f - offset.y / size.y);
    };

    const bool inside = footprint.Inside();
    const glm::vec2 half = footprint.halfBay;
    const std::array<glm::vec2, 4> bay{
        {at({-half.x, half.y}), at({half.x, half.y}), at({half.x, -half.y}), at({-half.x, -half.y})}};
    std::vector<engine::VectorShape>& shapes = picture->shapes;
    Set(shapes[kFloor], {bay[0], bay[1], bay[2], bay[3]}, inside ? kBayFloorIn : kBayFloor);
    const glm::vec4 lines = inside ? kIn : kLines;
    Set(shapes[kBayLines], {bay[0], bay[1], bay[2], bay[3]}, lines);
    // The stop bar across the bay's front end.
    Set(shapes[kStopBar], {bay[0], bay[1]}, lines);

    const std::array<glm::vec2, 4>& corners = footprint.corners;
    Set(shapes[kBusFill], {at(corners[0]), at(corners[1]), at(corners[2]), at(corners[3])}, kBusBody);
    // Each edge in two halves, each coloured by the corner it runs to: a corner over a line shows red.
    for (size_t i = 0; i < corners.size(); ++i) {
        const size_t next = (i + 1) % corners.size();
        const glm::vec2 middle = (corners[i] + corners[next]) * 0.5f;
        const auto colorOf = [&](size_t corner) {
            return footprint.CornerOut(static_cast<BusCorner>(corner)) ? kOut : kIn;
        };
        Set(shapes[kFirstHalfEdge + 2 * i], {at(corners[i]), at(middle)}, colorOf(i));
        Set(shapes[kFirstHalfEdge + 2 * i + 1], {at(middle), at(corners[next])}, colorOf(next));
    }
    // The nose: a wedge pointing forward inside the front of the outline.
    const glm::vec2 frontLeft = corners[static_cast<size_t>(BusCorner::FrontLeft)];
    const glm::vec2 frontRight = corners[static_cast<size_t>(BusCorner::FrontRight)];
    const glm::vec2 forward = footprint.busForward;
    Set(shapes[kNoseWedge],
        {at((frontLeft + frontRight) * 0.5f - forward * 0.4f),
         at(glm::mix(frontLeft, frontRight, 0.75f) - forward * 2.0f),
         at(glm::mix(frontLeft, frontRight, 0.25f) - forward * 2.0f)},
        kNose);
}

void ParkingGuide::DrawArrows(bool drawn) {
    engine::MeshRenderer* arrow = nullptr;
    engine::MeshRenderer* marker = nullptr;
    if (!drawn) {
        GameObjectsContainer* container = GameObjectsContainer::Instance;
        VehicleProperties* bus = container ? container->vehicleProp.Get() : nullptr;
        arrow = bus && bus->Arrow ? bus->Arrow->GetComponent<engine::MeshRenderer>() : nullptr;
        if (bay_) marker = MarkerOver(*bay_);
    }
    HideOnly(arrow, hiddenArrow_);
    HideOnly(marker, hiddenMarker_);
}

}  // namespace trailbus
