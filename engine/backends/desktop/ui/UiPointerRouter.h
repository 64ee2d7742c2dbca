#pragma once

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Button;
class ScrollRect;
class Slider;
class World;

// Turns pointers on the reference screen (the mouse and each finger) into what the engine's UI
// widgets expect: a button is held from the pointer going down on it and clicked when it lets go
// still over it; a slider follows the pointer (a steering wheel turns around its centre and springs
// back); a scroll view follows a drag that starts on it and the mouse wheel. Called between frames.
class UiPointerRouter {
public:
    static constexpr float kDragThreshold = 10.0f;  // reference pixels a press moves before it scrolls
    static constexpr float kWheelStep = 60.0f;      // reference pixels per wheel notch

    explicit UiPointerRouter(World& world) : world_(world) {}

    // `pointer` names the mouse or a finger; points are reference pixels.
    void Down(int pointer, glm::vec2 point);
    void Move(int pointer, glm::vec2 point);
    void Up(int pointer, glm::vec2 point);
    // `notches` above 0 move the content under `point` down (showing what is above).
    void Scroll(glm::vec2 point, float notches);
    // Lets every held widget go without a click, as when the window loses the pointer.
    void ReleaseAll();

private:
    struct Grab {
        int pointer = 0;
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<ScrollRect> scroll;
        glm::vec2 start{0.0f};
        glm::vec2 last{0.0f};
        bool wheel = false;
        float grabValue = 0.0f;
        float turned = 0.0f;  // degrees the pointer went round a wheel's centre since it went down
        bool scrolling = false;
    };

    Grab* Find(int pointer);
    void DragSlider(Grab& grab, glm::vec2 point);
    static void ScrollBy(ScrollRect& scroll, glm::vec2 delta);
    void Release(Grab& grab, bool click, glm::vec2 point);

    World& world_;
    std::vector<Grab> grabs_;
};

}  // namespace engine
