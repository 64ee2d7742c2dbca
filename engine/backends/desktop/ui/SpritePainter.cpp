/*
 * Paints small pictures in code from signed distance functions. Each sprite function stacks layers
 * on a Canvas, which turns the distance at a pixel into coverage and blends the layer's colour
 * over what is there, then gives up its image. PaintAll walks Names, lets Paint pick the function
 * for each name and builds mip levels from the result. Names and the comparisons in Paint must
 * stay in step, as a name Paint does not know is left out of the pictures.
 */
#include "engine/backends/desktop/ui/SpritePainter.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Signed distances in pixels: negative inside.
float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}
float Ring(glm::vec2 p, glm::vec2 c, float outer, float inner) {
    const float d = glm::length(p - c);
    // The larger distance wins, which keeps only what is inside the outer circle and outside the
    // inner one. With radii 118 and 92, a point 100 from the centre gives max(-18, -8) = -8, and
    // one at 80 gives 12, in the hole.
    return std::max(d - outer, inner - d);
}
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 ab = b - a;
    // t is the nearest point's place along the line, and clamping it to the ends gives round caps.
    // The ends must differ, as their squared distance is the divisor.
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
}
// The nearest edge gives the distance and an even-odd crossing test gives the sign. An empty list
// skips the loop and returns 1e9, far outside.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points) {
    float distance = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 a = points[j];
        const glm::vec2 b = points[i];
        distance = std::min(distance, Segment(p, a, b, 0.0f));
        // Counts edges crossed by a ray going right from p. The uneven comparison counts a vertex
        // shared by two edges once and skips level edges, so a.y - b.y is not zero when it
        // divides.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? -distance : distance;
}

std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, outer and inner in turn. The first angle is -90 degrees,
        // which is up because y grows downwards, so the star stands on two tips.
        const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(c + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

// A picture painted layer over layer; each layer covers where its distance is below zero.
class Canvas {
public:
    explicit Canvas(int size) : image_(size, size) {}

    void Layer(const std::function<float(glm::vec2)>& distance, glm::vec3 color, float alpha = 1.0f) {
        for (int y = 0; y < image_.height; ++y) {
            for (int x = 0; x < image_.width; ++x) {
                // Sampled at the pixel's centre, so pixel 0 is tested at 0.5.
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // The edge is a ramp one pixel wide: a distance of -0.5 covers fully, 0 covers
                // half and 0.5 not at all.
                const float cover = glm::clamp(0.5f - distance(p), 0.0f, 1.0f) * alpha;
                if (cover <= 0.0f) continue;
                const glm::vec4 below = image_.Get(x, y);
                const float outAlpha = cover + below.a * (1.0f - cover);
                // Colours are stored without alpha multiplied in, hence the division. It cannot be
                // by zero, since cover is above zero here. A half-covered pixel over a fully
                // transparent one keeps the layer's full colour with alpha 0.5.
                const glm::vec3 mixed =
                    (color * cover + glm::vec3(below) * below.a * (1.0f - cover)) / outAlpha;
                image_.Set(x, y, glm::vec4(mixed, outAlpha));
            }
        }
    }
    // Moves the image out, so this must be the last call on a Canvas.
    PixelImage Take() { return std::move(image_); }

private:
    PixelImage image_;
};

PixelImage SteeringWheel() {
    Canvas canvas(256);
    const glm::vec2 c(128.0f);
    // The widest layer, so it sets the reach that SteeringWheel::kPictureRadius must enclose:
    // 124.5 of 128 with the soft edge is about 0.973, under 0.98. A wider shadow would be cut by
    // the polygon in UiPainter::PaintTurned.
    canvas.Layer([&](glm::vec2 p) { return Circle(p, c, 124.0f) - 0.0f; }, glm::vec3(0.0f),
                 0.25f);  // soft shadow
    canvas.Layer([&](glm::vec2 p) { return Ring(p, c, 118.0f, 92.0f); }, glm::vec3(0.16f, 0.16f, 0.18f));
    canvas.Layer([&](glm::vec2 p) { return Ring(p, c, 112.0f, 98.0f); }, glm::vec3(0.27f, 0.27f, 0.30f));
    // Spokes to the right, left and bottom; the top is left for the orange mark.
    for (float angle : {0.0f, kPi, kPi / 2.0f}) {
        const glm::vec2 end = c + 100.0f * glm::vec2(std::cos(angle), std::sin(angle));
        canvas.Layer([&](glm::vec2 p) { return Segment(p, c, end, 11.0f); }, glm::vec3(0.22f, 0.22f, 0.25f));
    }
    canvas.Layer([&](glm::vec2 p) { return Circle(p, c, 34.0f); }, glm::vec3(0.30f, 0.30f, 0.33f));
    canvas.Layer([&](glm::vec2 p) { return Circle(p, c, 16.0f); }, glm::vec3(0.85f, 0.85f, 0.88f));
    canvas.Layer([&](glm::vec2 p) { return Segment(p, c + glm::vec2(0, -116), c + glm::vec2(0, -95), 6.0f); },
                 glm::vec3(1.0f, 0.55f, 0.12f));
    return canvas.Take();
}

PixelImage Coin() {
    Canvas canvas(128);
    const glm::vec2 c(64.0f);
    canvas.Layer([&](glm::vec2 p) { return Circle(p, c, 60.0f); }, glm::vec3(0.86f, 0.55f, 0.08f));
    canvas.Layer([&](glm::vec2 p) { return Circle(p, c, 52.0f); }, glm::vec3(1.0f, 0.80f, 0.20f));
    const std::vector<glm::vec2> star = StarPoints(c, 30.0f, 13.0f);
    canvas.Layer([&](glm::vec2 p) { return Polygon(p, star); }, glm::vec3(1.0f, 0.93f, 0.55f));
    // The second term keeps only points with x + y below 110. The centre has 128, so the shine is
    // an arc on the upper left of the rim.
    canvas.Layer([&](glm::vec2 p) { return std::max(Ring(p, c, 50.0f, 44.0f), p.x + p.y - 110.0f); },
                 glm::vec3(1.0f, 0.95f, 0.7f), 0.6f);
    return canvas.Take();
}

PixelImage RingSprite() {
    Canvas canvas(128);
    canvas.Layer([](glm::vec2 p) { return Ring(p, glm::vec2(64.0f), 62.0f, 46.0f); }, glm::vec3(1.0f));
    return canvas.Take();
}

PixelImage CircleSprite() {
    Canvas canvas(128);
    canvas.Layer([](glm::vec2 p) { return Circle(p, glm::vec2(64.0f), 62.0f); }, glm::vec3(1.0f));
    return canvas.Take();
}

PixelImage Landslide() {
    Canvas canvas(128);
    const std::vector<glm::vec2> outer{{64, 8}, {122, 114}, {6, 114}};
    const std::vector<glm::vec2> inner{{64, 26}, {106, 104}, {22, 104}};
    // Taking a constant off a distance grows the shape by that many pixels and rounds its corners.
    canvas.Layer([&](glm::vec2 p) { return Polygon(p, outer) - 4.0f; }, glm::vec3(0.08f));
    canvas.Layer([&](glm::vec2 p) { return Polygon(p, inner) - 2.0f; }, glm::vec3(1.0f, 0.80f, 0.10f));
    const std::vector<glm::vec2> slope{{40, 100}, {98, 100}, {40, 56}};
    canvas.Layer([&](glm::vec2 p) { return Polygon(p, slope); }, glm::vec3(0.12f));
    // Each rock packs its centre in x and y and its radius in z.
    for (const glm::vec3 rock : {glm::vec3(70, 70, 7), glm::vec3(82, 84, 6), glm::vec3(64, 90, 5)})
        canvas.Layer([&](glm::vec2 p) { return Circle(p, glm::vec2(rock), rock.z); }, glm::vec3(0.12f));
    return canvas.Take();
}

PixelImage StarSprite() {
    Canvas canvas(128);
    // The centre is below the middle because a star reaches 60 up but only about 48.5 down; it
    // spans roughly 8 to 116.5.
    const std::vector<glm::vec2> star = StarPoints(glm::vec2(64.0f, 68.0f), 60.0f, 25.0f);
    canvas.Layer([&](glm::vec2 p) { return Polygon(p, star); }, glm::vec3(1.0f));
    return canvas.Take();
}

PixelImage ArrowSprite() {
    Canvas canvas(128);
    const std::vector<glm::vec2> arrow{{8, 48}, {68, 48}, {68, 18}, {120, 64}, {68, 110}, {68, 80}, {8, 80}};
    canvas.Layer([&](glm::vec2 p) { return Polygon(p, arrow); }, glm::vec3(1.0f));
    return canvas.Take();
}

// A padlock: the shackle over a rounded body with its keyhole left open.
PixelImage LockSprite() {
    Canvas canvas(128);
    // The ring is cut off at y 62, which leaves an arch with its ends hidden in the body, whose
    // top is at 54.
    canvas.Layer(
        [](glm::vec2 p) { return std::max(Ring(p, glm::vec2(64.0f, 54.0f), 32.0f, 21.0f), p.y - 62.0f); },
        glm::vec3(1.0f));
    canvas.Layer(
        [](glm::vec2 p) {
            // A rounded box: half extents of 36 by 26 grown by a radius of 8, so it covers 20 to
            // 108 across and 54 to 122 down.
            const glm::vec2 d = glm::abs(p - glm::vec2(64.0f, 88.0f)) - glm::vec2(36.0f, 26.0f);
            const float body =
                glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - 8.0f;
            const float keyhole =
                std::min(Circle(p, glm::vec2(64.0f, 82.0f), 9.0f),
                         Segment(p, glm::vec2(64.0f, 82.0f), glm::vec2(64.0f, 102.0f), 4.5f));
            // Negating the keyhole turns it inside out, so the maximum cuts it from the body and
            // those pixels stay unpainted.
            return std::max(body, -keyhole);
        },
        glm::vec3(1.0f));
    return canvas.Take();
}

}  // namespace

const std::vector<std::string_view>& SpritePainter::Names() {
    // The views point at string literals, so the names copied into Pictures stay valid for the
    // whole run.
    static const std::vector<std::string_view> names{"steering_wheel", "coin", "gauge", "landslide", "circle",
                                                     "ring",           "star", "arrow", "lock"};
    return names;
}

SpritePainter::Pictures SpritePainter::PaintAll() {
    Pictures pictures;
    for (std::string_view name : Names()) {
        if (std::optional<PixelImage> image = Paint(name))
            pictures.emplace_back(name, MipChain::Of(std::move(*image)));
    }
    return pictures;
}

std::optional<PixelImage> SpritePainter::Paint(std::string_view name) {
    if (name == "steering_wheel") return SteeringWheel();
    if (name == "coin") return Coin();
    if (name == "gauge" || name == "ring") return RingSprite();
    if (name == "landslide") return Landslide();
    if (name == "circle") return CircleSprite();
    if (name == "star") return StarSprite();
    if (name == "arrow") return ArrowSprite();
    if (name == "lock") return LockSprite();
    return std::nullopt;
}

}  // namespace engine
