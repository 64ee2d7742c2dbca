/*
 * Assembles models from painted boxes, frustums and a few other shapes. Each method points a
 * builder at an empty mesh, alternates SetPaint with shapes and returns the mesh; a paint lasts
 * until the next one, so the order of lines matters. The models are about one unit large: the
 * wheel, arrow and coin are centred on the origin, the others stand near y = 0.
 */
#include "engine/backends/desktop/mesh/ModelMeshes.h"

#include "engine/backends/desktop/mesh/MeshBuilder.h"

#include <array>

namespace engine {
namespace {

using P = MeshBuilder;

// With the default tint of 1, white makes a part take on the renderer's colour unchanged.
constexpr glm::vec3 kWhite{1.0f};
constexpr glm::vec3 kGlass{0.16f, 0.23f, 0.31f};
constexpr glm::vec3 kRubber{0.10f, 0.10f, 0.11f};
constexpr glm::vec3 kDarkMetal{0.22f, 0.22f, 0.24f};
constexpr glm::vec3 kSkin{0.93f, 0.74f, 0.58f};

// A window: the outer face of the box `size` around `center` on the side `outward` (an axis)
// points to. From inside the bus it is not drawn, so the driver's view looks out through it.
void Pane(MeshBuilder& b, glm::vec3 center, glm::vec3 size, glm::vec3 outward) {
    const glm::vec3 half = size * 0.5f;
    // outward is a unit axis, so only that component moves: the windscreen, centred at z = 0.494
    // with depth 0.02, gets its face at 0.504.
    const glm::vec3 face = center + outward * half;
    const glm::vec3 across = outward.x != 0.0f ? glm::vec3(0, 0, half.z) : glm::vec3(half.x, 0, 0);
    const glm::vec3 up{0, half.y, 0};
    b.Face(face - across - up, face + across - up, face + across + up, outward);
    b.Face(face - across - up, face + across + up, face - across + up, outward);
}

}  // namespace

MeshData ModelMeshes::Bus() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetPaint(kRubber, 0.0f);
    b.Box(P::Place({0, 0.06f, 0}, {0.9f, 0.12f, 0.94f}));  // chassis
    b.SetPaint(kWhite);
    // The stack leaves no gaps: lower body from y = 0.11 to 0.61, window band to 0.90, roof to
    // 0.97, with the chassis overlapping from below up to 0.12.
    b.Box(P::Place({0, 0.36f, 0}, {1.0f, 0.5f, 1.0f}));       // lower body
    b.Box(P::Place({0, 0.755f, 0}, {0.98f, 0.29f, 0.985f}));  // window band with its pillars
    b.SetPaint({0.94f, 0.94f, 0.91f}, 0.0f);
    b.Box(P::Place({0, 0.935f, 0}, {0.96f, 0.07f, 0.97f}));  // roof
    b.SetPaint({0.78f, 0.79f, 0.80f}, 0.0f);
    b.Box(P::Place({0, 0.98f, -0.12f}, {0.5f, 0.04f, 0.22f}));  // roof cooling unit
    b.SetPaint({0.97f, 0.97f, 0.95f}, 0.0f);
    // Wider than the body by 0.006 on each side, so the stripe does not share a plane with it.
    b.Box(P::Place({0, 0.52f, -0.02f}, {1.012f, 0.035f, 0.9f}));  // side stripe

    // The cabin's floor, which the driver's view sees below the windscreen: in the roof's shade, and
    // raised off the lower body's top so that the two never fight over a pixel.
    b.SetPaint(kWhite);
    b.SetSheltered(true);
    b.Face({-0.49f, 0.625f, -0.49f}, {0.49f, 0.625f, -0.49f}, {0.49f, 0.625f, 0.49f}, {0, 1, 0});
    b.Face({-0.49f, 0.625f, -0.49f}, {0.49f, 0.625f, 0.49f}, {-0.49f, 0.625f, 0.49f}, {0, 1, 0});
    // SetPaint does not touch this setting, so without the reset the parts below would stay out of
    // the sun too.
    b.SetSheltered(false);

    b.SetPaint(kGlass, 0.0f);
    for (int side : {-1, 1}) {
        for (int i = 0; i < 5; ++i) {
            // Panes 0.13 long every 0.145 leave pillars of 0.015. The last is centred at 0.18 and
            // ends at 0.245, short of the door at 0.335.
            const float z = -0.40f + 0.145f * static_cast<float>(i);
            Pane(b, {0.494f * static_cast<float>(side), 0.77f, z}, {0.02f, 0.2f, 0.13f},
                 {static_cast<float>(side), 0, 0});
        }
    }
    Pane(b, {0, 0.72f, 0.494f}, {0.9f, 0.34f, 0.02f}, {0, 0, 1});    // windscreen
    Pane(b, {0, 0.78f, -0.494f}, {0.8f, 0.18f, 0.02f}, {0, 0, -1});  // rear window
    b.SetPaint({0.10f, 0.14f, 0.19f}, 0.0f);
    b.Box(P::Place({0.494f, 0.6f, 0.385f}, {0.022f, 0.56f, 0.1f}));  // front door

    b.SetPaint(kDarkMetal, 0.0f);
    b.Box(P::Place({0, 0.16f, 0.5f}, {1.0f, 0.1f, 0.03f}));  // bumpers
    b.Box(P::Place({0, 0.16f, -0.5f}, {1.0f, 0.1f, 0.03f}));
    b.Box(P::Place({0, 0.27f, 0.503f}, {0.42f, 0.08f, 0.012f}));  // grille
    // These stand clear of the body and reach x = 0.555, the widest point of the bus.
    for (int side : {-1, 1})
        b.Box(P::Place({0.54f * static_cast<float>(side), 0.66f, 0.47f}, {0.03f, 0.09f, 0.02f}));
    b.SetPaint({1.0f, 0.97f, 0.80f}, 0.0f);
    for (int side : {-1, 1})
        b.Box(P::Place({0.36f * static_cast<float>(side), 0.27f, 0.504f}, {0.16f, 0.06f, 0.012f}));
    b.SetPaint({0.86f, 0.08f, 0.08f}, 0.0f);
    for (int side : {-1, 1})
        b.Box(P::Place({0.40f * static_cast<float>(side), 0.32f, -0.504f}, {0.1f, 0.1f, 0.012f}));
    b.SetPaint({1.0f, 0.66f, 0.12f}, 0.0f);
    b.Box(P::Place({0, 0.905f, 0.497f}, {0.6f, 0.045f, 0.012f}));  // route sign
    return mesh;
}

MeshData ModelMeshes::Wheel() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // The frustum's axis is y; a quarter turn about z lays it along x. Place scales first, so the
    // y size is the width along the axle.
    const glm::vec3 axleAlongX{0.0f, 0.0f, 90.0f};
    b.SetPaint(kRubber, 0.0f);
    b.Frustum(P::Place({0, 0, 0}, {1.0f, 1.0f, 1.0f}, axleAlongX), 14);
    b.SetPaint({0.82f, 0.82f, 0.84f});
    // Each smaller disc is 0.04 wider along the axle than the one around it, so it stands out 0.02
    // on both sides. Only this one takes the renderer's colour.
    b.Frustum(P::Place({0, 0, 0}, {0.62f, 1.04f, 0.62f}, axleAlongX), 10);
    b.SetPaint(kDarkMetal, 0.0f);
    b.Frustum(P::Place({0, 0, 0}, {0.2f, 1.08f, 0.2f}, axleAlongX), 6);
    return mesh;
}

// The figure is 1 high and faces +z, where the shoes reach further. Only the shirt and its sleeves
// take the renderer's colour.
MeshData ModelMeshes::Person() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetPaint({0.20f, 0.24f, 0.38f}, 0.0f);
    for (int side : {-1, 1})
        b.Box(P::Place({0.17f * static_cast<float>(side), 0.24f, 0}, {0.3f, 0.48f, 0.6f}));
    b.SetPaint({0.16f, 0.12f, 0.10f}, 0.0f);
    for (int side : {-1, 1})
        b.Box(P::Place({0.17f * static_cast<float>(side), 0.02f, 0.06f}, {0.32f, 0.04f, 0.75f}));
    b.SetPaint(kWhite);
    b.Box(P::Place({0, 0.645f, 0}, {0.7f, 0.35f, 0.7f}));  // shirt
    for (int side : {-1, 1})
        b.Box(P::Place({0.43f * static_cast<float>(side), 0.63f, 0}, {0.16f, 0.33f, 0.46f}));
    b.SetPaint(kSkin, 0.0f);
    for (int side : {-1, 1})
        b.Box(P::Place({0.43f * static_cast<float>(side), 0.435f, 0}, {0.15f, 0.06f, 0.36f}));
    b.Box(P::Place({0, 0.885f, 0.02f}, {0.5f, 0.17f, 0.56f}));  // head
    b.SetPaint({0.26f, 0.17f, 0.10f}, 0.0f);
    b.Box(P::Place({0, 0.98f, -0.02f}, {0.54f, 0.04f, 0.62f}));  // hair
    b.Box(P::Place({0, 0.9f, -0.28f}, {0.54f, 0.14f, 0.06f}));
    return mesh;
}

MeshData ModelMeshes::TrafficCone() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const glm::vec3 orange{1.0f, 0.42f, 0.08f};
    b.SetPaint(orange);
    b.Box(P::Place({0, 0.025f, 0}, {1.0f, 0.05f, 1.0f}));
    // The side tapers evenly from 0.42 at y = 0.05 to 0.06 at y = 1.
    const auto radius = [](float y) { return 0.42f - 0.36f * (y - 0.05f) / 0.95f; };
    const std::array<float, 6> bands{0.05f, 0.3f, 0.45f, 0.62f, 0.76f, 1.0f};
    for (size_t i = 0; i + 1 < bands.size(); ++i) {
        const float y0 = bands[i];
        const float y1 = bands[i + 1];
        if (i % 2 == 0) {
            b.SetPaint(orange);
        } else {
            b.SetPaint({0.97f, 0.97f, 0.97f}, 0.0f);
        }
        const float r0 = radius(y0);
        // A frustum's base radius is 0.5, hence 2 x r0. In the first band r0 is 0.42 and the top
        // radius 0.325, a scale of about 0.77; the next band starts from the same 0.325, so they
        // join.
        b.Frustum(P::Place({0, (y0 + y1) * 0.5f, 0}, {2.0f * r0, y1 - y0, 2.0f * r0}), 12, radius(y1) / r0);
    }
    return mesh;
}

MeshData ModelMeshes::Gate() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetPaint(kWhite);
    for (int side : {-1, 1}) b.Box(P::Place({0.5f * static_cast<float>(side), 0.5f, 0}, {0.06f, 1.0f, 0.5f}));
    constexpr int kSquares = 10;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < kSquares; ++i) {
            // Adding row to i shifts the pattern by one square, so equal colours never lie above
            // each other.
            const bool dark = (i + row) % 2 == 0;
            b.SetPaint(dark ? glm::vec3(0.08f) : glm::vec3(0.97f), 0.0f);
            // Centres of squares 0.1 wide, from -0.45 to 0.45; the two rows cover y = 0.82 to
            // 0.98.
            const float x = -0.5f + (static_cast<float>(i) + 0.5f) / kSquares;
            b.Box(P::Place({x, 0.86f + 0.08f * static_cast<float>(row), 0}, {1.0f / kSquares, 0.08f, 0.2f}));
        }
    }
    return mesh;
}

MeshData ModelMeshes::FuelPump() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetPaint({0.6f, 0.6f, 0.62f}, 0.0f);
    b.Box(P::Place({0, 0.04f, 0}, {1.1f, 0.08f, 1.1f}));
    b.SetPaint({0.86f, 0.14f, 0.12f});
    b.Box(P::Place({0, 0.5f, 0}, {0.8f, 0.84f, 0.8f}));
    b.SetPaint({0.95f, 0.95f, 0.95f}, 0.0f);
    b.Box(P::Place({0, 0.96f, 0}, {0.9f, 0.08f, 0.9f}));
    b.SetPaint({0.08f, 0.08f, 0.09f}, 0.0f);
    // The front layers stand out in turn: body to z = 0.4, this panel to 0.415, the green one to
    // 0.423.
    b.Box(P::Place({0, 0.72f, 0.405f}, {0.56f, 0.2f, 0.02f}));
    b.Box(P::Place({0.44f, 0.52f, 0.12f}, {0.08f, 0.16f, 0.16f}));  // nozzle holster
    b.Box(P::Place({0.45f, 0.3f, 0.2f}, {0.04f, 0.4f, 0.04f}));     // hose
    b.SetPaint({0.35f, 0.92f, 0.55f}, 0.0f);
    b.Box(P::Place({0, 0.74f, 0.418f}, {0.4f, 0.08f, 0.01f}));
    return mesh;
}

MeshData ModelMeshes::Tree() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetPaint({0.45f, 0.30f, 0.18f}, 0.0f);
    b.Frustum(P::Place({0, 0.15f, 0}, {0.16f, 0.3f, 0.16f}), 6, 0.8f);
    b.SetPaint({0.30f, 0.62f, 0.26f});
    // The three tiers overlap in height, and each is turned 25 degrees from the one below, about
    // half of a side's 51, so corners sit above faces. The last narrows to a point.
    b.Frustum(P::Place({0, 0.42f, 0}, {1.0f, 0.45f, 1.0f}), 7, 0.35f);
    b.Frustum(P::Place({0, 0.66f, 0}, {0.76f, 0.4f, 0.76f}, {0, 25, 0}), 7, 0.3f);
    b.Frustum(P::Place({0, 0.87f, 0}, {0.46f, 0.26f, 0.46f}, {0, 50, 0}), 7, 0.0f);
    return mesh;
}

MeshData ModelMeshes::Rock() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetPaint({0.56f, 0.54f, 0.51f});
    // The lower pole lies 0.2625 to 0.385 below the centre whatever the seed, so at 0.26 it always
    // dips under y = 0.
    b.Boulder(P::Place({0, 0.26f, 0}, glm::vec3(1.0f)), 11u);  // sunk a little into the ground
    return mesh;
}

MeshData ModelMeshes::Arrow() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetPaint(kWhite);
    // The shaft ends at z = 0.06, where the equally tall head begins and narrows to its tip at z =
    // 0.5.
    b.Box(P::Place({0, 0, -0.22f}, {0.38f, 1.0f, 0.56f}));
    b.Prism(glm::mat4(1.0f), {{-0.5f, 0.06f}, {0.5f, 0.06f}, {0.0f, 0.5f}});
    return mesh;
}

MeshData ModelMeshes::Coin() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // Turns the discs' axis from y to z, so their flat sides look along z.
    const glm::vec3 faceOnZ{90.0f, 0.0f, 0.0f};
    b.SetPaint({1.0f, 0.80f, 0.22f});
    b.Frustum(P::Place({0, 0, 0}, {1.0f, 0.16f, 1.0f}, faceOnZ), 14);
    b.SetPaint({0.93f, 0.62f, 0.10f});
    // Thicker by 0.04 than the outer disc, so it stands out 0.02 on each side.
    b.Frustum(P::Place({0, 0, 0}, {0.66f, 0.2f, 0.66f}, faceOnZ), 14);
    return mesh;
}

}  // namespace engine
