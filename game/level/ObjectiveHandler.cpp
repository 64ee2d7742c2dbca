/*
 * Walks a level through its list of objectives, with Progress as the index of the current one.
 * Start picks the table entry and InitObjeiveMech shows the first objective's objects. Progressed
 * moves the index on, then either reports the level complete or begins a flash that Update drives
 * frame by frame, with SwapObjects changing the scene objects at the flash's peak. EnemyKilled
 * ends in the same Progressed once a Kill count runs out.
 */
#include "game/level/ObjectiveHandler.h"

#include "engine/core/World.h"
#include "game/level/GameController.h"
#include "game/ui/UIManagerObject.h"

#include <string>

namespace trailbus {

ObjectiveHandler* ObjectiveHandler::instance = nullptr;

namespace {

constexpr int kHighestTrackedLevel = 20;  // later table indices use the objectives of index 0
constexpr float kFlashAlpha = 0.4f;
constexpr float kMessageDelay = 0.1f;
constexpr float kMessageSeconds = 5.0f;
constexpr const char* kNextJob = "Another Driving job ? Transport loaded cars to the destination.";

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Null when the text is unset; SetShown accepts that, so callers need no check of their own.
engine::GameObject* PanelOf(const engine::Ref<engine::Text>& text) {
    return text ? text->gameObject().parent() : nullptr;
}

}  // namespace

ObjectiveHandler::ObjectiveHandler() {
    instance = this;
}

ObjectiveHandler::~ObjectiveHandler() {
    // A newer tracker may already have taken the pointer over, so it is cleared only while it
    // still points here.
    if (instance == this) instance = nullptr;
}

// Table index 20 keeps its own entry, while 21 falls back to entry 0. Clearing Started here means
// InitObjeiveMech must run after Start, or Update would ignore every flash.
void ObjectiveHandler::Start() {
    Started = false;
    currentLevel = GameController::currentLevel <= kHighestTrackedLevel ? GameController::currentLevel : 0;
}

const Level* ObjectiveHandler::CurrentLevel() const {
    if (currentLevel < 0 || static_cast<size_t>(currentLevel) >= AllObjectives.size()) return nullptr;
    return &AllObjectives[static_cast<size_t>(currentLevel)];
}

// Null for an index outside the list, which callers rely on: before the first objective, past the
// last one, or when the level has no table entry.
const Objective* ObjectiveHandler::ObjectiveAt(int index) const {
    const Level* level = CurrentLevel();
    if (!level || index < 0 || static_cast<size_t>(index) >= level->All.size()) return nullptr;
    return &level->All[static_cast<size_t>(index)];
}

void ObjectiveHandler::InitObjeiveMech() {
    Progress = 0;
    Started = true;
    const Objective* first = ObjectiveAt(0);
    if (first) {
        ShowCounter(*first);
        for (const AssociatedObject& object : first->AsociatedObjects) SetShown(object.AObject.Get(), true);
    } else {
        SetShown(PanelOf(enemytext), false);
    }
}

void ObjectiveHandler::ShowCounter(const Objective& objective) {
    if (objective.type != ObjectiveTypes::Kill) {
        SetShown(PanelOf(enemytext), false);
        return;
    }
    // The count is the number of associated objects, so a Kill objective with four of them starts
    // at 4.
    Enemies = static_cast<int>(objective.AsociatedObjects.size());
    if (Enemies <= 0) {
        SetShown(PanelOf(enemytext), false);
        return;
    }
    if (enemytext) enemytext->text = std::to_string(Enemies);
    SetShown(PanelOf(enemytext), true);
}

void ObjectiveHandler::Progressed() {
    ++Progress;
    const Level* level = CurrentLevel();
    const int count = level ? static_cast<int>(level->All.size()) : 0;
    // With three objectives, the third call takes Progress from 2 to 3 and completes the level
    // without a flash. A level with no objectives completes on the first call.
    if (Progress >= count) {
        if (UIManagerObject* ui = UIManagerObject::instance) ui->ShowLevelCompleteAfter(0.0f);
        return;
    }
    if (toFade) toFade->gameObject().SetActive(true);
    fadeOut = false;
    fading = true;
    fadeIn = true;
}

// Ignored unless the current objective is a Kill one, so a late call after the last objective
// changes nothing.
void ObjectiveHandler::EnemyKilled() {
    const Objective* current = ObjectiveAt(Progress);
    if (!current || current->type != ObjectiveTypes::Kill) return;
    --Enemies;
    if (enemytext) enemytext->text = std::to_string(Enemies);
    if (Enemies <= 0) Progressed();
}

void ObjectiveHandler::Update() {
    if (!Started || !fading || !toFade) return;
    const float frame = world().time().deltaTime();
    float& alpha = toFade->color.a;
    if (fadeIn) {
        if (alpha < kFlashAlpha) {
            // Alpha moves by one unit per second, so the rise to 0.4 and the fall back to 0 take
            // about 0.4 s each.
            alpha += frame;
            return;
        }
        fadeIn = false;
        fadeOut = true;
        // Runs once per rise, in the frame that finds alpha at its peak, so the change of objects
        // happens under the flash.
        SwapObjects();
        return;
    }
    if (fadeOut) {
        if (alpha > 0.0f) {
            alpha -= frame;
            return;
        }
        // The last step down can overshoot below zero; resetting alpha lets the next flash start
        // from exactly 0.
        alpha = 0.0f;
        fading = fadeIn = fadeOut = false;
        toFade->gameObject().SetActive(false);
    }
}

void ObjectiveHandler::SwapObjects() {
    // Progress has already moved on, so the objective being left is the one before it. Its objects
    // without DisableOnNext stay visible.
    if (const Objective* previous = ObjectiveAt(Progress - 1)) {
        for (const AssociatedObject& object : previous->AsociatedObjects)
            if (object.DisableOnNext) SetShown(object.AObject.Get(), false);
    }
    const Objective* current = ObjectiveAt(Progress);
    if (!current) return;
    for (const AssociatedObject& object : current->AsociatedObjects) SetShown(object.AObject.Get(), true);
    // A Kill objective that comes later shows its count as the first one does.
    if (current->type == ObjectiveTypes::Kill)
        ShowCounter(*current);
    else
        SetShown(PanelOf(enemytext), false);
}

void ObjectiveHandler::settextontext(const std::string& settext) {
    if (lastcheckpointtext) lastcheckpointtext->text = settext;
    Invoke("on_highlightedtext", kMessageDelay, [this] { on_highlightedtext(); });
    // A newer message gets its whole time instead of being hidden by the older one's timer.
    CancelInvoke("off_highlightedtext");
    Invoke("off_highlightedtext", kMessageSeconds, [this] { off_highlightedtext(); });
}

void ObjectiveHandler::on_highlightedtext() {
    SetShown(PanelOf(lastcheckpointtext), true);
}

void ObjectiveHandler::off_highlightedtext() {
    SetShown(PanelOf(lastcheckpointtext), false);
}

void ObjectiveHandler::VehicleMakeActive() {
    HideFirstPropOfFirstTwo(6);
}

void ObjectiveHandler::VehicleMakeActiveLevel9() {
    HideFirstPropOfFirstTwo(8);
}

// Works on entry 1 of the associated objects in each of the first two objectives; shorter lists
// are skipped. The dialog is shown even when the table has no such level.
void ObjectiveHandler::HideFirstPropOfFirstTwo(size_t levelIndex) {
    if (levelIndex < AllObjectives.size()) {
        const std::vector<Objective>& objectives = AllObjectives[levelIndex].All;
        for (size_t i = 0; i < 2 && i < objectives.size(); ++i) {
            if (objectives[i].AsociatedObjects.size() > 1)
                SetShown(objectives[i].AsociatedObjects[1].AObject.Get(), false);
        }
    }
    if (UIManagerObject* ui = UIManagerObject::instance) ui->ShowDialog(kNextJob);
}

}  // namespace trailbus
