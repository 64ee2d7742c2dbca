#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>

namespace trailbus {

class RateUsManager;

// The rating panel's stars: a choice lights the stars one by one, is reported, and closes the
// panel. The stars run in real time, so they also play over a paused level.
class RateUsHandler : public engine::Component {
public:
    static constexpr int kStars = 5;

    engine::Ref<RateUsManager> rateUsManager;                      // its panel is the one closed
    engine::Ref<engine::GameObject> Hand;                          // the pointer hint
    std::array<engine::Ref<engine::GameObject>, kStars> AllStars;  // first to fifth

    // Bound to the star buttons with stars / 5 (0.2 to 1.0).
    void FillImage(float fillAmount);
    // The click, and the answer recorded.
    void LetterClick();

    // Closes the panel without an answer.
    void NotNow();

    // Each opening starts with no star lit and the hint shown.
    void OnEnable() override;
    // A choice still lighting its stars is dropped: its answer is not recorded.
    void OnDisable() override;

private:
    engine::Routine Stars(float fillAmount);

    engine::RoutineHandle starRoutine_;
};

}  // namespace trailbus
