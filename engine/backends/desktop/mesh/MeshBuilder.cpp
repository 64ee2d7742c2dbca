/*
 * Builds triangle lists from simple solids. Each shape computes its corners in unit space, moves
 * them through the placing matrix and hands them to Face, directly or by way of Quad; Face is
 * where vertices are appended. Quad judges which way is out from the part's centre, which suits
 * convex shapes. Paint and sunlight are builder state stamped on each vertex, so they must be set
 * before the shape is added.
 */
#include "engine/backends/desktop/mesh/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

glm::vec3 Apply(const glm::mat4& place, glm::vec3 point) {
    return glm::vec3(place * glm::vec4(point, 1.0f));
}

// A small deterministic hash in 0..1 for shaping boulders.
float Hash01(unsigned seed, unsigned index) {
    // Unsigned arithmetic wraps by definition, so large products are no error. The low 16 bits
    // divided by 65535 can reach both 0 and 1.
    unsigned h = seed * 747796405u + index * 2891336453u + 1u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

}  // namespace

void MeshBuilder::SetPaint(glm::vec3 color, float tint) {
    color_ = color;
    tint_ = tint;
}

glm::mat4 MeshBuilder::Place(glm::vec3 center, glm::vec3 size, glm::vec3 eulerDegrees) {
    // Read right to left: scale, then turn, then move. Sizes therefore apply along the shape's own
    // axes, before the turn.
    return glm::translate(glm::mat4(1.0f), center) * glm::mat4_cast(glm::quat(glm::radians(eulerDegrees))) *
           glm::scale(glm::mat4(1.0f), size);
}

void MeshBuilder::Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float area = glm::length(normal);
    // The cross product's length is twice the triangle's area. Coinciding corners give 0, and
    // returning here avoids dividing by it.
    if (area < 1e-9f) return;
    normal /= area;
    // Swapping two corners reverses the winding, so the vertex order and the normal keep agreeing.
    if (glm::dot(normal, outward) < 0.0f) {
        std::swap(b, c);
        normal = -normal;
    }
    for (const glm::vec3& corner : {a, b, c})
        mesh_.vertices.push_back({corner, normal, color_, tint_, sunlight_});
}

void MeshBuilder::Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 center) {
    // The corners must run around the edge, as the split is along a-c. If two neighbours coincide,
    // as at a cone's tip, one half has no area and Face drops it, leaving a single triangle.
    const glm::vec3 middle = (a + b + c + d) * 0.25f;
    Face(a, b, c, middle - center);
    Face(a, c, d, middle - center);
}

void MeshBuilder::Box(const glm::mat4& place) {
    const glm::vec3 center = Apply(place, glm::vec3(0.0f));
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // u must be an axis across n. For n = (0, 0, 1), u is (0, 1, 0) and v is (-1, 0, 0),
        // spanning a face at z = 0.5.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = n * 0.5f;
        const glm::vec3 h = u * 0.5f;
        const glm::vec3 w = v * 0.5f;
        Quad(Apply(place, c - h - w), Apply(place, c + h - w), Apply(place, c + h + w),
             Apply(place, c - h + w), center);
    }
}

void MeshBuilder::Frustum(const glm::mat4& place, int segments, float topScale) {
    const glm::vec3 center = Apply(place, glm::vec3(0.0f));
    const glm::vec3 bottomCenter = Apply(place, {0.0f, -0.5f, 0.0f});
    const glm::vec3 topCenter = Apply(place, {0.0f, 0.5f, 0.0f});
    const auto ring = [&](int i, float y, float radius) {
        // The modulo makes the last corner exactly the first, so the ring closes without a gap.
        const float angle = kTwoPi * static_cast<float>(i % segments) / static_cast<float>(segments);
        return Apply(place, {radius * std::cos(angle), y, radius * std::sin(angle)});
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = ring(i, -0.5f, 0.5f);
        const glm::vec3 b1 = ring(i + 1, -0.5f, 0.5f);
        const glm::vec3 t0 = ring(i, 0.5f, 0.5f * topScale);
        const glm::vec3 t1 = ring(i + 1, 0.5f, 0.5f * topScale);
        Quad(b0, b1, t1, t0, center);
        Face(bottomCenter, b0, b1, bottomCenter - center);
        // At topScale 0 all three corners meet in one point, and Face skips them.
        Face(topCenter, t0, t1, topCenter - center);
    }
}

void MeshBuilder::Sphere(const glm::mat4& place, int rings, int segments) {
    const glm::vec3 center = Apply(place, glm::vec3(0.0f));
    const auto point = [&](int ring, int segment) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const float around = kTwoPi * static_cast<float>(segment % segments) / static_cast<float>(segments);
        return Apply(place, 0.5f * glm::vec3(std::sin(polar) * std::cos(around), std::cos(polar),
                                             std::sin(polar) * std::sin(around)));
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s)
            Quad(point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s), center);
    }
}

void MeshBuilder::Boulder(const glm::mat4& place, unsigned seed) {
    constexpr int kRings = 4;
    constexpr int kSegments = 7;
    const glm::vec3 center = Apply(place, glm::vec3(0.0f));
    // Each shared corner is pushed in or out by its own amount, so neighbouring faces still meet.
    const auto point = [&](int ring, int segment) {
        const int wrapped = segment % kSegments;
        // A pole uses one index whatever the segment, so it gets a single radius. The corners
        // between use 9 to 29, and their angles the same numbers plus 97, clear of the radii.
        const unsigned index =
            ring == 0 ? 0u : (ring == kRings ? 1u : static_cast<unsigned>(2 + ring * kSegments + wrapped));
        const float radius = 0.5f * (0.75f + 0.35f * Hash01(seed, index));
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / kRings;
        // The shift stays within 0.3 of a segment, so neighbouring corners never change order.
        const float around =
            kTwoPi * (static_cast<float>(wrapped) + 0.3f * Hash01(seed, index + 97u)) / kSegments;
        glm::vec3 p = radius * glm::vec3(std::sin(polar) * std::cos(around), std::cos(polar),
                                         std::sin(polar) * std::sin(around));
        p.y *= 0.7f;  // boulders sit flatter than balls
        return Apply(place, p);
    };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s)
            Quad(point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s), center);
    }
}

void MeshBuilder::Plane(const glm::mat4& place) {
    // w = 0 leaves out the translation, giving a pure direction. Quad would not do here, since a
    // flat square's middle is its centre and yields no outward direction.
    const glm::vec3 up = glm::vec3(place * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    const glm::vec3 a = Apply(place, {-0.5f, 0.0f, -0.5f});
    const glm::vec3 b = Apply(place, {0.5f, 0.0f, -0.5f});
    const glm::vec3 c = Apply(place, {0.5f, 0.0f, 0.5f});
    const glm::vec3 d = Apply(place, {-0.5f, 0.0f, 0.5f});
    Face(a, b, c, up);
    Face(a, c, d, up);
}

void MeshBuilder::Prism(const glm::mat4& place, const std::vector<glm::vec2>& outline) {
    const size_t count = outline.size();
    glm::vec2 middle(0.0f);
    for (const glm::vec2& point : outline) middle += point / static_cast<float>(count);
    const glm::vec3 center = Apply(place, {middle.x, 0.0f, middle.y});
    const glm::vec3 up = glm::vec3(place * glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    const auto corner = [&](size_t i, float y) {
        return Apply(place, {outline[i % count].x, y, outline[i % count].y});
    };
    for (size_t i = 0; i < count; ++i) {
        Quad(corner(i, -0.5f), corner(i + 1, -0.5f), corner(i + 1, 0.5f), corner(i, 0.5f), center);
        // Caps are fans from corner 0: three points add one face per cap, at i = 1, and four add
        // two, at i = 1 and 2. A fan fills the outline only if it is convex.
        if (i >= 1 && i + 1 < count) {
            Face(corner(0, 0.5f), corner(i, 0.5f), corner(i + 1, 0.5f), up);
            Face(corner(0, -0.5f), corner(i, -0.5f), corner(i + 1, -0.5f), -up);
        }
    }
}

}  // namespace engine
