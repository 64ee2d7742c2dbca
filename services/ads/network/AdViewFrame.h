#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace trailbus {

// Where an ad view sits on the screen.
enum class AdViewPosition { TopCenter, BottomLeft };

// A banner or medium rectangle of the simulated networks: a framed placeholder at its place on the
// screen, on a canvas above the game's own and below the full-screen advert.
class AdViewFrame : public engine::Component {
public:
    engine::Ref<engine::Image> background;  // the view's strip around the creative
    engine::Ref<engine::Text> label;

    // A hidden frame of `size` reference pixels at `position` on `canvas`.
    static AdViewFrame& Create(engine::World& world, engine::GameObject& canvas, const std::string& name,
                               AdViewPosition position, glm::vec2 size, const std::string& caption);

    void SetBackground(glm::vec4 color);
    void Resize(glm::vec2 size);
    void SetShown(bool shown);
    bool Shown() const;
};

}  // namespace trailbus
