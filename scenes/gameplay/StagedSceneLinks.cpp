/*
 * Connects the objects of a built level by name, reading the names from its definitions. Link
 * looks up each definition's object in the level's group and, by kind, sets up the component it
 * finds there; Found turns name lists into references for pauses and intros. A pause gets
 * listeners that act when its trigger raises the events, while the other kinds are settled at
 * once. A definition or listed name without a matching object is passed over, so the objects must
 * exist before Link runs.
 */
#include "scenes/gameplay/StagedSceneLinks.h"

#include "engine/core/GameObject.h"
#include "game/level/CheckpointController.h"
#include "game/level/ScreenShotTaker.h"
#include "game/level/TriggerDetection.h"
#include "game/ui/CameraAnimation.h"
#include "game/ui/CutsceneManager.h"
#include "game/ui/LevelIntro.h"

#include <vector>

namespace trailbus {

namespace {

std::vector<engine::Ref<engine::GameObject>> Found(engine::GameObject& group,
                                                   const std::vector<std::string>& names) {
    // Names without an object are dropped, so the result can be shorter than the list and
    // positions in the two needn't match.
    std::vector<engine::Ref<engine::GameObject>> found;
    for (const std::string& name : names) {
        if (engine::GameObject* object = group.Find(name)) found.emplace_back(object);
    }
    return found;
}

void SetAllShown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& object : objects) {
        if (object) object->SetActive(shown);
    }
}

}  // namespace

void StagedSceneLinks::Link(engine::GameObject& group, const LevelDefinition& level,
                            const CheckpointController* chain) {
    for (const LevelObjectDefinition& object : level.objects) {
        engine::GameObject* node = group.Find(object.name);
        if (!node) continue;
        switch (object.kind) {
            case LevelObjectKind::ScriptedPause:
                LinkPause(*node, group, object.hazard);
                break;
            case LevelObjectKind::Intro:
                LinkIntro(*node, group, object.hazard);
                break;
            case LevelObjectKind::Cutscene:
                // An empty name or "player" leaves the animation's target as it already is.
                if (auto* animation = node->GetComponent<CameraAnimation>();
                    animation && !object.hazard.lookAt.empty() && object.hazard.lookAt != "player")
                    animation->rotationSettings.Target = group.Find(object.hazard.lookAt);
                break;
            case LevelObjectKind::PhotoSpot: {
                const int index = object.stage.checkpoint;
                auto* spot = node->GetComponent<ScreenShotTaker>();
                // With three checkpoints, indexes 0 to 2 link the spot; -1, 3 or a null chain
                // leaves its checkpoint untouched.
                if (spot && chain && index >= 0 && static_cast<size_t>(index) < chain->CheckpointsList.size())
                    spot->checkpoint = chain->CheckpointsList[static_cast<size_t>(index)];
                break;
            }
            default:
                break;
        }
    }
}

void StagedSceneLinks::LinkPause(engine::GameObject& node, engine::GameObject& group,
                                 const HazardDefinition& pause) {
    auto* trigger = node.GetComponent<TriggerDetection>();
    if (!trigger) return;
    const auto shown = Found(group, pause.show);
    const auto hidden = Found(group, pause.hide);
    // The lists are captured by value because this method's locals are gone once it returns.
    // Showing comes before hiding, so an object named in both lists is hidden during the pause.
    trigger->HandleObjectsOnEnable.AddListener([shown, hidden] {
        SetAllShown(shown, true);
        SetAllShown(hidden, false);
    });
    // After the pause everything is as before it; a cutscene gives the driving view back.
    trigger->HandleObjectsAfterDelay.AddListener([shown, hidden] {
        for (const auto& object : shown) {
            if (!object) continue;
            if (auto* cutscene = object->GetComponent<CutsceneManager>())
                cutscene->ThisOff();
            else
                object->SetActive(false);
        }
        SetAllShown(hidden, true);
    });
}

void StagedSceneLinks::LinkIntro(engine::GameObject& node, engine::GameObject& group,
                                 const HazardDefinition& intro) {
    auto* shot = node.GetComponent<LevelIntro>();
    if (!shot) return;
    shot->ToEnable = Found(group, intro.show);
    shot->ToDisable = Found(group, intro.hide);
}

}  // namespace trailbus
