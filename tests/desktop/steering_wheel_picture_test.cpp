#include "engine/backends/desktop/ui/SpritePainter.h"
#include "engine/backends/desktop/ui/SteeringWheel.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine::testing {
namespace {

// The wheel is drawn on a polygon around its disc; nothing of the picture may lie beyond it.
TEST(DesktopSteeringWheelPicture, NothingOfTheWheelLiesOutsideTheDiscItIsDrawnOn) {
    const std::optional<PixelImage> wheel = SpritePainter::Paint("steering_wheel");
    ASSERT_TRUE(wheel);
    const glm::vec2 half(static_cast<float>(wheel->width) * 0.5f, static_cast<float>(wheel->height) * 0.5f);
    int coloured = 0;
    int outside = 0;
    for (int y = 0; y < wheel->height; ++y) {
        for (int x = 0; x < wheel->width; ++x) {
            const glm::vec2 fromCenter = (glm::vec2(x, y) + 0.5f - half) / half;
            if (wheel->Get(x, y).a <= 0.0f) continue;
            ++coloured;
            if (glm::length(fromCenter) > SteeringWheel::kPictureRadius) ++outside;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(coloured, wheel->width * wheel->height / 2);
}

}  // namespace
}  // namespace engine::testing
