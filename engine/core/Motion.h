#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// `current` moved towards `target` by at most `maxDistance`, never past it.
inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance < 1e-9f) return target;
    return current + delta / distance * maxDistance;
}

// The rotation whose forward (+Z) points along `direction` with its up as near `up` as it can be;
// the identity for a direction of no length.
inline glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = glm::vec3(0, 1, 0)) {
    if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 forward = glm::normalize(direction);
    const glm::vec3 aside =
        std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
    return glm::quatLookAtLH(forward, aside);
}

// Degrees between two rotations.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

// `current` turned towards `target` by at most `maxDegrees`, exactly onto it when it is that near.
inline glm::quat RotateTowards(const glm::quat& current, const glm::quat& target, float maxDegrees) {
    const float angle = AngleBetween(current, target);
    if (angle <= maxDegrees || angle < 1e-4f) return target;
    return glm::slerp(current, target, maxDegrees / angle);
}

// A blend fraction: `rate` per second over `seconds`, held to 0..1.
inline float BlendFraction(float rate, float seconds) {
    return std::clamp(rate * seconds, 0.0f, 1.0f);
}

}  // namespace engine
