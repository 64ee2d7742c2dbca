/*
 * Drives a pointer router with made-up presses, moves, releases and wheel turns and checks what
 * buttons, scroll views and sliders make of them. The fixture builds widgets under one canvas, and
 * its buttons write their events into a shared list, so a test can compare the events and their
 * order. A frame runs between building the widgets and the first pointer event; MakeSlider does
 * that itself, while the tests with buttons do it on their own.
 */
#include "engine/backends/desktop/ui/UiPointerRouter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

struct DesktopUiPointer : ::testing::Test {
    TestWorld w;
    // Members are built in this order, so the world exists before the canvas and the router that
    // use it.
    GameObject& canvas = w.world.CreateObject("Canvas");
    UiPointerRouter router{w.world};
    std::vector<std::string> heard;

    DesktopUiPointer() { canvas.AddComponent<Canvas>(); }

    GameObject& Widget(const std::string& name, GameObject& parent, glm::vec2 topLeft, glm::vec2 size) {
        GameObject& object = w.world.CreateObject(name, &parent);
        auto& rect = object.AddComponent<RectTransform>();
        // With anchors and pivot all zero, anchoredPosition is the offset of the widget's top-left
        // corner from its parent's, and sizeDelta is its full size.
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
        rect.anchoredPosition = topLeft;
        rect.sizeDelta = size;
        return object;
    }

    // A button at (100, 100) of 200 x 100 that reports what happens to it.
    Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 topLeft = {100, 100}) {
        GameObject& object = Widget(name, parent, topLeft, {200, 100});
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        // The name is captured by copy because the listener outlives this call.
        button.onClick.AddListener([this, name] { heard.push_back(name + " click"); });
        button.onPointerDown.AddListener([this, name] { heard.push_back(name + " down"); });
        button.onPointerUp.AddListener([this, name] { heard.push_back(name + " up"); });
        return button;
    }

    Slider& MakeSlider(GameObject& object) {
        Slider& slider = object.AddComponent<Slider>();
        slider.SetRange(-1.0f, 1.0f);
        w.Frames(1);
        return slider;
    }
};

TEST_F(DesktopUiPointer, AButtonIsClickedWhenThePointerLetsGoStillOverIt) {
    MakeButton("Play", canvas);
    w.Frames(1);
    // The button spans x 100 to 300 and y 100 to 200, so this whole path stays on it.
    router.Down(0, {150, 150});
    router.Move(0, {180, 160});
    router.Up(0, {190, 170});
    EXPECT_EQ(heard, (std::vector<std::string>{"Play down", "Play up", "Play click"}));

    heard.clear();
    router.Down(0, {150, 150});
    router.Up(0, {600, 600});
    EXPECT_EQ(heard, (std::vector<std::string>{"Play down", "Play up"})) << "let go elsewhere: no click";
}

TEST_F(DesktopUiPointer, HeldButtonsStayDownForEachPointerUntilItLetsGo) {
    Button& gas = MakeButton("Gas", canvas);
    Button& brake = MakeButton("Brake", canvas, {400, 100});
    w.Frames(1);
    router.Down(1, {150, 150});
    router.Down(2, {450, 150});
    EXPECT_TRUE(gas.pressed());
    EXPECT_TRUE(brake.pressed());
    router.Up(2, {450, 150});
    EXPECT_TRUE(gas.pressed());
    EXPECT_FALSE(brake.pressed());
    // Pointer 1 still holds Gas here; the release must free it without counting as a click.
    router.ReleaseAll();
    EXPECT_FALSE(gas.pressed());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Gas click"), 0)
        << "letting go for lost focus is no click";
}

TEST_F(DesktopUiPointer, APanelOverTheButtonTakesTheClick) {
    MakeButton("Play", canvas);
    // Made after the button, so it lies on top, and its Image is enough to catch the pointer: Play
    // does not even hear a press.
    Widget("Panel", canvas, {0, 0}, {1280, 720}).AddComponent<Image>();
    w.Frames(1);
    router.Down(0, {150, 150});
    router.Up(0, {150, 150});
    EXPECT_TRUE(heard.empty());
}

TEST_F(DesktopUiPointer, DraggingAScrollViewScrollsItAndIsNoClickOnTheButtonItStartedOn) {
    GameObject& view = Widget("View", canvas, {0, 0}, {400, 300});
    view.AddComponent<Image>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    GameObject& content = Widget("Content", view, {0, 0}, {400, 900});
    scroll.content = content.GetComponent<RectTransform>();
    MakeButton("Item", content);
    w.Frames(1);

    router.Down(0, {150, 150});
    router.Move(0, {150, 120});
    router.Move(0, {150, 90});  // 60 px up: a tenth of the 600 px the content can travel
    router.Up(0, {150, 90});
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.1f, 1e-4f);
    // The content moved up with the pointer, so Item now spans y 40 to 140 and the release at 90
    // is still over it. The drag alone cancels the click.
    EXPECT_EQ(heard, (std::vector<std::string>{"Item down", "Item up"}));

    router.Scroll({150, 150}, -2.0f);  // two notches down the list
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.1f + 2.0f * UiPointerRouter::kWheelStep / 600.0f, 1e-4f);
}

TEST_F(DesktopUiPointer, ASliderFollowsThePointerAlongItsTrack) {
    GameObject& track = Widget("Volume", canvas, {100, 100}, {400, 40});
    track.AddComponent<Image>();
    Slider& slider = MakeSlider(track);
    // 100 px into a track of 400 px gives 0.25.
    router.Down(0, {200, 120});
    EXPECT_NEAR(slider.normalizedValue(), 0.25f, 1e-4f);
    // The track ends at x = 500, so the value stops at 1 instead of growing on.
    router.Move(0, {900, 120});
    EXPECT_NEAR(slider.normalizedValue(), 1.0f, 1e-4f);
    router.Up(0, {900, 120});
    EXPECT_NEAR(slider.normalizedValue(), 1.0f, 1e-4f) << "a plain slider keeps its value";
}

TEST_F(DesktopUiPointer, ASteeringWheelTurnsAroundItsCentreAndSpringsBack) {
    GameObject& wheel = Widget("SteeringWheel", canvas, {100, 400}, {200, 200});
    Image& picture = Widget("WheelImage", wheel, {0, 0}, {200, 200}).AddComponent<Image>();
    picture.sprite = "steering_wheel";
    Slider& slider = MakeSlider(wheel);
    std::vector<float> steering;
    slider.onValueChanged.AddListener([&](float value) { steering.push_back(value); });

    const glm::vec2 center{200, 500};
    router.Down(0, center + glm::vec2(0, -80));  // grab the top of the rim
    EXPECT_EQ(slider.value(), 0.0f) << "grabbing does not turn";
    for (int degrees = 10; degrees <= 90; degrees += 10) {
        // Taking off 90 puts 0 degrees at the top of the rim, and because y grows downwards a
        // rising angle runs clockwise, ending at the right.
        const float a = glm::radians(static_cast<float>(degrees) - 90.0f);
        router.Move(0, center + 80.0f * glm::vec2(std::cos(a), std::sin(a)));
    }
    // A quarter turn clockwise of the 135 degrees to full lock.
    EXPECT_NEAR(slider.value(), 90.0f / 135.0f, 1e-3f);
    router.Up(0, center + glm::vec2(80, 0));
    EXPECT_EQ(slider.value(), 0.0f);
    // The spring back is reported to listeners too, so whatever steers hears the return to zero.
    EXPECT_EQ(steering.back(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
