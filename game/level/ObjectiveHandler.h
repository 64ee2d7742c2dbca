#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Level.h"

#include <string>
#include <vector>

namespace trailbus {

// The level's objective tracker: the current objective's objects are shown; reaching it flashes the
// screen, swaps in the next objective's objects under the flash, and the last one completes the
// level. A Kill objective counts its objects down on screen.
class ObjectiveHandler : public engine::Component {
public:
    // Set while the tracker exists.
    static ObjectiveHandler* instance;

    ObjectiveHandler();
    ~ObjectiveHandler() override;

    std::vector<Level> AllObjectives;     // by level table index
    engine::Ref<engine::Image> toFade;    // full-screen flash
    engine::Ref<engine::Text> enemytext;  // a Kill objective's count; its parent is the counter panel
    engine::Ref<engine::Text> lastcheckpointtext;  // its parent is the message panel
    int Progress = 0;                              // index of the current objective
    int Enemies = 0;                               // objects left of the current Kill objective

    void Start() override;
    void Update() override;

    // Starts tracking the level's objectives from the first.
    void InitObjeiveMech();
    // The current objective is reached.
    void Progressed();
    // One object of the current Kill objective is done.
    void EnemyKilled();
    // Shows `settext` in the message panel 0.1 s later and hides the panel 5 s after the call.
    void settextontext(const std::string& settext);
    void on_highlightedtext();
    void off_highlightedtext();
    // Scene steps of two transport levels (table indices 6 and 8): their loaded cars' first props
    // go, and the objective dialog gives the next job.
    void VehicleMakeActive();
    void VehicleMakeActiveLevel9();

private:
    const Level* CurrentLevel() const;
    const Objective* ObjectiveAt(int index) const;
    void ShowCounter(const Objective& objective);
    void SwapObjects();
    void HideFirstPropOfFirstTwo(size_t levelIndex);

    int currentLevel = 0;
    bool Started = false;
    bool fading = false;
    bool fadeIn = false;
    bool fadeOut = false;
};

}  // namespace trailbus
