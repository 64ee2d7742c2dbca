#pragma once

#include "engine/anim/TimeMode.h"
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Named parameters and a current state that game code drives and a renderer maps to visible motion.
// There are no clips: a state is a name and the time it has run. Each parameter keeps the kind it
// was first set with; reading one never set gives 0, false or "not set".
class Animator : public Component {
public:
    float speed = 1.0f;  // how many state seconds pass per second of the animator's clock
    TimeMode updateMode = TimeMode::Scaled;
    // Raised with the name given to PlayFor, from this animator's Update.
    SceneEvent<const std::string&> onAnimationEvent;

    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until it is consumed or reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    // True once for each SetTrigger: clears the trigger and says whether it was set.
    bool ConsumeTrigger(std::string_view name);

    // Enters the state now with its time at zero, dropping an event PlayFor had scheduled.
    void Play(std::string_view stateName);
    // Plays the state and raises `eventName` once, at the first Update after the state has run
    // `seconds`. State time is the animator's clock times `speed`, and stands still while disabled.
    void PlayFor(std::string_view stateName, float seconds, std::string eventName);
    const std::string& currentState() const { return currentState_; }
    double stateTime() const { return stateTime_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Kind { Integer, Float, Bool, Trigger };
    struct Parameter {
        Kind kind;
        int integer = 0;
        float number = 0.0f;
        bool flag = false;
    };

    static void CheckKind(std::string_view name, Kind actual, Kind wanted);
    Parameter& Writable(std::string_view name, Kind kind);
    const Parameter* Readable(std::string_view name, Kind kind) const;
    void SyncClocks();

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::string currentState_;
    double stateTime_ = 0.0;
    // The world's clocks when state time was last brought up to date.
    double lastScaledTime_ = 0.0;
    double lastRealTime_ = 0.0;
    bool clocksSynced_ = false;
    bool eventPending_ = false;
    double eventAt_ = 0.0;
    std::string pendingEvent_;
};

}  // namespace engine
