#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Random.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <vector>

namespace engine {

// Lightning bolts struck on request: a jagged channel from the cloud base down to the ground at a
// random spot ahead of the object, with a few forks, that flickers and fades within a moment. State
// only; the desktop backend draws the bolt for the cameras that see the object's layer. Room for
// the largest bolt is made when the component is created, so a strike allocates nothing.
class ThunderstormEffect : public Component {
public:
    // One straight piece of the bolt, in world space.
    struct Segment {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        float width = 1.0f;  // metres
    };

    explicit ThunderstormEffect(uint64_t seed = 17);

    float minDistance = 90.0f;  // metres from the object, along the ground, where a bolt lands...
    float maxDistance = 260.0f;
    float arcDegrees = 50.0f;    // ...within this angle either side of where the object faces
    float cloudHeight = 160.0f;  // metres above the object where a bolt leaves the clouds
    float boltSeconds = 0.45f;   // scaled seconds a bolt is seen
    float width = 2.2f;          // metres across the main channel
    glm::vec4 color{0.86f, 0.9f, 1.0f, 1.0f};

    // A new bolt now, replacing one still seen.
    void Strike();
    int strikeCount() const { return strikes_; }
    // The bolt being seen, empty when none is; valid until the next Strike or Update.
    const std::vector<Segment>& segments() const { return segments_; }
    // 0..1: how bright the bolt is now; it flickers as it fades.
    float brightness() const;

    void Update() override;

private:
    void Channel(glm::vec3 from, glm::vec3 to, float channelWidth, int depth);

    Random random_;
    std::vector<Segment> segments_;
    float age_ = 0.0f;
    int strikes_ = 0;
};

}  // namespace engine
