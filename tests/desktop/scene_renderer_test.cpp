// The renderer's choices that need no window: the profile per quality level, which cameras show,
// how meshes become batches, and the flattened vehicle shadows' geometry and shade.
#include "engine/backends/desktop/scene/DrawBatches.h"
#include "engine/backends/desktop/scene/ProjectedShadows.h"
#include "engine/backends/desktop/scene/RenderProfile.h"
#include "engine/backends/desktop/scene/SceneRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include "support/TestWorld.h"

#include <gmock/gmock.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::testing {
namespace {

TEST(DesktopRenderProfile, TheQualityLevelAndASoftwareRasteriserPickShadowsScaleAndSamples) {
    // The value -1 for multisamples leaves the count to the profile, while 0 and 4 are taken as
    // asked, even with a software rasteriser. The expected profile lists the shadow technique, the
    // scale and the samples.
    struct Case {
        const char* what;
        int quality;
        bool software;
        int multisamples;
        RenderProfile expected;
    };
    // Shadow maps need both a graphics card and at least the medium level here. The scale falls
    // below 1 in one case alone, a software rasteriser at the low level.
    const std::vector<Case> cases = {
        {"graphics card, high", 6, false, -1, {ShadowTechnique::Map, 1.0f, 4}},
        {"graphics card, medium", 3, false, -1, {ShadowTechnique::Map, 1.0f, 4}},
        {"graphics card, low", 1, false, -1, {ShadowTechnique::Projected, 1.0f, 0}},
        {"graphics card, high, no multisampling asked", 6, false, 0, {ShadowTechnique::Map, 1.0f, 0}},
        {"software, high", 6, true, -1, {ShadowTechnique::Projected, 1.0f, 0}},
        {"software, medium", 3, true, -1, {ShadowTechnique::Projected, 1.0f, 0}},
        {"software, low", 1, true, -1, {ShadowTechnique::Projected, 0.6f, 0}},
        {"software with multisampling asked: at the window's size",
         6,
         true,
         4,
         {ShadowTechnique::Projected, 1.0f, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RenderProfile::For(c.quality, c.software, c.multisamples), c.expected);
    }
}

TEST(DesktopRenderProfile, SoftwareRasterisersAreKnownByTheirNames) {
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer", "swrast"})
        EXPECT_TRUE(RenderProfile::IsSoftwareRasteriser(name)) << name;
    // The AMD name contains "LLVM 15.0.6" just as llvmpipe's does, so matching on LLVM alone would
    // take a graphics card for a software rasteriser.
    for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "NVIDIA GeForce RTX 3060/PCIe/SSE2",
                             "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)"})
        EXPECT_FALSE(RenderProfile::IsSoftwareRasteriser(name)) << name;
}

TEST(DesktopSceneRenderer, CamerasBeforeTheLastThatPaintsEveryPixelAreNotDrawn) {
    TestWorld w;
    // The cameras belong to the world, which therefore has to outlive the frames that point at
    // them. Those of earlier cases stay in it but do not count, because the function under test is
    // given only the frame.
    const auto camera = [&w](CameraClearFlags flags) -> const Camera* {
        Camera& made = w.world.CreateObject("Camera").AddComponent<Camera>();
        made.clearFlags = flags;
        return &made;
    };
    struct Case {
        const char* what;
        std::vector<CameraClearFlags> cameras;
        // Index into the frame's cameras of the first one worth drawing.
        size_t first;
    };
    using F = CameraClearFlags;
    // Skybox and SolidColor cover every pixel, while Depth and Nothing keep what is below. The
    // answer is the last camera that covers: for Skybox, Skybox, Depth that is index 1. With no
    // covering camera, as in the single Depth case, it is 0.
    const std::vector<Case> cases = {
        {"the sky camera under the main camera that draws the sky too", {F::Skybox, F::Skybox, F::Depth}, 1},
        {"a solid colour over a sky", {F::Skybox, F::SolidColor}, 1},
        {"depth-only cameras keep what is under them", {F::Skybox, F::Depth, F::Nothing}, 0},
        {"a single camera", {F::Depth}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFrame frame;
        for (const CameraClearFlags flags : c.cameras) frame.cameras.push_back({camera(flags)});
        EXPECT_EQ(SceneRenderer::FirstCameraShown(frame), c.first);
    }
}

TEST(DesktopSceneRenderer, ACameraThatOnlyClearsTheDepthAndDrawsNothingIsLeftOut) {
    TestWorld w;
    const auto camera = [&w](CameraClearFlags flags, uint32_t mask) -> const Camera* {
        Camera& made = w.world.CreateObject("Camera").AddComponent<Camera>();
        made.clearFlags = flags;
        made.cullingMask = mask;
        return &made;
    };
    // The two layers share no bit, so the world's mesh, present in every case, must not count as
    // something the overlay camera draws.
    constexpr uint32_t kWorld = 1u;
    constexpr uint32_t kOverlay = 1u << 5;
    using F = CameraClearFlags;
    struct Case {
        const char* what;
        F flags;
        F next;  // the camera after it; Skybox for none
        bool overlayMesh;
        bool overlayBurst;
        // The answer expected for the camera at index 1, the one each case is about.
        bool changes;
    };
    // An empty camera that clears the depth can go only if nobody sees the cleared depth. When the
    // next camera clears nothing, what it draws is tested against that depth, so leaving the empty
    // camera out would change the picture.
    const Case cases[] = {
        {"an overlay camera with nothing on its layer", F::Depth, F::Skybox, false, false, false},
        {"an overlay camera with a mesh on its layer", F::Depth, F::Skybox, true, false, true},
        {"an overlay camera with particles on its layer", F::Depth, F::Skybox, false, true, true},
        {"an empty overlay camera whose depth the next camera keeps", F::Depth, F::Nothing, false, false,
         true},
        {"a sky camera draws its sky", F::Skybox, F::Skybox, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFrame frame;
        frame.cameras.push_back({camera(F::Skybox, kWorld)});
        frame.cameras.push_back({camera(c.flags, kOverlay)});
        // Skybox stands for no next camera, so those frames hold two cameras and the others three.
        if (c.next != F::Skybox) frame.cameras.push_back({camera(c.next, kOverlay)});
        MeshItem world;
        world.layerBit = kWorld;
        frame.meshes.push_back(world);
        if (c.overlayMesh) {
            MeshItem overlay;
            overlay.layerBit = kOverlay;
            frame.meshes.push_back(overlay);
        }
        // The burst pointer is null, so the decision has to come from the layer bit without
        // touching the burst.
        if (c.overlayBurst) frame.bursts.push_back({nullptr, kOverlay});
        // The first camera draws the sky and has the world's mesh on its layer, so it counts in
        // each case.
        EXPECT_TRUE(SceneRenderer::CameraChangesPicture(frame, 0));
        EXPECT_EQ(SceneRenderer::CameraChangesPicture(frame, 1), c.changes);
    }
}

// The model is a pure translation, so a test can recognise an instance by reading the position
// back from the matrix's last column.
MeshItem Item(MeshShape shape, MaterialKind material, glm::vec3 position) {
    MeshItem item;
    item.shape = shape;
    item.material = material;
    item.model = glm::translate(glm::mat4(1.0f), position);
    return item;
}

TEST(DesktopDrawBatches, MeshesSharingALookBecomeOneDrawPlacedByItsNearestMember) {
    const MeshItem farTree = Item(MeshShape::Tree, MaterialKind::Flat, {0, 0, 90});
    const MeshItem nearTree = Item(MeshShape::Tree, MaterialKind::Flat, {0, 0, 30});
    const MeshItem bus = Item(MeshShape::Bus, MaterialKind::Flat, {0, 0, 10});
    const MeshItem grassBox = Item(MeshShape::Box, MaterialKind::Grass, {0, 0, 50});
    const MeshItem plainBox = Item(MeshShape::Box, MaterialKind::Flat, {0, 0, 60});
    // Deliberately out of order, each item with its distance. The entries point at the local
    // items, and a batch's look is one of those pointers, so the items must outlive the batches.
    std::vector<DrawEntry> entries = {
        {&farTree, 90}, {&grassBox, 50}, {&bus, 10}, {&plainBox, 60}, {&nearTree, 30}};

    DrawBatches batches;
    // Five entries give four draws, because only the trees share shape and material. The far tree
    // at 90 joins the near one at 30, and the draw takes its place by the nearer: bus 10, trees
    // 30, grass 50, plain box 60.
    const DrawBatches::Range solid = batches.Add(entries, DrawBatches::Order::NearFirst, true);
    ASSERT_EQ(solid.count, 4u);
    std::vector<const MeshItem*> looks;
    for (size_t b = 0; b < solid.count; ++b) looks.push_back(batches.batch(solid.first + b).look);
    EXPECT_THAT(looks, ::testing::ElementsAre(&bus, &nearTree, &grassBox, &plainBox));
    const DrawBatches::Batch& trees = batches.batch(solid.first + 1);
    ASSERT_EQ(trees.count, 2u);
    EXPECT_EQ(batches.instances()[trees.firstInstance].model[3].z, 30.0f) << "near to far within the draw";
    EXPECT_EQ(batches.instances()[trees.firstInstance + 1].model[3].z, 90.0f);

    // Unmerged, far first: each its own draw, after the first pass's.
    const MeshItem glassA = Item(MeshShape::Box, MaterialKind::Flat, {0, 0, 5});
    const MeshItem glassB = Item(MeshShape::Box, MaterialKind::Flat, {0, 0, 15});
    std::vector<DrawEntry> seeThrough = {{&glassA, 5}, {&glassB, 15}};
    // These two look alike and could share a draw, but merging is switched off: see-through
    // surfaces have to be blended one by one from the back.
    const DrawBatches::Range blended = batches.Add(seeThrough, DrawBatches::Order::FarFirst, false);
    EXPECT_EQ(blended.first, 4u);
    ASSERT_EQ(blended.count, 2u);
    EXPECT_EQ(batches.batch(4).look, &glassB);
    // The second pass continues both lists. The first left 4 batches and 5 instances, so glassB
    // takes batch 4 with instance 5, and glassA batch 5 with instance 6, which makes 7 instances
    // in all.
    EXPECT_EQ(batches.batch(5).firstInstance, 6u);
    EXPECT_EQ(batches.instances().size(), 7u);
}

TEST(DesktopDrawBatches, AnInstanceCarriesItsNormalMatrixAndMetresPerUnit) {
    MeshItem item = Item(MeshShape::Box, MaterialKind::Road, {1, 2, 3});
    // Scaling multiplies on the right, so it acts before the translation and leaves the position
    // alone.
    item.model = glm::scale(item.model, {2.0f, 1.0f, 8.0f});
    item.metresPerUnit = {2.0f, 1.0f, 8.0f};
    item.color = {0.1f, 0.2f, 0.3f, 0.4f};
    const MeshInstance instance = DrawBatches::InstanceOf(item);
    // A stretched box's normals shrink along its stretch: the inverse transpose of its scale.
    EXPECT_FLOAT_EQ(instance.normalColumns[0].x, 0.5f);
    EXPECT_FLOAT_EQ(instance.normalColumns[2].z, 0.125f);
    // The fourth component, not needed for a normal, carries the metres per unit of that axis,
    // here 8 along z.
    EXPECT_FLOAT_EQ(instance.normalColumns[2].w, 8.0f);
    EXPECT_EQ(instance.color, item.color);
    EXPECT_EQ(instance.model, item.model);
}

TEST(DesktopDrawBatches, OnlyCopiesWhosePicturesAreMovedAlikeShareADraw) {
    const MeshItem still = Item(MeshShape::Box, MaterialKind::Grass, {0, 0, 10});
    const MeshItem stillToo = Item(MeshShape::Box, MaterialKind::Grass, {0, 0, 20});
    MeshItem moved = Item(MeshShape::Box, MaterialKind::Grass, {0, 0, 30});
    // The offset is all that sets this box's look apart from the other two; distance does not
    // prevent sharing, as the boxes at 10 and 20 show.
    moved.textureOffset = {0.25f, 0.0f};
    std::vector<DrawEntry> entries = {{&still, 10}, {&stillToo, 20}, {&moved, 30}};

    DrawBatches batches;
    const DrawBatches::Range range = batches.Add(entries, DrawBatches::Order::NearFirst, true);
    ASSERT_EQ(range.count, 2u);
    EXPECT_EQ(batches.batch(0).count, 2u);
    EXPECT_EQ(batches.batch(1).look, &moved);
}

TEST(DesktopSceneRenderer, ASurfacesPictureIsMovedByItsTextureOffsetAndWaterDriftsToo) {
    struct Case {
        const char* what;
        MaterialKind material;
        glm::vec2 offset;
        double seconds;
        glm::vec2 expected;  // repeats, as the surface shader adds them to its picture's place
    };
    // Time moves water alone, by 0.012 repeats a second along x and 0.02 along y: after 10 seconds
    // (0.12, 0.2). The item's own offset is added to that, so -1 becomes -0.88.
    const std::vector<Case> cases = {
        {"still ground", MaterialKind::Mud, {0, 0}, 12.0, {0, 0}},
        {"a scrolled road", MaterialKind::Road, {0.5f, -2.0f}, 12.0, {0.5f, -2.0f}},
        {"water on its own", MaterialKind::Water, {0, 0}, 10.0, {0.12f, 0.2f}},
        {"scrolled water", MaterialKind::Water, {-1.0f, 0}, 10.0, {-0.88f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshItem item = Item(MeshShape::Plane, c.material, {0, 0, 0});
        item.textureOffset = c.offset;
        const glm::vec2 shift = SceneRenderer::PictureShift(item, c.seconds);
        EXPECT_NEAR(shift.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(shift.y, c.expected.y, 1e-5f);
    }
}

TEST(DesktopProjectedShadows, APointIsLaidOnTheGroundAlongTheSunlight) {
    const glm::vec3 light = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));  // 45 degrees, towards +X
    struct Case {
        const char* what;
        glm::vec3 groundPoint;
        glm::vec3 groundNormal;
        glm::vec3 point;
        glm::vec3 expected;
    };
    const glm::vec3 slope = glm::normalize(glm::vec3(-1.0f, 1.0f, 0.0f));  // faces the sun
    // On level ground this light moves a point as far along x as it falls: from (2, 3, 4) it drops
    // 3 and lands at x = 2 + 3 = 5. On the slope, where y equals x, a point at (0, 2, 0) meets the
    // ground after one step, at (1, 1, 0).
    const std::vector<Case> cases = {
        {"a roof corner three metres up", {0, 0, 0}, {0, 1, 0}, {2, 3, 4}, {5, 0, 4}},
        {"on raised ground", {0, 2, 0}, {0, 1, 0}, {0, 3, 0}, {1, 2, 0}},
        {"a point on the ground stays", {0, 0, 0}, {0, 1, 0}, {7, 0, -2}, {7, 0, -2}},
        {"onto a slope facing the sun", {0, 0, 0}, slope, {0, 2, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec4 laid =
            ProjectedShadows::FlattenOnto(c.groundPoint, c.groundNormal, light) * glm::vec4(c.point, 1.0f);
        // Flattening is a projective transform, so w need not be 1 and the position is only right
        // after the division.
        const glm::vec3 at = glm::vec3(laid) / laid.w;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], c.expected[i], 1e-4f) << "axis " << i;
    }
}

TEST(DesktopProjectedShadows, TheShadeTakesAwayWhatTheSunAdds) {
    // The shade is a factor for each colour channel: 1 leaves the ground as it is and 0 turns it
    // black. Lights and ambient are grey throughout, so each check can read a different channel.
    SceneLook look;
    // Straight down onto a normal that points straight up, so the sun reaches the ground
    // undiminished by its angle.
    look.lightDirection = {0.0f, -1.0f, 0.0f};
    look.lightColor = glm::vec3(1.0f);
    look.ambientSky = look.ambientGround = glm::vec3(0.34f);
    // Lit: 0.34 + 0.66; in the shade only the ambient 0.34 is left.
    EXPECT_NEAR(ProjectedShadows::ShadeOf(look, {0, 1, 0}).g, 0.34f, 1e-5f);
    look.ambientSky = look.ambientGround = glm::vec3(0.0f);
    EXPECT_NEAR(ProjectedShadows::ShadeOf(look, {0, 1, 0}).r, 0.0f, 1e-5f) << "no ambient: black";
    look.ambientSky = look.ambientGround = glm::vec3(0.5f);
    // Without sunlight the lit and the shaded ground are equally bright, so their ratio is 1.
    look.lightColor = glm::vec3(0.0f);
    EXPECT_NEAR(ProjectedShadows::ShadeOf(look, {0, 1, 0}).b, 1.0f, 1e-5f) << "no sun: no shadow";
}

}  // namespace
}  // namespace engine::testing
