/*
 * Runs coroutines in reusable record slots. Start takes over a coroutine's frame and runs it at
 * once to its first suspension; what it awaits leaves a RoutineWait in its promise, and the three
 * frame passes resume it when that wait is met. Finish frees the slot and destroys the frame,
 * whether the routine ended, threw or was stopped. A handle counts as running only while its
 * generation matches the slot's, so old handles read as finished even after the slot is reused.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

// --- Routine and its awaitables -------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    if (scheduler) scheduler->ReportException(slot);
}

bool RoutineChildAwaiter::await_suspend(Routine::Handle parent) {
    auto& promise = parent.promise();
    RoutineHandle started = promise.scheduler->StartChild(promise.slot, std::move(child));
    // Returning false resumes the parent at once: the child either could not start or already ran
    // to its end inside StartChild.
    if (!promise.scheduler->IsRunning(started)) return false;
    RoutineWait wait = RoutineWait::Of(RoutineWait::Kind::OtherRoutine);
    wait.other = started;
    promise.scheduler->SetWait(promise.slot, wait);
    return true;
}

namespace detail {
void SetWait(Routine::Handle routine, const RoutineWait& wait) {
    routine.promise().scheduler->SetWait(routine.promise().slot, wait);
}
double NowScaled(Routine::Handle routine) {
    return routine.promise().scheduler->NowScaled();
}
double NowReal(Routine::Handle routine) {
    return routine.promise().scheduler->NowReal();
}
bool IsRunning(Routine::Handle routine, RoutineHandle other) {
    return routine.promise().scheduler->IsRunning(other);
}
}  // namespace detail

// --- RoutineScheduler ------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (Record& record : records_) {
        if (record.live) record.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // Release gives up the Routine's ownership, so the refusal below must destroy the frame
    // itself. An empty Routine yields an empty handle without a log line.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner.gameObject().ActiveInHierarchy() || owner.IsDestroyed()) {
        log_.Errorf("Routine not started: the object '{}' is inactive", owner.gameObject().name);
        handle.destroy();
        return {};
    }
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& record = records_[slot];
    record.handle = handle;
    record.owner = &owner;
    record.child = {};
    record.live = true;
    record.resuming = false;
    record.stopRequested = false;
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    order_.push_back(HandleOf(slot));
    ++owner.runningRoutines_;
    ++running_;
    // Taken before Resume, because a routine that finishes in its first run raises the slot's
    // generation; the caller then holds a handle that reads as finished, not one naming a later
    // user of the slot.
    RoutineHandle result = HandleOf(slot);
    Resume(slot);
    return result;
}

RoutineHandle RoutineScheduler::StartChild(uint32_t parentSlot, Routine child) {
    RoutineHandle started = Start(*records_[parentSlot].owner, std::move(child));
    // Indexed afresh, since Start may have grown records_ and moved the parent's record.
    records_[parentSlot].child = started;
    return started;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle && handle.slot < records_.size() && records_[handle.slot].live &&
           records_[handle.slot].generation == handle.generation;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Record& record = records_[handle.slot];
    // A coroutine frame may be destroyed only while it is suspended, so a routine that stops
    // itself, directly or through code it calls, runs on to its next wait.
    if (record.resuming) {
        record.stopRequested = true;  // torn down when it next suspends
        return;
    }
    Finish(handle.slot);
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.runningRoutines_ == 0) return;
    for (uint32_t slot = 0; slot < records_.size(); ++slot) {
        if (records_[slot].live && records_[slot].owner == &owner) Stop(HandleOf(slot));
    }
}

void RoutineScheduler::SetWait(uint32_t slot, const RoutineWait& wait) {
    Routine::Handle handle = records_[slot].handle;
    handle.promise().wait = wait;
}

double RoutineScheduler::NowScaled() const {
    return time_.time();
}
double RoutineScheduler::NowReal() const {
    return time_.unscaledTime();
}

void RoutineScheduler::ReportException(uint32_t slot) {
    std::string what = "unknown exception";
    try {
        // Runs inside the promise's unhandled_exception, where the exception is still current, so
        // a bare throw can rethrow it to read its text. The routine then reaches its final suspend
        // point and Settle finishes it.
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    log_.Errorf("Routine on '{}' ended by an exception: {}", records_[slot].owner->gameObject().name, what);
}

void RoutineScheduler::Resume(uint32_t slot) {
    records_[slot].resuming = true;
    records_[slot].handle.promise().wait = {};
    records_[slot].handle.resume();  // may start other routines and grow records_
    records_[slot].resuming = false;
    Settle(slot);
}

void RoutineScheduler::Settle(uint32_t slot) {
    Record& record = records_[slot];
    if (record.handle.done() || record.stopRequested) {
        Finish(slot);
        return;
    }
    record.waitFrame = time_.frameCount();
    record.waitStamp = nextStamp_++;
}

// Retires the record before destroying the frame, because destructors of the routine's locals may
// call back into the scheduler and reuse the slot or grow records_. Everything needed afterwards
// is therefore copied out first.
void RoutineScheduler::Finish(uint32_t slot) {
    Record& record = records_[slot];
    Routine::Handle handle = record.handle;
    RoutineHandle child = record.child;
    Component* owner = record.owner;
    record.live = false;
    record.handle = {};
    record.owner = nullptr;
    ++record.generation;
    --owner->runningRoutines_;
    --running_;
    freeSlots_.push_back(slot);
    handle.destroy();
    Stop(child);  // a routine being awaited ends with the routine that awaits it
}

bool RoutineScheduler::ShouldResume(const Record& record, Pass pass, uint64_t stampLimit) const {
    if (!record.live || record.resuming || record.waitStamp >= stampLimit) return false;
    const RoutineWait& wait = record.handle.promise().wait;
    using Kind = RoutineWait::Kind;
    // Tested before the pass is looked at, so any pass can end this wait. A child stands after its
    // parent in order_, so a parent whose child ends during a pass resumes in the next pass at the
    // earliest.
    if (wait.kind == Kind::OtherRoutine) return !IsRunning(wait.other);
    switch (pass) {
        case Pass::PhysicsStep:
            return wait.kind == Kind::PhysicsStep;
        case Pass::EndOfFrame:
            return wait.kind == Kind::EndOfFrame;
        case Pass::Due:
            break;
    }
    if (record.waitFrame >= time_.frameCount()) return false;  // never twice in the frame it waited
    switch (wait.kind) {
        case Kind::NextFrame:
            return true;
        case Kind::ScaledSeconds:
            return time_.time() >= wait.until;
        case Kind::RealSeconds:
            return time_.unscaledTime() >= wait.until;
        case Kind::Condition:
            return wait.condition(wait.conditionState);
        default:
            return false;
    }
}

void RoutineScheduler::RunPass(Pass pass) {
    // Keeps a routine from resuming twice in one pass. With nextStamp_ at 10, routines already
    // waiting carry 9 or less and qualify; one that suspends during the pass gets 10 or more and
    // is left for a later pass.
    const uint64_t stampLimit = nextStamp_;
    // Routines started during the pass are appended and have already run to their first wait.
    for (size_t i = 0; i < order_.size(); ++i) {
        RoutineHandle handle = order_[i];
        if (IsRunning(handle) && ShouldResume(records_[handle.slot], pass, stampLimit)) Resume(handle.slot);
    }
    // Pruned only after the loop, as erasing inside it would shift the indexes. Of 40 entries, 19
    // running triggers a prune (40 > 38), 20 running does not.
    if (order_.size() > 32 && order_.size() > 2 * running_) {
        std::erase_if(order_, [this](RoutineHandle handle) { return !IsRunning(handle); });
    }
}

void RoutineScheduler::ResumeAfterPhysicsStep() {
    RunPass(Pass::PhysicsStep);
}
void RoutineScheduler::ResumeDue() {
    RunPass(Pass::Due);
}
void RoutineScheduler::ResumeEndOfFrame() {
    RunPass(Pass::EndOfFrame);
}

}  // namespace engine
