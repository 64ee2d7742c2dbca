/*
 * Checks the triangles drawn for a partly filled image, working only on the vertex list that
 * UiFillShape::Build gives back. A table of cases sets fill method, origin, direction and amount,
 * and each shape is judged by its total area and by a rectangle its corners must stay within. The
 * two checks need each other, since area alone would accept a part filled from the wrong side.
 */
#include "engine/backends/desktop/ui/UiFillShape.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <cmath>

namespace engine::testing {
namespace {

// Sums half the cross product of two edges per triangle. The absolute value makes winding
// irrelevant, but overlapping triangles count twice, so an overlap shows up as too much area.
float Area(const std::vector<FillVertex>& triangles) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position;
        const glm::vec2 b = triangles[i + 1].position;
        const glm::vec2 c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(DesktopUiFill, TheFilledPartStartsAtTheOriginAndCoversTheAmount) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Rect covered;  // the part of the 200 x 100 rectangle at (100, 50) that must hold every corner
    };
    // Neither square nor at zero, so swapped axes or a forgotten offset show. y grows downwards:
    // the bottom half begins at y = 100.
    const Rect whole{{100, 50}, {200, 100}};
    const Case cases[] = {
        {"no fill", FillMethod::None, 0, true, 0.3f, whole},
        {"from the left", FillMethod::Horizontal, 0, true, 0.25f, {{100, 50}, {50, 100}}},
        {"from the right", FillMethod::Horizontal, 1, true, 0.25f, {{250, 50}, {50, 100}}},
        {"from the bottom", FillMethod::Vertical, 0, true, 0.5f, {{100, 100}, {200, 50}}},
        {"from the top", FillMethod::Vertical, 1, true, 0.5f, {{100, 50}, {200, 50}}},
        {"a quarter clockwise from the top", FillMethod::Radial360, 2, true, 0.25f, {{200, 50}, {100, 50}}},
        {"a quarter anticlockwise from the top",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         {{100, 50}, {100, 50}}},
        {"half clockwise from the bottom", FillMethod::Radial360, 0, true, 0.5f, {{100, 50}, {100, 100}}},
    };
    TestWorld w;
    Image& image = w.world.CreateObject("Gauge").AddComponent<Image>();
    // Shared by the cases, so Build has to replace the old contents; leftovers would add to the
    // next area.
    std::vector<FillVertex> shape;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        UiFillShape::Build(image, whole, shape);
        ASSERT_FALSE(shape.empty());
        const float expected = c.method == FillMethod::None ? 1.0f : c.amount;
        // A quarter of 200 x 100 is 5000, exactly the area of the 50 x 100 or 100 x 50 rectangle
        // in its row.
        EXPECT_NEAR(Area(shape), whole.size.x * whole.size.y * expected, 1.0f);
        for (const FillVertex& v : shape) {
            EXPECT_GE(v.position.x, c.covered.min().x - 0.01f);
            EXPECT_LE(v.position.x, c.covered.max().x + 0.01f);
            EXPECT_GE(v.position.y, c.covered.min().y - 0.01f);
            EXPECT_LE(v.position.y, c.covered.max().y + 0.01f);
            // The picture is stretched over the whole rectangle, not over the filled part.
            EXPECT_NEAR(v.uv.x, (v.position.x - 100.0f) / 200.0f, 1e-4f);
        }
    }
}

TEST(DesktopUiFill, NothingIsDrawnOfAnEmptyFill) {
    TestWorld w;
    Image& image = w.world.CreateObject("Gauge").AddComponent<Image>();
    image.fillMethod = FillMethod::Radial360;
    image.SetFillAmount(0.0f);
    // Starts with one vertex, so an empty result proves that Build clears the list.
    std::vector<FillVertex> shape{FillVertex{}};
    UiFillShape::Build(image, {{0, 0}, {50, 50}}, shape);
    EXPECT_TRUE(shape.empty());
}

}  // namespace
}  // namespace engine::testing
