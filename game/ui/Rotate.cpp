/*
 * Advances a stored yaw and writes all three angles back each frame, so rotation set elsewhere is
 * overwritten.
 */
#include "game/ui/Rotate.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace trailbus {

namespace {

constexpr float kDegreesPerSecond = 100.0f;

}  // namespace

void Rotate::Start() {
    angle = transform().eulerAngles();
}

void Rotate::Update() {
    // A 0.02 s frame adds 2 degrees; the sum is not wrapped at 360.
    angle.y += kDegreesPerSecond * world().time().deltaTime();
    transform().SetEulerAngles(angle);
}

}  // namespace trailbus
