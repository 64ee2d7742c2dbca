#pragma once

#include "engine/backends/desktop/scene/SceneFrame.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSettings.h"

#include <cstddef>
#include <set>
#include <string>

namespace engine {

class GameObject;
class Log;
class VehicleController;
class World;

// Reads what a frame draws out of the world: active cameras, visible renderers and particle
// bursts, the scene's look. Knows nothing of OpenGL, so it is tested without a window.
class SceneGather {
public:
    explicit SceneGather(Log& log) : log_(log) {}

    // Replaces the contents of `out`.
    void Collect(World& world, SceneFrame& out);

private:
    void Walk(const GameObject& object, const glm::mat4& parentWorld, SceneFrame& out);
    void WarnOnce(const GameObject& object, const char* problem);
    static VehicleShadow GroundUnder(const VehicleController& vehicle);
    static VehicleShadow GroundBeneath(const SceneFrame& frame, size_t firstMesh, glm::vec3 origin,
                                       glm::vec3 up);

    Log& log_;
    const RenderSettings defaultSettings_;  // the look of a scene without RenderSettings
    const DirectionalLight defaultLight_;
    std::set<std::string> warned_;
    bool haveSettings_ = false;
    bool haveLight_ = false;
    int vehiclesEntered_ = 0;  // how many vehicles the walk is inside
};

}  // namespace engine
