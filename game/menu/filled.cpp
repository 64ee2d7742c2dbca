/*
 * Eases a bar's fill toward a percentage, frame by frame.
 */
#include "game/menu/filled.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <string>

namespace trailbus {

namespace {
constexpr float kEasePerSecond = 5.0f;
}

void filled::OnEnable() {
    // Without a child, or an Image on it, `image` stays null and Update does nothing.
    engine::GameObject* first = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
    image = first ? first->GetComponent<engine::Image>() : nullptr;
}

void filled::Update() {
    if (!image) return;
    // Limited to 1 so that a long frame lands on the endpoint instead of passing it; a 0.02 s
    // frame closes a tenth of the gap.
    const float step = std::min(1.0f, std::max(0.0f, kEasePerSecond * world().time().deltaTime()));
    image->SetFillAmount(image->fillAmount() + (endpoint / 100.0f - image->fillAmount()) * step);
}

void filled::SetEndpoint(int newEndpoint) {
    endpoint = static_cast<float>(newEndpoint);
    if (value) value->text = std::to_string(newEndpoint);
}

}  // namespace trailbus
