#include "engine/weather/ThunderstormEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSteps = 14;       // kinks of the main channel
constexpr int kForkSteps = 5;    // kinks of a fork
constexpr int kForksAtMost = 3;  // forks off the main channel
constexpr float kKink = 0.16f;   // sideways wander of a kink, as a share of a step's length
constexpr float kForkChance = 0.2f;
constexpr size_t kMostSegments = kSteps + kForksAtMost * kForkSteps;
constexpr float kPi = 3.14159265f;
constexpr float kGroundBelow = 12.0f;  // metres below the object where a bolt ends: a camera's height

}  // namespace

ThunderstormEffect::ThunderstormEffect(uint64_t seed) : random_(seed) {
    segments_.reserve(kMostSegments);
}

void ThunderstormEffect::Strike() {
    segments_.clear();
    age_ = 0.0f;
    ++strikes_;
    const glm::vec3 centre = transform().position();
    const glm::vec3 facing = transform().forward();
    const float heading = std::atan2(facing.x, facing.z);
    const float angle = heading + random_.Range(-arcDegrees, arcDegrees) * kPi / 180.0f;
    const float distance = random_.Range(minDistance, std::max(minDistance, maxDistance));
    const glm::vec3 ground = centre + glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * distance -
                             glm::vec3(0.0f, kGroundBelow, 0.0f);
    const glm::vec3 cloud =
        ground + glm::vec3(random_.Range(-0.2f, 0.2f) * cloudHeight, cloudHeight + kGroundBelow,
                           random_.Range(-0.2f, 0.2f) * cloudHeight);
    Channel(cloud, ground, width, 0);
}

// A kinked line from `from` down to `to` of kSteps pieces (a fork: kForkSteps), some of the main
// channel's kinks sending off a thinner fork that dies out on the way down.
void ThunderstormEffect::Channel(glm::vec3 from, glm::vec3 to, float channelWidth, int depth) {
    const int steps = depth == 0 ? kSteps : kForkSteps;
    const float stepLength = glm::length(to - from) / static_cast<float>(steps);
    glm::vec3 at = from;
    int forks = 0;
    for (int i = 1; i <= steps; ++i) {
        glm::vec3 next = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
        if (i < steps) {
            next += glm::vec3(random_.Range(-1.0f, 1.0f), random_.Range(-0.3f, 0.3f),
                              random_.Range(-1.0f, 1.0f)) *
                    (stepLength * kKink * 2.0f);
        }
        const float taper = 1.0f - 0.5f * static_cast<float>(i) / static_cast<float>(steps);
        segments_.push_back({at, next, channelWidth * taper});
        if (depth == 0 && forks < kForksAtMost && i < steps - 2 && random_.Value() < kForkChance) {
            ++forks;
            const glm::vec3 down = glm::normalize(to - from);
            const glm::vec3 aside(random_.Range(-1.0f, 1.0f), 0.0f, random_.Range(-1.0f, 1.0f));
            glm::vec3 end = next + (down * 0.7f + aside * 0.5f) * (stepLength * 4.0f);
            end.y = std::max(end.y, to.y + stepLength);  // a fork dies out above the ground
            Channel(next, end, channelWidth * 0.45f, depth + 1);
        }
        at = next;
    }
}

float ThunderstormEffect::brightness() const {
    if (segments_.empty() || !(boltSeconds > 0.0f)) return 0.0f;
    const float life = std::clamp(age_ / boltSeconds, 0.0f, 1.0f);
    // Two return strokes: bright at once, a dip, a second flare, then it dies away.
    const float flicker = life < 0.25f ? 1.0f : life < 0.4f ? 0.35f : life < 0.55f ? 0.9f : 0.6f;
    return flicker * (1.0f - life);
}

void ThunderstormEffect::Update() {
    if (segments_.empty()) return;
    age_ += world().time().deltaTime();
    if (age_ >= boltSeconds) segments_.clear();
}

}  // namespace engine
