/*
 * Start collects the bus's controller and lamp effects from the level container, and Update turns
 * the bus speed into text. The button handlers change the switch state first and then pass it to
 * the effects, so the lamps follow the dashboard. Indicator and hazard state exclude each other:
 * setting one clears the other.
 */
#include "game/vehicle/DashboardController.h"

#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/level/GameObjectsContainer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace trailbus {

namespace {

constexpr float kKilometresPerHourPerMetrePerSecond = 3.6f;
constexpr float kForwardFactor = 2.0f;
// Also bounds the float before the cast to int.
constexpr float kLargestFigure = 99999.0f;  // far beyond any bus; keeps a runaway value printable

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveSelf();
}

}  // namespace

// 10 m/s gives 36 km/h and shows 72; -10 m/s is not doubled and shows 36. Fractions are cut off,
// and a NaN or infinite speed shows 0.
int DashboardController::SpeedFigure(float metresPerSecond) {
    float speed = metresPerSecond * kKilometresPerHourPerMetrePerSecond;
    if (speed >= 0.0f) speed *= kForwardFactor;
    if (!std::isfinite(speed)) return 0;
    return static_cast<int>(std::min(std::abs(speed), kLargestFigure));
}

void DashboardController::Start() {
    if (GameObjectsContainer* level = GameObjectsContainer::Instance; level && level->playerObj) {
        vehicleController = level->playerObj->GetComponent<engine::VehicleController>();
        visualEffects = level->playerObj->GetComponent<engine::VehicleVisualEffects>();
    }
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    // These are static members, so the icons are handed over even when no bus was found.
    engine::VehicleVisualEffects::LeftBlinkerUI = LeftBlinker;
    engine::VehicleVisualEffects::RightBlinkerUI = RightBlinker;
    SetShown(Beam, false);
    SetShown(SeatBelt, false);
}

void DashboardController::Update() {
    ShowSpeed(vehicleController ? SpeedFigure(vehicleController->m_speed) : 0);
}

void DashboardController::ShowSpeed(int figure) {
    // Rewrites the text only when the figure changes. shownFigure_ starts at -1, which SpeedFigure
    // cannot return, so the first 0 is written too.
    if (!speedText || figure == shownFigure_) return;
    shownFigure_ = figure;
    char buffer[24];
    // The longest text, "99999 KM/H", takes 10 characters. No terminator is written, so the end
    // pointer marks the length.
    const auto end = fmt::format_to_n(buffer, std::size(buffer), "{} KM/H", figure).out;
    speedText->text.assign(buffer, end);
}

void DashboardController::OnDisable() {
    IsParking = false;
    blinkerDirection = 0;
    if (visualEffects) visualEffects->ManageBlinkers(0, false);
}

void DashboardController::SetDirection(int dir) {
    IsParking = false;
    // Pressing left twice gives -1, then 0.
    blinkerDirection = dir == blinkerDirection ? 0 : dir;
    if (visualEffects) visualEffects->ManageBlinkers(blinkerDirection, false);
}

void DashboardController::ToggleParking() {
    blinkerDirection = 0;
    IsParking = !IsParking;
    if (visualEffects) visualEffects->ManageBlinkers(0, IsParking);
}

void DashboardController::ToggleSeatBelt() {
    // The icon's active flag is itself the belt state; no separate field holds it.
    SetShown(SeatBelt, !Shown(SeatBelt));
    PlayOnce(seatClip);
}

void DashboardController::Honk() {
    if (honkClips.empty()) return;
    const int pick = world().random().Range(0, static_cast<int>(honkClips.size()));
    PlayOnce(honkClips[static_cast<size_t>(pick)]);
}

void DashboardController::ToggleBeam() {
    SetShown(Beam, !Shown(Beam));
    // Read after the toggle, so the lamps get the new state.
    if (visualEffects) visualEffects->ManageBean(Shown(Beam));
}

void DashboardController::ManageAllBlinkers() {
    if (visualEffects) visualEffects->ManageBlinkers(blinkerDirection, IsParking);
}

void DashboardController::PlayOnce(const engine::AudioClipPtr& clip) {
    if (!audioSource) return;
    // Stops the previous sound first, even when there is no clip to play.
    audioSource->Stop();
    if (clip) audioSource->PlayOneShot(clip);
}

}  // namespace trailbus
