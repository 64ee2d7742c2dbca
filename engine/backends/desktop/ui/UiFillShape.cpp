/*
 * Turns an image's fill settings into triangles, three separate vertices each, in a vector the
 * caller can reuse. Build rejects empty cases and picks the shape, Quad makes rectangles and
 * strips, and Radial makes pie slices. Both take their vertices from At, which derives uv from the
 * position, so a partial fill crops the picture instead of squeezing it.
 */
#include "engine/backends/desktop/ui/UiFillShape.h"

#include "engine/ui/Image.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRadialSteps = 64;

FillVertex At(const Rect& rect, glm::vec2 point) {
    // Divides by the size, which Build has checked to be above zero.
    return {point, (point - rect.position) / rect.size};
}

void Quad(const Rect& rect, glm::vec2 min, glm::vec2 max, std::vector<FillVertex>& out) {
    const FillVertex a = At(rect, min);
    const FillVertex b = At(rect, {max.x, min.y});
    const FillVertex c = At(rect, max);
    const FillVertex d = At(rect, {min.x, max.y});
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from the centre at `angle` (screen angle: 0 right, pi/2 down) leaves the rectangle.
glm::vec2 EdgePoint(const Rect& rect, float angle) {
    const glm::vec2 half = rect.size * 0.5f;
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    // Distances along the ray to the left or right side and to the top or bottom; the nearer is
    // where it leaves. The 1e9 stands for sides a parallel ray never meets. In a 200 by 100
    // rectangle at 45 degrees these are about 141 and 71, so the ray leaves 50 right of and 50
    // below the centre.
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e9f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e9f;
    return rect.center() + direction * std::min(tx, ty);
}

void Radial(const Image& image, const Rect& rect, float amount, std::vector<FillVertex>& out) {
    // Origins 0..3 are bottom, right, top, left; on screen, y grows downwards.
    const float origins[4] = {kPi / 2.0f, 0.0f, -kPi / 2.0f, kPi};
    const float start = origins[std::clamp(image.fillOrigin, 0, 3)];
    // A positive angle turns clockwise because y grows downwards. A clockwise fill of 0.25 from
    // the top runs from -90 to 0 degrees, the upper right quarter. Build lets no zero amount
    // through, so dividing by the sweep below is valid.
    const float sweep = 2.0f * kPi * amount * (image.fillClockwise ? 1.0f : -1.0f);
    std::vector<float> angles;
    for (int i = 0; i <= kRadialSteps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / kRadialSteps);
    // The rectangle's corners, so the slice follows its edges exactly.
    const glm::vec2 half = rect.size * 0.5f;
    for (const glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                                   glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
        float angle = std::atan2(corner.y, corner.x);
        // atan2 answers within one turn around zero, but the sweep can run from pi to 3 pi or from
        // -pi/2 to -5 pi/2, so the corner is also tried whole turns away.
        for (int turn = -2; turn <= 2; ++turn) {
            const float candidate = angle + 2.0f * kPi * static_cast<float>(turn);
            const float along = (candidate - start) / sweep;
            if (along > 0.0f && along < 1.0f) angles.push_back(candidate);
        }
    }
    // Sorted by progress along the sweep rather than by angle, so counter-clockwise slices, where
    // the angles fall, also come out in order.
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    const FillVertex center = At(rect, rect.center());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        out.push_back(center);
        out.push_back(At(rect, EdgePoint(rect, angles[i])));
        out.push_back(At(rect, EdgePoint(rect, angles[i + 1])));
    }
}

}  // namespace

void UiFillShape::Build(const Image& image, const Rect& rect, std::vector<FillVertex>& out) {
    out.clear();
    if (rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
    // Without a fill method the image's fill amount is ignored.
    const float amount = image.fillMethod == FillMethod::None ? 1.0f : image.fillAmount();
    if (amount <= 0.0f) return;
    const glm::vec2 min = rect.min();
    const glm::vec2 max = rect.max();
    switch (image.fillMethod) {
        case FillMethod::None:
            Quad(rect, min, max, out);
            break;
        case FillMethod::Horizontal: {
            const float width = rect.size.x * amount;
            // Origin 1 grows from the right edge; other values grow from the left.
            if (image.fillOrigin == 1) {
                Quad(rect, {max.x - width, min.y}, max, out);
            } else {
                Quad(rect, min, {min.x + width, max.y}, out);
            }
            break;
        }
        case FillMethod::Vertical: {
            const float height = rect.size.y * amount;
            // Origin 1 grows down from the top; other values grow up from the bottom, which is
            // max.y on screen.
            if (image.fillOrigin == 1) {
                Quad(rect, min, {max.x, min.y + height}, out);
            } else {
                Quad(rect, {min.x, max.y - height}, max, out);
            }
            break;
        }
        case FillMethod::Radial360:
            Radial(image, rect, amount, out);
            break;
    }
}

}  // namespace engine
