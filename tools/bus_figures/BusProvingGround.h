#pragma once

#include "definitions/BusDefinition.h"
#include "engine/backends/headless/HeadlessLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class VehicleController;
}

namespace trailbus {

// One bus, built as the level builds it, on a headless test ground, driven through the input
// layer as the player drives it. Each frame is one physics step of 0.02 s.
class BusProvingGround {
public:
    static constexpr float kClimbGrade = 0.08f;  // rise per metre of the climb

    enum class Ground {
        Flat,   // a ground 400 m wide and 3 km long along +Z
        Climb,  // the bus stands at the foot of an 8 % climb 2 km long, facing up it
    };

    BusProvingGround(const BusDefinition& bus, Ground ground);
    ~BusProvingGround();
    BusProvingGround(const BusProvingGround&) = delete;
    BusProvingGround& operator=(const BusProvingGround&) = delete;

    // Holds an input axis ("Throttle", "Brake", "Horizontal", "Handbrake") at `value` until changed.
    void Hold(std::string_view axis, float value);
    void ReleaseAll();

    void Run(double seconds);
    // Runs until `done` holds after a step, or `limit` seconds; false when the limit came first.
    bool RunUntil(const std::function<bool()>& done, double limit);

    double seconds() const;  // since the ground was made
    float speed() const;     // m/s along the bus's forward axis, below 0 backwards
    float headingDegrees() const;
    glm::vec3 position() const;
    engine::VehicleController& vehicle() const { return *vehicle_; }

private:
    void Box(glm::vec3 top, glm::vec3 size, float pitchDegrees);

    engine::Log log_;
    std::unique_ptr<engine::PrefsStore> prefs_;
    engine::World world_;
    engine::HeadlessLoop loop_;
    engine::VehicleController* vehicle_ = nullptr;
};

}  // namespace trailbus
