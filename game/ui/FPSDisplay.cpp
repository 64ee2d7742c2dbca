/*
 * Positions a text strip once in Awake, then rewrites it every Update with a smoothed frame time.
 * Missing RectTransform or Text components are added, so the object needs no prepared layout.
 */
#include "game/ui/FPSDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace trailbus {

void FPSDisplay::Awake() {
    const glm::vec2 screen = engine::Canvas::kReferenceSize;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) rect = &gameObject().AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = {XPosition, YPosition};
    rect->sizeDelta = {screen.x, screen.y / 50.0f};
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!label) label = &gameObject().AddComponent<engine::Text>();
    label->color = glm::vec4(1.0f);
    label->alignment = engine::TextAlignment::MiddleLeft;
    label->fontSize = screen.y / 10.0f;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the latest frame time, so spikes are damped: from 0, two 20 ms
    // frames give 2 ms, then 3.8 ms.
    deltaTime += (world().time().unscaledDeltaTime() - deltaTime) * 0.1f;
    if (auto* label = gameObject().GetComponent<engine::Text>()) {
        // A zero average prints 0 fps instead of dividing by zero.
        label->text = fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f,
                                  deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f);
    }
}

}  // namespace trailbus
