/*
 * Turns the world into a SceneFrame. Collect empties the frame, fills in the default look, then
 * walks the objects depth first from each root. Walk carries the parent's matrix down, appends
 * what an object's components draw, and visits the children before it closes a vehicle, so the
 * meshes of a vehicle and its descendants lie side by side in one run. The first light and the
 * first settings met replace the defaults, tracked by flags that last for one Collect. Cameras are
 * sorted after the walk, and a listener is then chosen if the walk found none.
 */
#include "engine/backends/desktop/scene/SceneGather.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/DeformableSurface.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/weather/ThunderstormEffect.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// The sun a scene without a DirectionalLight gets: high, from the front left.
constexpr glm::vec3 kDefaultSunEuler{50.0f, -30.0f, 0.0f};

// Keeps the fog values usable: the density is at least 0, and the end lies at least 0.01 past the
// start, so the stretch between them is not zero or negative. A start of 50 with an end of 20
// gives an end of 50.01.
void ApplySettings(const RenderSettings& settings, SceneLook& look) {
    look.fog = settings.fog;
    look.fogMode = settings.fogMode;
    look.fogColor = glm::vec3(settings.fogColor);
    look.fogDensity = std::max(0.0f, settings.fogDensity);
    look.fogStart = settings.fogStartDistance;
    look.fogEnd = std::max(settings.fogEndDistance, settings.fogStartDistance + 0.01f);
    look.skyColor = glm::vec3(settings.skyColor);
    look.horizonColor = glm::vec3(settings.horizonColor);
    look.ambientSky = glm::vec3(settings.ambientSkyColor);
    look.ambientGround = glm::vec3(settings.ambientGroundColor);
}

// A column of the matrix is where one unit along that axis ends up, so its length is the scale
// whatever the rotation. A box sized 4 by 1 by 10 under unscaled parents gives (4, 1, 10).
glm::vec3 ColumnLengths(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

}  // namespace

void SceneGather::Collect(World& world, SceneFrame& out) {
    out.cameras.clear();
    out.meshes.clear();
    out.bursts.clear();
    out.bolts.clear();
    out.vehicles.clear();
    out.hasListener = false;
    out.qualityLevel = world.device().qualityLevel;
    // The defaults go in first and the walk overwrites them; otherwise a light or settings object
    // that has since gone would leave its look in a reused `out`.
    ApplySettings(defaultSettings_, out.look);
    out.look.lightDirection = Transform::FromEuler(kDefaultSunEuler) * glm::vec3(0.0f, 0.0f, 1.0f);
    out.look.lightColor = defaultLight_.color * defaultLight_.intensity;
    haveSettings_ = false;
    haveLight_ = false;

    for (const GameObject* root : world.RootObjects()) Walk(*root, glm::mat4(1.0f), out);

    // Stable, so that cameras of equal depth keep the order in which the walk met them, frame
    // after frame.
    std::stable_sort(out.cameras.begin(), out.cameras.end(), [](const CameraView& a, const CameraView& b) {
        return a.camera->depth < b.camera->depth;
    });
    // Nothing active was tagged MainCamera. After the sort the first match is the one with the
    // lowest depth; cameras with an empty mask show no objects and are passed over, and if no
    // others exist the frame has no listener.
    if (!out.hasListener) {
        for (const CameraView& view : out.cameras) {
            if (view.camera->cullingMask == 0) continue;
            out.listener = view;
            out.hasListener = true;
            break;
        }
    }
}

void SceneGather::Walk(const GameObject& object, const glm::mat4& parentWorld, SceneFrame& out) {
    // Leaves out the children too, as they are reached only through this object.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    const Transform& t = object.transform;
    const glm::mat4 world = parentWorld * glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
    // Keeps the shift within 0 to 31, since shifting a 32-bit value further is undefined: layer 33
    // gives bit 1.
    const uint32_t layerBit = 1u << (static_cast<uint32_t>(object.layer) & 31u);
    // Taken before this object or its children add anything, so everything from here to the end of
    // the list after the walk below belongs to this object.
    const size_t firstMesh = out.meshes.size();
    const VehicleController* vehicle = nullptr;
    bool drawsBus = false;

    for (const auto& component : object.components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (const auto* controller = dynamic_cast<const VehicleController*>(component.get())) {
            vehicle = controller;
        } else if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            MeshItem item;
            item.shape = renderer->shape;
            item.color = renderer->color;
            item.material = renderer->material;
            item.textureOffset = renderer->textureOffset;
            item.layerBit = layerBit;
            if (renderer->shape == MeshShape::Heightfield) {
                item.heightfield = object.GetComponent<HeightfieldCollider>();
                if (!item.heightfield) {
                    WarnOnce(object,
                             "draws a heightfield but has no HeightfieldCollider; add one beside the "
                             "MeshRenderer");
                    continue;
                }
                // The renderer's size is not applied to a heightfield, only its centre.
                item.model = world * glm::translate(glm::mat4(1.0f), renderer->center);
            } else {
                item.model = world * glm::translate(glm::mat4(1.0f), renderer->center) *
                             glm::scale(glm::mat4(1.0f), renderer->size);
            }
            item.metresPerUnit = ColumnLengths(item.model);
            out.meshes.push_back(item);
            drawsBus |= renderer->shape == MeshShape::Bus;
        } else if (const auto* surface = dynamic_cast<const DeformableSurface*>(component.get())) {
            if (surface->heights().empty()) continue;
            MeshItem item;
            item.shape = MeshShape::Heightfield;
            item.surface = surface;
            item.model = world;
            item.metresPerUnit = ColumnLengths(world);
            item.color = surface->color;
            item.material = surface->material;
            item.layerBit = layerBit;
            out.meshes.push_back(item);
        } else if (const auto* burst = dynamic_cast<const ParticleBurst*>(component.get())) {
            if (!burst->particles().empty()) out.bursts.push_back({burst, layerBit});
        } else if (const auto* storm = dynamic_cast<const ThunderstormEffect*>(component.get())) {
            if (!storm->segments().empty()) out.bolts.push_back({storm, layerBit});
        } else if (const auto* camera = dynamic_cast<const Camera*>(component.get())) {
            const CameraView view{camera, t.position(), t.rotation()};
            out.cameras.push_back(view);
            // The first tagged camera in walk order wins, whatever its depth or culling mask.
            if (!out.hasListener && object.CompareTag("MainCamera")) {
                out.listener = view;
                out.hasListener = true;
            }
        } else if (const auto* light = dynamic_cast<const DirectionalLight*>(component.get());
                   light && !haveLight_) {
            // Later lights are ignored for this frame. A negative intensity counts as 0, so the
            // sun can't take light away.
            haveLight_ = true;
            out.look.lightDirection = glm::normalize(t.forward());
            out.look.lightColor = light->color * std::max(0.0f, light->intensity);
        } else if (const auto* settings = dynamic_cast<const RenderSettings*>(component.get());
                   settings && !haveSettings_) {
            haveSettings_ = true;
            ApplySettings(*settings, out.look);
        }
    }
    // A vehicle, or a bus model without one (a showroom's), casts its shadow as one.
    const bool driven = vehicle && vehicle->wheelCount() > 0;
    // Only outside any other vehicle: a bus mesh on a child of a driven vehicle is already in that
    // vehicle's run, and a second shadow for it would be a duplicate. A child with wheels of its
    // own still gets one.
    const bool model = !driven && drawsBus && vehiclesEntered_ == 0;
    // Counted before the children are walked, so that they see it, and taken back below under the
    // same condition, which keeps the count at 0 between roots.
    if (driven || model) ++vehiclesEntered_;
    for (const GameObject* child : object.children()) Walk(*child, world, out);
    if (!driven && !model) return;
    --vehiclesEntered_;
    const glm::vec3 up = glm::normalize(glm::vec3(world[1]));
    // Has to follow the walk over the children: GroundBeneath measures the meshes they have added.
    VehicleShadow shadow =
        driven ? GroundUnder(*vehicle) : GroundBeneath(out, firstMesh, glm::vec3(world[3]), up);
    shadow.firstMesh = static_cast<uint32_t>(firstMesh);
    shadow.meshCount = static_cast<uint32_t>(out.meshes.size() - firstMesh);
    out.vehicles.push_back(shadow);
}

VehicleShadow SceneGather::GroundBeneath(const SceneFrame& frame, size_t firstMesh, glm::vec3 origin,
                                         glm::vec3 up) {
    // A model stands on the ground at its lowest point: the bottom of its tyres.
    float lowest = firstMesh < frame.meshes.size() ? std::numeric_limits<float>::max() : glm::dot(origin, up);
    for (size_t i = firstMesh; i < frame.meshes.size(); ++i) {
        const MeshItem& item = frame.meshes[i];
        // The unit mesh spans 0 to 1 in height if it stands on its origin, else -0.5 to 0.5.
        const float bottom = StandsOnOrigin(item.shape) ? 0.0f : -0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local(corner & 1 ? 0.5f : -0.5f, corner & 2 ? bottom + 1.0f : bottom,
                                  corner & 4 ? 0.5f : -0.5f);
            lowest = std::min(lowest, glm::dot(glm::vec3(item.model * glm::vec4(local, 1.0f)), up));
        }
    }
    VehicleShadow shadow;
    // Slides the origin along `up` to the lowest corner, keeping its place sideways. An origin at
    // height 2 with a lowest corner at 1.5 moves by -0.5.
    shadow.groundPoint = origin + up * (lowest - glm::dot(origin, up));
    shadow.groundNormal = up;
    return shadow;
}

VehicleShadow SceneGather::GroundUnder(const VehicleController& vehicle) {
    // The wheels stand on the ground where they touch it: a radius below their centres, along the
    // vehicle's own up.
    const glm::vec3 up = vehicle.transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec3 sum(0.0f);
    for (int i = 0; i < vehicle.wheelCount(); ++i)
        sum += vehicle.wheelPose(i).position - up * vehicle.wheels[static_cast<size_t>(i)].radius;
    VehicleShadow shadow;
    // Needs at least one wheel, which Walk checks before calling. Contact heights of 0 and 0.2
    // give a ground point at 0.1.
    shadow.groundPoint = sum / static_cast<float>(vehicle.wheelCount());
    shadow.groundNormal = up;
    return shadow;
}

// The names are kept from frame to frame, so a faulty object doesn't fill the log; objects that
// share a name share one warning. `problem` continues a sentence that begins with the object's
// name.
void SceneGather::WarnOnce(const GameObject& object, const char* problem) {
    if (!warned_.insert(object.name).second) return;
    log_.Warningf("The object '{}' {}.", object.name, problem);
}

}  // namespace engine
