#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Log;
class Time;

// Runs the routines of every component. Each suspended routine is resumed in the pass that matches
// its wait; a routine stopped while it is running is torn down as soon as it next suspends.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return running_; }

    // The passes of the frame, in the order the world calls them.
    void ResumeAfterPhysicsStep();
    void ResumeDue();
    void ResumeEndOfFrame();

    // Used by the awaitables of Routine.h.
    void SetWait(uint32_t slot, const RoutineWait& wait);
    double NowScaled() const;
    double NowReal() const;
    void ReportException(uint32_t slot);
    RoutineHandle StartChild(uint32_t parentSlot, Routine child);

private:
    struct Record {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint64_t waitFrame = 0;
        uint64_t waitStamp = 0;
        RoutineHandle child;  // the routine this one started by awaiting it
        uint32_t generation = 0;
        bool live = false;
        bool resuming = false;
        bool stopRequested = false;
    };
    enum class Pass { PhysicsStep, Due, EndOfFrame };

    void RunPass(Pass pass);
    bool ShouldResume(const Record& record, Pass pass, uint64_t stampLimit) const;
    void Resume(uint32_t slot);
    void Settle(uint32_t slot);
    void Finish(uint32_t slot);
    RoutineHandle HandleOf(uint32_t slot) const { return {slot, records_[slot].generation}; }

    const Time& time_;
    Log& log_;
    std::vector<Record> records_;
    std::vector<uint32_t> freeSlots_;
    std::vector<RoutineHandle> order_;  // in start order; finished ones are dropped lazily
    uint64_t nextStamp_ = 1;
    size_t running_ = 0;
};

}  // namespace engine
