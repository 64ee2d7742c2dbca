/*
 * Stages the cameras that take over from the driving view. Cutscenes, intros and photo spots share
 * ShotCamera, which makes a camera in its parent's space from a shot's position, yaw and pitch;
 * each then adds the component that runs it and gives it the camera. A camera view is a bare pose
 * without a camera. What a scene does is chosen by which fields of its definition are filled in: a
 * path makes it move, a lookAt makes it turn, and a fade makes it end itself.
 */
#include "scenes/gameplay/CutsceneFactory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/level/ScreenShotTaker.h"
#include "game/ui/CameraAnimation.h"
#include "game/ui/CutsceneManager.h"
#include "game/ui/LevelIntro.h"
#include "scenes/gameplay/AddMeshRenderer.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

namespace trailbus {

namespace {

constexpr glm::vec4 kSignBlue{0.15f, 0.45f, 0.85f, 1.0f};
constexpr glm::vec4 kPostGrey{0.35f, 0.36f, 0.4f, 1.0f};
constexpr float kZoomSeconds = 6.0f;

// Pitch is applied first, about the camera's own X, and yaw then turns the result about the
// vertical, which keeps the horizon level; the other order would tilt it. A positive pitch lowers
// +Z: at 20 degrees its y becomes -0.34.
glm::quat Look(float yaw, float pitch) {
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(glm::radians(pitch), glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace

engine::GameObject& CutsceneFactory::ShotCamera(engine::World& world, engine::GameObject& parent,
                                                const char* name, const ShotDefinition& shot) {
    engine::GameObject& view = world.CreateObject(name, &parent);
    view.transform.SetLocalPosition(shot.position);
    view.transform.SetLocalRotation(Look(shot.yaw, shot.pitch));
    auto& camera = view.AddComponent<engine::Camera>();
    camera.depth = kShotDepth;
    camera.farClipPlane = 600.0f;
    return view;
}

engine::GameObject& CutsceneFactory::Cutscene(engine::World& world, engine::GameObject& level,
                                              const LevelObjectDefinition& object) {
    const HazardDefinition& scene = object.hazard;
    engine::GameObject& node = world.CreateObject(object.name, &level);
    // The node is given no pose, so the shot and the path points are in effect in the level's
    // space.
    node.SetActive(scene.active);
    engine::GameObject& view = ShotCamera(world, node, "CutsceneCamera", scene.shot);

    auto& animation = node.AddComponent<CameraAnimation>();
    animation.Camera = view.GetComponent<engine::Camera>();
    if (!scene.path.empty()) {
        animation.isMove = true;
        animation.positionSettings.isFollowPath = true;
        animation.positionSettings.Damping = scene.speed;
        // The points hang beside the camera and not under it; as its children they would move
        // along with it and could not be reached.
        engine::GameObject& points = world.CreateObject("Path", &node);
        for (size_t i = 0; i < scene.path.size(); ++i) {
            engine::GameObject& point = world.CreateObject(fmt::format("Point{}", i), &points);
            point.transform.SetLocalPosition(scene.path[i]);
            animation.positionSettings.MoveToPoints.emplace_back(point);
        }
    }
    // Without a lookAt the camera keeps the rotation that ShotCamera gave it. Only the exact word
    // "player" sets the player as target.
    if (!scene.lookAt.empty()) {
        animation.isRotate = true;
        animation.rotationSettings.isLookAtTarget = true;
        animation.rotationSettings.smoothRot = true;
        animation.rotationSettings.isTargetPlayer = scene.lookAt == "player";
        animation.rotationSettings.Offset = {0.0f, 1.5f, 0.0f};
    }
    if (scene.zoom) {
        animation.isFOV = true;
        animation.zoomSettings.LerpTime = kZoomSeconds;
    }

    auto& cutscene = node.AddComponent<CutsceneManager>();
    // The same camera that the animation moves, so both components must be given the one from this
    // node.
    cutscene.cam = view.GetComponent<engine::Camera>();
    cutscene.CutsceneObjective = scene.objective;
    cutscene.isFade = scene.fade;
    cutscene.delay = scene.fadeDelay;
    // The shot ends under its fade, while the screen is dark.
    if (scene.fade) {
        // The listener holds a Ref and tests it, so a fade that outlives the cutscene does
        // nothing. Scenes without a fade get no such listener here.
        cutscene.DuringFade.AddListener([shot = engine::Ref<CutsceneManager>(cutscene)] {
            if (shot) shot->ThisOff();
        });
    }
    return node;
}

engine::GameObject& CutsceneFactory::Intro(engine::World& world, engine::GameObject& level,
                                           const LevelObjectDefinition& object) {
    const HazardDefinition& intro = object.hazard;
    engine::GameObject& node = world.CreateObject(object.name, &level);
    engine::GameObject& cam = ShotCamera(world, node, "IntroCamera", intro.shot);
    // Carries the shot's rotation, which the camera takes when the intro starts.
    engine::GameObject& dummy = world.CreateObject("IntroView", &node);
    // Set from the same yaw and pitch as the camera. It is a sibling of the camera, so it keeps
    // the shot's rotation even if the camera is turned.
    dummy.transform.SetLocalRotation(Look(intro.shot.yaw, intro.shot.pitch));
    auto& shot = node.AddComponent<LevelIntro>();
    shot.Cam = cam;
    shot.CamDummie = dummy;
    shot.DontRotate = true;
    shot.delay = intro.delay;
    shot.disableThingDelay = intro.hideAfter;
    return node;
}

// The shot is relative to the spot, so moving or turning the spot takes its camera and sign along.
// The camera is switched off here, because at its depth it would otherwise draw over the driving
// view from the start.
engine::GameObject& CutsceneFactory::PhotoSpot(engine::World& world, engine::GameObject& level,
                                               const LevelObjectDefinition& object) {
    engine::GameObject& node = world.CreateObject(object.name, &level);
    node.transform.SetLocalPosition(object.pose.position);
    node.transform.SetLocalRotation(
        glm::angleAxis(glm::radians(object.pose.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto& box = node.AddComponent<engine::BoxCollider>();
    box.size = object.size;
    box.isTrigger = true;
    engine::GameObject& cam = ShotCamera(world, node, "PhotoCamera", object.hazard.shot);
    cam.SetActive(false);
    node.AddComponent<ScreenShotTaker>().cam = cam;

    // A blue sign at the roadside says where the photograph is taken.
    engine::GameObject& sign = world.CreateObject("Sign", &node);
    // The spot's position is the centre of its volume, so half the height down is the ground. For
    // a width of 6 m the post stands at x = 3.5, half a metre outside the volume.
    sign.transform.SetLocalPosition({object.size.x * 0.5f + 0.5f, -object.size.y * 0.5f, 0.0f});
    AddMeshRenderer(sign, engine::MeshShape::Box, {0.14f, 2.4f, 0.14f}, kPostGrey, engine::MaterialKind::Flat,
                    {0.0f, 1.2f, 0.0f});
    engine::GameObject& panel = world.CreateObject("Panel", &sign);
    // The panel spans 2.15 m to 3.05 m, overlapping the top of the 2.4 m post, and sits on its -Z
    // side, towards a bus that comes along +Z.
    panel.transform.SetLocalPosition({0.0f, 2.6f, -0.1f});
    AddMeshRenderer(panel, engine::MeshShape::Box, {1.2f, 0.9f, 0.08f}, kSignBlue);
    return node;
}

// Only the transform matters here: nothing is drawn from this object until some camera is put at
// its pose.
engine::GameObject& CutsceneFactory::CameraView(engine::World& world, engine::GameObject& level,
                                                const LevelObjectDefinition& object) {
    engine::GameObject& node = world.CreateObject(object.name, &level);
    node.transform.SetLocalPosition(object.hazard.shot.position);
    node.transform.SetLocalRotation(Look(object.hazard.shot.yaw, object.hazard.shot.pitch));
    return node;
}

}  // namespace trailbus
