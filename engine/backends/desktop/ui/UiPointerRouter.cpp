/*
 * Keeps one grab per pointer from the press until its release, recording the widgets the press
 * took hold of. Down asks the hit test what lies under the point and stores the result, Move feeds
 * the held slider or scroll view, and Release ends the grab and decides whether it was a click. A
 * slider wins over a button, and while one is held the pointer does not scroll. Widgets are kept
 * as Refs and fetched again with Get before use, with a null check each time.
 */
#include "engine/backends/desktop/ui/UiPointerRouter.h"

#include "engine/backends/desktop/ui/SteeringWheel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiHitTest.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Considers just the one component the parent lookup returns: if that is inactive or disabled the
// result is null, with no search further up.
template <class T>
T* UsableAbove(Graphic* hit) {
    if (!hit) return nullptr;
    T* found = hit->gameObject().GetComponentInParent<T>();
    return found && found->IsActiveAndEnabled() ? found : nullptr;
}

Rect ScreenRectOf(const Component& widget) {
    const RectTransform* rect = widget.gameObject().GetComponent<RectTransform>();
    return rect ? rect->ScreenRect() : Rect{};
}

float DegreesAround(glm::vec2 center, glm::vec2 point) {
    const glm::vec2 d = point - center;
    return std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

UiPointerRouter::Grab* UiPointerRouter::Find(int pointer) {
    auto it =
        std::find_if(grabs_.begin(), grabs_.end(), [pointer](const Grab& g) { return g.pointer == pointer; });
    return it == grabs_.end() ? nullptr : &*it;
}

void UiPointerRouter::Down(int pointer, glm::vec2 point) {
    // A second Down without an Up drops the old grab without a click, so Find and Release can
    // count on one grab per pointer.
    if (Grab* held = Find(pointer)) Release(*held, false, point);
    Graphic* hit = UiHitTest::TopmostGraphic(world_, point);
    if (!hit) return;
    Grab grab;
    grab.pointer = pointer;
    grab.start = grab.last = point;
    grab.scroll = UsableAbove<ScrollRect>(hit);
    if (Slider* slider = UsableAbove<Slider>(hit)) {
        grab.slider = slider;
        grab.wheel = SteeringWheel::Holds(*slider);
        grab.grabValue = slider->value();
        // A plain slider jumps to the pressed point at once, while a wheel waits for movement and
        // turns from grabValue.
        if (!grab.wheel) DragSlider(grab, point);
    } else if (Button* button = UiHitTest::TopmostButton(world_, point); button && button->PointerDown()) {
        grab.button = button;
    }
    if (grab.slider || grab.button || grab.scroll) grabs_.push_back(grab);
}

void UiPointerRouter::Move(int pointer, glm::vec2 point) {
    Grab* grab = Find(pointer);
    if (!grab) return;
    if (grab->slider) {
        DragSlider(*grab, point);
    } else if (ScrollRect* scroll = grab->scroll.Get()) {
        // Measured from the start of the press, so slow drags add up. Three moves of 4 pixels
        // reach 12 and start the scroll, which then moves by the last 4 only.
        if (!grab->scrolling && glm::length(point - grab->start) >= kDragThreshold) {
            grab->scrolling = true;
            // A drag that scrolls is not a click on the button it started on.
            if (Button* button = grab->button.Get()) button->PointerUp();
            grab->button = nullptr;
        }
        if (grab->scrolling) ScrollBy(*scroll, point - grab->last);
    }
    // Must come after the drag code, which measures its step from the previous point.
    grab->last = point;
}

void UiPointerRouter::Up(int pointer, glm::vec2 point) {
    if (Grab* grab = Find(pointer)) Release(*grab, true, point);
}

void UiPointerRouter::Scroll(glm::vec2 point, float notches) {
    ScrollRect* scroll = UsableAbove<ScrollRect>(UiHitTest::TopmostGraphic(world_, point));
    if (!scroll) return;
    const float step = notches * kWheelStep;
    ScrollBy(*scroll, scroll->vertical ? glm::vec2(0.0f, step) : glm::vec2(step, 0.0f));
}

void UiPointerRouter::ReleaseAll() {
    while (!grabs_.empty()) Release(grabs_.front(), false, grabs_.front().last);
}

void UiPointerRouter::DragSlider(Grab& grab, glm::vec2 point) {
    Slider* slider = grab.slider.Get();
    if (!slider) return;
    const Rect rect = ScreenRectOf(*slider);
    if (grab.wheel) {
        // The angle jumps between 180 and -180 at the left of the centre. Going from 179 to -179
        // gives -358, which the correction below turns into a step of 2 degrees.
        float step = DegreesAround(rect.center(), point) - DegreesAround(rect.center(), grab.last);
        if (step > 180.0f) step -= 360.0f;
        if (step < -180.0f) step += 360.0f;
        grab.turned += step;
        slider->SetValue(SteeringWheel::ValueAfterTurn(*slider, grab.grabValue, grab.turned));
        return;
    }
    const bool alongX = rect.size.x >= rect.size.y;
    const float extent = alongX ? rect.size.x : rect.size.y;
    if (extent <= 0.0f) return;
    // A vertical slider grows upwards.
    const float fraction = alongX ? (point.x - rect.position.x) / extent : (rect.max().y - point.y) / extent;
    slider->SetNormalizedValue(std::clamp(fraction, 0.0f, 1.0f));
}

void UiPointerRouter::ScrollBy(ScrollRect& scroll, glm::vec2 delta) {
    const RectTransform* content = scroll.content.Get();
    if (!content) return;
    const Rect viewport = ScreenRectOf(scroll);
    // How far the content exceeds the viewport. An axis where it fits has range 0 and is skipped
    // below, which also avoids dividing by zero. With a range of 600, a drag of 60 lowers the
    // position by 0.1.
    const glm::vec2 range = glm::max(content->ScreenRect().size - viewport.size, glm::vec2(0.0f));
    glm::vec2 position = scroll.normalizedPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (range[axis] > 0.0f) position[axis] -= delta[axis] / range[axis];
    }
    scroll.SetNormalizedPosition(position);
}

void UiPointerRouter::Release(Grab& grab, bool click, glm::vec2 point) {
    // A copy, because `grab` refers to an element of grabs_ that the next line erases.
    const Grab ended = grab;
    std::erase_if(grabs_, [&](const Grab& g) { return g.pointer == ended.pointer; });
    if (Slider* slider = ended.slider.Get(); slider && ended.wheel)
        slider->SetValue(SteeringWheel::RestValue(*slider));
    Button* button = ended.button.Get();
    if (!button) return;
    button->PointerUp();
    if (click && UiHitTest::TopmostButton(world_, point) == button) button->Press();
}

}  // namespace engine
