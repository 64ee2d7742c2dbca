/*
 * Turns the engine's calls on components into strings that a test can compare in order; recorders
 * given the same journal interleave their entries.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace engine::testing {

// Writes "<label>.<Callback>" into a shared journal for each lifecycle callback it receives.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // One callback gives two entries: label "a" yields "a.Pause" for true and "a.Resume" for
    // false.
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const std::string& what) { journal_.push_back(label_ + "." + what); }

private:
    // Held by reference, so the vector must outlive the recorder, up to its OnDestroy entry.
    std::vector<std::string>& journal_;
    std::string label_;
};

}  // namespace engine::testing
