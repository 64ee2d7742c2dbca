/*
 * Builds small scenes in a test world, gathers them into a SceneFrame and checks what the frame
 * lists: cameras, listener, meshes, vehicle shadows, bursts and the look. The fixture keeps one
 * gatherer and one frame for a whole test. Tests that collect repeatedly therefore also rely on
 * the entries of the previous collection being replaced rather than added to.
 */
#include "engine/backends/desktop/scene/SceneGather.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HeightfieldCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/DeformableSurface.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/VehicleController.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine::testing {
namespace {

struct DesktopSceneGather : ::testing::Test {
    TestWorld w;
    // Declared after the world because it is built from the world's log, and members are
    // initialised in the order of their declaration.
    SceneGather gather{w.log};
    SceneFrame frame;

    Camera& MakeCamera(const char* name, float depth) {
        Camera& camera = w.world.CreateObject(name).AddComponent<Camera>();
        camera.depth = depth;
        return camera;
    }
    // Steps the world by one frame before gathering, so changes made since the last collection
    // have been through a frame.
    void Collect() {
        w.Frames(1);
        gather.Collect(w.world, frame);
    }
    std::vector<std::string> CameraNames() const {
        std::vector<std::string> names;
        for (const CameraView& view : frame.cameras) names.push_back(view.camera->gameObject().name);
        return names;
    }
};

TEST_F(DesktopSceneGather, CamerasDrawInDepthOrderAndOnlyWhileActiveAndEnabled) {
    MakeCamera("Main", 0.0f);
    // Created after Main but of lower depth, so the order of creation would give the wrong list.
    // Its empty mask does not keep it out of the frame.
    MakeCamera("Sky", -1.0f).cullingMask = 0;
    MakeCamera("Ui", 1.0f);
    // The depths 0.5 and 0.2 lie between Main and Ui, so either camera would appear in the middle
    // of the list if it were wrongly kept.
    MakeCamera("Cutscene", 0.5f).gameObject().SetActive(false);
    MakeCamera("Finish", 0.2f).SetEnabled(false);
    Collect();
    EXPECT_THAT(CameraNames(), ::testing::ElementsAre("Sky", "Main", "Ui"));
}

TEST_F(DesktopSceneGather, SoundIsHeardFromTheMainCameraElseTheFirstThatDrawsAnything) {
    // The lowest depth puts this camera first in the list, but it draws no layer, so the listener
    // passes over it.
    MakeCamera("Sky", -1.0f).cullingMask = 0;
    Camera& first = MakeCamera("First", 0.0f);
    first.transform().SetPosition({1, 2, 3});
    Collect();
    ASSERT_TRUE(frame.hasListener);
    EXPECT_EQ(frame.listener.camera, &first);

    Camera& main = MakeCamera("Chase", 2.0f);
    // At depth 2 this camera comes last, so only the tag can win it the listener over First.
    main.gameObject().tag = "MainCamera";
    Collect();
    EXPECT_EQ(frame.listener.camera, &main);
}

TEST_F(DesktopSceneGather, AMeshIsPlacedByItsObjectCentreAndSizeAndHiddenWithItsRenderer) {
    GameObject& parent = w.world.CreateObject("Bus");
    parent.transform.SetPosition({10, 0, 0});
    parent.transform.SetLocalScale({2, 2, 2});
    GameObject& part = w.world.CreateObject("Roof", &parent);
    part.transform.SetLocalPosition({0, 1, 0});
    part.layer = 3;
    MeshRenderer& roof = part.AddComponent<MeshRenderer>();
    roof.size = {3, 0.5f, 4};
    roof.center = {0, 0.25f, 0};
    Collect();

    ASSERT_EQ(frame.meshes.size(), 1u);
    const MeshItem& item = frame.meshes.front();
    // The unit mesh's corner (0.5, 0.5, 0.5) lands at the roof's top corner in the world.
    const glm::vec3 corner(item.model * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // The corner is scaled by the size to (1.5, 0.25, 2), raised by the centre and the local
    // position to (1.5, 1.5, 2), doubled by the parent to (3, 3, 4) and moved by the parent to
    // (13, 3, 4).
    EXPECT_NEAR(glm::distance(corner, glm::vec3(10 + 3, 2 * (1 + 0.25f + 0.25f), 4)), 0.0f, 1e-4f);
    // The renderer's size times the inherited scale: 3 * 2 along x and 4 * 2 along z.
    EXPECT_NEAR(item.metresPerUnit.x, 6.0f, 1e-4f);
    EXPECT_NEAR(item.metresPerUnit.z, 8.0f, 1e-4f);
    // The layer number becomes a single bit, the form in which a camera's culling mask holds
    // layers.
    EXPECT_EQ(item.layerBit, 1u << 3);
    EXPECT_EQ(item.textureOffset, glm::vec2(0.0f));
    roof.textureOffset = {0.25f, -1.5f};
    Collect();
    EXPECT_EQ(frame.meshes.front().textureOffset, glm::vec2(0.25f, -1.5f));

    roof.SetEnabled(false);
    Collect();
    EXPECT_TRUE(frame.meshes.empty());
    // Enabled again first, so that the parent's inactivity alone can explain the empty list below.
    roof.SetEnabled(true);
    parent.SetActive(false);
    Collect();
    EXPECT_TRUE(frame.meshes.empty());
}

TEST_F(DesktopSceneGather, AHeightfieldDrawsItsCollidersGridOrIsSkippedWithOneWarning) {
    GameObject& ground = w.world.CreateObject("Ground");
    ground.AddComponent<MeshRenderer>().shape = MeshShape::Heightfield;
    Collect();
    // The second gathering meets the same missing collider; the count below shows that the warning
    // is not repeated.
    Collect();
    EXPECT_TRUE(frame.meshes.empty());
    EXPECT_EQ(std::count_if(w.lines.begin(), w.lines.end(),
                            [](const std::string& line) {
                                return line.find("HeightfieldCollider") != std::string::npos;
                            }),
              1);

    HeightfieldCollider& field = ground.AddComponent<HeightfieldCollider>();
    // Two by two is one cell, and its four corners need exactly the four heights given next.
    field.columns = field.rows = 2;
    field.heights = {0, 0, 0, 0};
    Collect();
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.meshes.front().heightfield, &field);
}

TEST_F(DesktopSceneGather, ASoftSurfaceDrawsItsGridOnceBuiltWithItsLook) {
    GameObject& patch = w.world.CreateObject("Mud");
    patch.transform.SetPosition({3, 0, 4});
    patch.layer = 2;
    DeformableSurface& surface = patch.AddComponent<DeformableSurface>();
    surface.material = MaterialKind::Dirt;
    surface.color = {0.5f, 0.4f, 0.3f, 1.0f};
    Collect();
    EXPECT_TRUE(frame.meshes.empty()) << "no grid yet";

    surface.Build(4, 2, 0.5f);
    Collect();
    ASSERT_EQ(frame.meshes.size(), 1u);
    const MeshItem& item = frame.meshes.front();
    EXPECT_EQ(item.surface, &surface);
    // A soft surface shares the shape of a heightfield; the surface pointer tells which grid is
    // meant.
    EXPECT_EQ(item.shape, MeshShape::Heightfield);
    EXPECT_EQ(item.material, MaterialKind::Dirt);
    EXPECT_EQ(item.color, surface.color);
    EXPECT_EQ(item.layerBit, 1u << 2);
    // The last column of the model matrix is its translation.
    EXPECT_EQ(glm::vec3(item.model[3]), glm::vec3(3, 0, 4)) << "the grid is in the object's own space";
}

TEST_F(DesktopSceneGather, AVehicleNamesItsOwnMeshesAndTheGroundUnderItsWheels) {
    auto addMesh = [](GameObject& object) { object.AddComponent<MeshRenderer>(); };
    addMesh(w.world.CreateObject("ConeBefore"));
    GameObject& bus = w.world.CreateObject("Bus");
    bus.transform.SetPosition({10.0f, 2.0f, 0.0f});
    addMesh(bus);
    bus.AddComponent<RigidBody>();
    const VehicleController& vehicle = bus.AddComponent<VehicleController>();
    for (const char* part : {"Wheel", "Mirror"}) addMesh(w.world.CreateObject(part, &bus));
    addMesh(w.world.CreateObject("ConeAfter"));
    Collect();

    ASSERT_EQ(frame.meshes.size(), 5u);
    ASSERT_EQ(frame.vehicles.size(), 1u);
    const VehicleShadow& shadow = frame.vehicles.front();
    // A shadow names its meshes as one run in the frame's list: ConeBefore is 0, the bus 1, its
    // wheel 2, its mirror 3 and ConeAfter 4. The cone in front makes the expected start differ
    // from zero.
    EXPECT_EQ(shadow.firstMesh, 1u);
    EXPECT_EQ(shadow.meshCount, 3u) << "the bus, its wheel and its mirror, not the cones";
    // The wheels at rest: mounted above the origin, hanging their suspension's length, one radius tall.
    const WheelDefinition& wheel = vehicle.wheels.front();
    EXPECT_NEAR(shadow.groundPoint.y, 2.0f + wheel.position.y - wheel.suspensionRestLength - wheel.radius,
                1e-4f);
    EXPECT_NEAR(shadow.groundPoint.x, 10.0f, 1e-4f);
    EXPECT_NEAR(shadow.groundNormal.y, 1.0f, 1e-5f);
}

TEST_F(DesktopSceneGather, ABusModelWithoutAVehicleStandsItsShadowUnderItsTyres) {
    GameObject& model = w.world.CreateObject("Showroom bus");
    model.transform.SetPosition({0.0f, 1.0f, 0.0f});
    GameObject& chassis = w.world.CreateObject("Chassis", &model);
    chassis.transform.SetLocalPosition({0.0f, 0.5f, 0.0f});
    MeshRenderer& body = chassis.AddComponent<MeshRenderer>();
    body.shape = MeshShape::Bus;
    body.size = {2.5f, 3.0f, 12.0f};
    GameObject& wheel = w.world.CreateObject("Wheel", &chassis);
    // The wheel's centre is at a height of 1 + 0.5 + 0 = 1.5, and half its size of 1 below that is
    // 1.0. A box 3 high about the same centre would reach down to 0, so the expected height tells
    // the tyre from the body.
    wheel.transform.SetLocalPosition({1.0f, 0.0f, 4.0f});
    MeshRenderer& tyre = wheel.AddComponent<MeshRenderer>();
    tyre.shape = MeshShape::Wheel;
    tyre.size = {0.3f, 1.0f, 1.0f};  // centred: reaches half a metre below the chassis
    Collect();

    ASSERT_EQ(frame.vehicles.size(), 1u);
    EXPECT_EQ(frame.vehicles.front().meshCount, 2u);
    EXPECT_NEAR(frame.vehicles.front().groundPoint.y, 1.0f, 1e-4f) << "the turntable the tyre touches";
}

TEST_F(DesktopSceneGather, TheLookComesFromTheScenesSettingsAndSunOrTheirDefaults) {
    w.world.device().qualityLevel = 1;  // the low setting
    Collect();
    EXPECT_EQ(frame.qualityLevel, 1);
    EXPECT_FALSE(frame.look.fog);
    const glm::vec3 defaultSun = frame.look.lightDirection;
    EXPECT_LT(defaultSun.y, -0.5f) << "the default sun shines down";

    RenderSettings& settings = w.world.CreateObject("Look").AddComponent<RenderSettings>();
    settings.fog = true;
    settings.ambientSkyColor = {0.2f, 0.2f, 0.25f, 1};
    GameObject& sun = w.world.CreateObject("Sun");
    // A pitch of 90 degrees turns the light to shine straight down, hence the direction's y of -1
    // below.
    sun.transform.SetEulerAngles({90, 0, 0});
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.intensity = 2.0f;
    Collect();
    EXPECT_TRUE(frame.look.fog);
    EXPECT_EQ(frame.look.ambientSky, glm::vec3(0.2f, 0.2f, 0.25f));
    EXPECT_NEAR(frame.look.lightDirection.y, -1.0f, 1e-4f);
    // The gathered colour already includes the intensity, so whoever uses it must not multiply by
    // it again.
    EXPECT_NEAR(frame.look.lightColor.r, light.color.r * 2.0f, 1e-5f);
}

TEST_F(DesktopSceneGather, OnlyBurstsWithLiveParticlesAreDrawn) {
    ParticleBurst& burst = w.world.CreateObject("Confetti").AddComponent<ParticleBurst>();
    Collect();
    ASSERT_EQ(frame.bursts.size(), 1u);
    burst.Clear();
    // Gathers directly instead of through Collect, so no world step comes between the clearing and
    // the check.
    gather.Collect(w.world, frame);
    EXPECT_TRUE(frame.bursts.empty());
}

}  // namespace
}  // namespace engine::testing
